// print INPUT -o OUT.pdf

#include "app/cli/Cli.h"
#include "model/Declaration.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "print/PdfExport.h"
#include "storage/SaveFile.h"

#include <QFileInfo>

namespace cli {
namespace {

// A .json input is a declaration JSON; anything else is read as a save file.
bool loadInput(const QString& path, Declaration& d, Dialogs& dialogs) {
    // False means the reason has already been reported, here or by the filler. The status refuse
    // returns is dropped, as the caller returns Refused itself.
    QByteArray bytes;
    QString error;
    if (!readInput(path, bytes, &error)) {
        refuse(error);
        return false;
    }
    // The suffix is tested first, in any case: "a.JSON" is JSON whatever it holds. Otherwise the
    // first byte after white space decides, so JSON piped in through "-", which has no suffix, is
    // recognised by its "{".
    const bool json = QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0 ||
                      bytes.trimmed().startsWith('{');
    if (json) {
        if (!DeclarationFromJson(bytes, d, &error)) {
            refuse(QStringLiteral("%1: %2").arg(path, error));
            return false;
        }
        return true;
    }
    switch (FillFromSectionTexts(d, DecodeSaveFile(bytes), dialogs)) {
    case FillResult::Filled:
        return true;
    case FillResult::PersonBlocksDiffer:
        refuse(QStringLiteral("%1: разделы файла относятся к разным справкам (сведения о лице в них "
                              "различаются); ничего не загружено")
                   .arg(path));
        return false;
    case FillResult::IntegrityBroken:
    case FillResult::BadVariant:
        return false;
    }
    // Every listed result has returned above; this covers a value outside them, which counts as a
    // failure.
    return false;
}

int runPrint(const Invocation& call) {
    const QString out = call.value("o");
    const QStringList& args = call.arguments();
    StderrDialogs dialogs;
    Declaration d;
    // No message is added here, or the user would read two for one failure.
    if (!loadInput(args[0], d, dialogs))
        return Refused;

    // Anything but Printed, including a print job stopped by a check, ends with status 1.
    return ExportPdf(d, dialogs, out).outcome == PrintJob::Outcome::Printed ? Success : Refused;
}

} // namespace

void addPrintCommands(std::vector<Command>& out) {
    // The single argument and the required "o" are what let runPrint use args[0] and the output
    // path without checks.
    out.push_back(
        {.name = "print",
         .synopsis = "print INPUT -o OUT.pdf",
         .help = "Печатает справку в PDF-файл из страниц A4: INPUT - файл сохранения .dkl или справка\n"
                 "в .json. Проверки и сообщения печати выводятся в stderr (код 1, если проверка\n"
                 "останавливает печать); на её вопросы дается ответ \"да\". OUT.pdf записывается, только\n"
                 "когда печать завершена.",
         .options = {{.name = "o",
                      .valueName = "OUT.pdf",
                      .help = "файл PDF, в который печатать",
                      .required = true}},
         .arguments = {{"INPUT", "не указан файл справки (.dkl или .json)"}},
         .run = runPrint});
}

} // namespace cli
