// import-banks ED807 -o OUT.csv: the Bank of Russia's directory of BIKs into the program's bik.csv.

#include "app/cli/Cli.h"
#include "model/Dialogs.h"
#include "storage/BikCsvWriter.h"
#include "storage/Ed807Reader.h"

#include <cstdio>

namespace cli {
namespace {

int runImportBanks(const Command& self, QStringList args) {
    QString out;
    bool hasOut = false;
    if (!takeOption(args, QStringLiteral("-o"), out, hasOut))
        return usageError(self, QStringLiteral("у параметра -o нет значения"));
    if (!hasOut || out.isEmpty())
        return usageError(self, QStringLiteral("не указан выходной файл (-o OUT.csv)"));
    if (args.size() != 1)
        return usageError(self, QStringLiteral("ожидается один файл справочника ED807"));
    if (args[0].size() > 1 && args[0].startsWith(QLatin1Char('-')))
        return usageError(self, QStringLiteral("неизвестный параметр %1").arg(args[0]));

    QString error;
    const auto directory = ReadEd807File(args[0], &error);
    if (!directory)
        return refuse(error);
    const BikCsv csv = WriteBikCsv(*directory);
    if (!writeOutputFile(out, csv.content, &error))
        return refuse(error);
    StderrDialogs dialogs;
    for (const QString& warning : csv.warnings())
        dialogs.attention(warning);
    const QByteArray summary = QStringLiteral("Записано участников: %1; недействующих пропущено: %2.\n")
                                   .arg(csv.records)
                                   .arg(directory->excluded)
                                   .toUtf8();
    return printResult(summary);
}

} // namespace

void addBankCommands(std::vector<Command>& out) {
    out.push_back(
        {"import-banks", "import-banks ED807 -o OUT.csv",
         "Переводит справочник БИК Банка России (электронное сообщение ED807: файл .xml в кодировке\n"
         "windows-1251 или UTF-8, как сказано в его объявлении XML, или архив .zip, в котором он\n"
         "публикуется) в справочник банков программы OUT.csv (bik.csv): только действующие участники,\n"
         "поля БИК; наименование; индекс; регион; тип населённого пункта; населённый пункт; адрес;\n"
         "БИК головной организации; корреспондентский счёт, кодировка windows-1251, строки CR LF.\n"
         "Символы, которых нет в windows-1251, заменяются похожими и подсчитываются в предупреждении.\n"
         "Повреждённый файл, файл не ED807 и справочник без действующих участников отвергаются;\n"
         "OUT.csv тогда остаётся прежним. Готовый bik.csv положите в каталог программы.",
         nullptr});
    out.back().run = [cmd = out.back()](const QStringList& a) { return runImportBanks(cmd, a); };
}

} // namespace cli
