// save DECL.json OUT.dkl, show FILE.dkl

#include "app/cli/Cli.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "storage/SaveFile.h"

#include <cstdio>

namespace cli {
namespace {

int runSave(const Command& self, const QStringList& args) {
    if (args.size() != 2)
        return usageError(self,
                          QStringLiteral("нужны файл справки в JSON и файл, в который записать сохранение"));
    QByteArray json;
    QString error;
    if (!readInput(args[0], json, &error))
        return refuse(error);
    Declaration d;
    if (!DeclarationFromJson(json, d, &error))
        return refuse(QStringLiteral("%1: %2").arg(args[0], error));
    // A save file holds personal data: its owner's alone, as the desktop program writes it.
    if (!writeOutputFile(args[1], SaveFileBytes(d), &error, kSaveFilePermissions))
        return refuse(error);
    return Success;
}

int runShow(const Command& self, const QStringList& args) {
    if (args.size() != 1)
        return usageError(self, QStringLiteral("нужен один файл сохранения"));
    QByteArray bytes;
    QString error;
    if (!readInput(args[0], bytes, &error))
        return refuse(error);
    Declaration d;
    StderrDialogs dialogs;
    switch (FillFromSectionTexts(d, DecodeSaveFile(bytes), dialogs)) {
    case FillResult::Filled:
        break;
    case FillResult::PersonBlocksDiffer:
        return refuse(
            QStringLiteral(
                "%1: разделы файла относятся к разным справкам (сведения о лице в них различаются); "
                "ничего не загружено")
                .arg(args[0]));
    case FillResult::IntegrityBroken:
    case FillResult::BadVariant:
        return Refused; // the filler has said why
    }
    return printResult(DeclarationToJson(d));
}

} // namespace

void addDeclarationCommands(std::vector<Command>& out) {
    out.push_back({"save", "save DECL.json OUT.dkl",
                   "Составляет справку по DECL.json (UTF-8; отсутствующий ключ оставляет значение новой\n"
                   "справки) и записывает её файл сохранения OUT.dkl, байт в байт такой, какой пишет\n"
                   "программа с окнами. OUT.dkl заменяется, только когда весь файл удалось записать.",
                   nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runSave(cmd, a); };
    out.push_back({"show", "show FILE.dkl",
                   "Загружает файл сохранения в новую справку (значения по умолчанию, дата заполнения -\n"
                   "сегодня), как это делает программа с окнами, и выводит справку в JSON на stdout вместе\n"
                   "с производными значениями.",
                   nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runShow(cmd, a); };
}

} // namespace cli
