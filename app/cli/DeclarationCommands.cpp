// save DECL.json OUT.dkl, show FILE.dkl

#include "app/cli/Cli.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "storage/SaveFile.h"

#include <cstdio>

namespace cli {
namespace {

// Prints nothing on success; the exit status is the only answer. OUT.dkl is written last, so JSON
// that cannot be read or parsed leaves an existing save file untouched.
int runSave(const Invocation& call) {
    const QStringList& args = call.arguments();
    QByteArray json;
    QString error;
    // DECL.json may be "-", which readInput takes as stdin.
    if (!readInput(args[0], json, &error))
        return refuse(error);
    Declaration d;
    // The parser's message is given the file's name here, while readInput and writeOutputFile
    // already name the file in theirs.
    if (!DeclarationFromJson(json, d, &error))
        return refuse(QStringLiteral("%1: %2").arg(args[0], error));
    // A save file holds personal data: its owner's alone, as the desktop program writes it.
    if (!writeOutputFile(args[1], SaveFileBytes(d), &error, kSaveFilePermissions))
        return refuse(error);
    return Success;
}

// Goes the opposite way to runSave: save file bytes are decoded into section texts, these fill a
// new declaration, and that is printed as JSON.
int runShow(const Invocation& call) {
    const QStringList& args = call.arguments();
    QByteArray bytes;
    QString error;
    if (!readInput(args[0], bytes, &error))
        return refuse(error);
    Declaration d;
    StderrDialogs dialogs;
    // Only Filled leaves the switch; the other results return, so a partly filled declaration is
    // never printed.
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
    // The order of the arguments matters: runSave takes them by index, and the parser picks the
    // message by how many were given. With "save a.json" one word is present, so entry 1 is named:
    // "не указан файл, в который записать сохранение (OUT.dkl)".
    out.push_back({.name = "save",
                   .synopsis = "save DECL.json OUT.dkl",
                   .help =
                       "Составляет справку по DECL.json (UTF-8; отсутствующий ключ оставляет значение новой\n"
                       "справки) и записывает её файл сохранения OUT.dkl, байт в байт такой, какой пишет\n"
                       "программа с окнами. OUT.dkl заменяется, только когда весь файл удалось записать.",
                   .arguments = {{"DECL.json", "не указан файл справки в JSON"},
                                 {"OUT.dkl", "не указан файл, в который записать сохранение"}},
                   .run = runSave});
    out.push_back(
        {.name = "show",
         .synopsis = "show FILE.dkl",
         .help = "Загружает файл сохранения в новую справку (значения по умолчанию, дата заполнения -\n"
                 "сегодня), как это делает программа с окнами, и выводит справку в JSON на stdout вместе\n"
                 "с производными значениями.",
         .arguments = {{"FILE.dkl", "не указан файл сохранения"}},
         .run = runShow});
}

} // namespace cli
