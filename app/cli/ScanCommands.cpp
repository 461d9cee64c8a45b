// read --key KEYFILE -o OUT.dkl SCAN...

#include "app/cli/Cli.h"
#include "barcode/ScanReader.h"
#include "packlib/RsaKey.h"
#include "storage/SaveFile.h"

namespace cli {
namespace {

int runRead(const Command& self, QStringList args) {
    QString keyFile, out;
    bool hasKey = false, hasOut = false;
    if (!takeOption(args, QStringLiteral("--key"), keyFile, hasKey) || !hasKey || keyFile.isEmpty())
        return usageError(self, QStringLiteral("expected --key KEYFILE"));
    if (!takeOption(args, QStringLiteral("-o"), out, hasOut) || !hasOut || out.isEmpty())
        return usageError(self, QStringLiteral("expected -o OUT.dkl"));
    if (args.isEmpty())
        return usageError(self, QStringLiteral("expected at least one scan"));
    for (const QString& a : args) {
        if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-"))
            return usageError(self, QStringLiteral("unknown option %1").arg(a));
    }
    QString error;
    const auto key = packlib::PrivateKey::fromFile(keyFile, &error);
    if (!key)
        return refuse(error);
    std::array<std::string, kSectionCount> texts;
    if (!scan::ReadDeclaration(args, *key, texts, error))
        return refuse(error);
    if (!writeOutputFile(out, EncodeSectionTexts(texts), &error))
        return refuse(error);
    return Success;
}

} // namespace

void addScanCommands(std::vector<Command>& out) {
    out.push_back(
        {"read", "read --key KEYFILE -o OUT.dkl SCAN...",
         "Reads the declaration's barcodes from scanned pages (PNG, JPEG, TIFF, PDF), unpacks them\n"
         "with the private key KEYFILE, places each by the section it carries and writes the save\n"
         "file OUT.dkl. Fails, writing nothing, when a section is missing (all missing sections\n"
         "are named), a barcode does not unpack or the barcodes belong to different declarations.",
         nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runRead(cmd, a); };
}

} // namespace cli
