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
        return usageError(self, QStringLiteral("нужен параметр --key KEYFILE"));
    if (!takeOption(args, QStringLiteral("-o"), out, hasOut) || !hasOut || out.isEmpty())
        return usageError(self, QStringLiteral("нужен параметр -o OUT.dkl"));
    if (args.isEmpty())
        return usageError(self, QStringLiteral("нужен хотя бы один файл скана"));
    for (const QString& a : args) {
        if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-"))
            return usageError(self, QStringLiteral("неизвестный параметр %1").arg(a));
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
    out.push_back({"read", "read --key KEYFILE -o OUT.dkl SCAN...",
                   "Читает штрих-коды справки со сканов страниц (PNG, JPEG, TIFF, PDF), распаковывает их\n"
                   "закрытым ключом KEYFILE, расставляет по разделам, которые они несут, и записывает файл\n"
                   "сохранения OUT.dkl. Ничего не записывает и завершается ошибкой, когда нет какого-либо\n"
                   "раздела (называются все недостающие), штрих-код не распаковывается или штрих-коды\n"
                   "относятся к разным справкам.",
                   nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runRead(cmd, a); };
}

} // namespace cli
