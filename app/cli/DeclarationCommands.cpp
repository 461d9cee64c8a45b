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
        return usageError(self, QStringLiteral("expected a declaration JSON file and an output file"));
    QByteArray json;
    QString error;
    if (!readInput(args[0], json, &error))
        return refuse(error);
    Declaration d;
    if (!DeclarationFromJson(json, d, &error))
        return refuse(QStringLiteral("%1: %2").arg(args[0], error));
    if (!writeOutputFile(args[1], SaveFileBytes(d), &error))
        return refuse(error);
    return Success;
}

int runShow(const Command& self, const QStringList& args) {
    if (args.size() != 1)
        return usageError(self, QStringLiteral("expected one save file"));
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
            QStringLiteral("%1: the sections of the file belong to different declarations (their person "
                           "blocks differ); nothing was loaded")
                .arg(args[0]));
    case FillResult::IntegrityBroken:
    case FillResult::BadVariant:
        return Refused; // the filler has said why
    }
    const QByteArray out = DeclarationToJson(d);
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return Success;
}

} // namespace

void addDeclarationCommands(std::vector<Command>& out) {
    out.push_back({"save", "save DECL.json OUT.dkl",
                   "Builds the declaration from DECL.json (UTF-8; a missing key keeps the default of a new\n"
                   "declaration) and writes its save file OUT.dkl, byte for byte what the desktop program\n"
                   "writes. OUT.dkl is replaced only when the whole file could be written.",
                   nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runSave(cmd, a); };
    out.push_back({"show", "show FILE.dkl",
                   "Loads the save file into a new declaration (defaults, fill date today) as the desktop\n"
                   "program does and prints the declaration as JSON on stdout, with its derived values.",
                   nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runShow(cmd, a); };
}

} // namespace cli
