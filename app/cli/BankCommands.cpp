// import-banks ED807 -o OUT.csv: the Bank of Russia's directory of BIKs into the program's bik.csv.

#include "app/cli/Cli.h"
#include "model/Dialogs.h"
#include "storage/BikCsvWriter.h"
#include "storage/Ed807Reader.h"

#include <cstdio>

namespace cli {
namespace {

// The parser has already refused a line without exactly one argument or without a non-empty -o, so
// args[0] and the value of "o" can be used unchecked. The steps go from reading through converting
// and writing to reporting, and each failure returns before the next step.
int runImportBanks(const Invocation& call) {
    const QString out = call.value("o");
    const QStringList& args = call.arguments();

    QString error;
    const auto directory = ReadEd807File(args[0], &error);
    if (!directory)
        return refuse(error);
    const BikCsv csv = WriteBikCsv(*directory);
    // Reading has succeeded in full by now, so a refused ED807 file never gets as far as touching
    // OUT.csv. A failed write leaves the previous OUT.csv in place.
    if (!writeOutputFile(out, csv.content, &error))
        return refuse(error);
    // Warnings come after the write and leave the exit status alone: the file is already replaced,
    // and they only tell what to look at in it.
    StderrDialogs dialogs;
    for (const QString& warning : csv.warnings())
        dialogs.attention(warning);
    // The first arg fills %1 and the second %2, so 3 records and 2 excluded ones give "Записано
    // участников: 3; недействующих пропущено: 2."
    const QByteArray summary = QStringLiteral("Записано участников: %1; недействующих пропущено: %2.\n")
                                   .arg(csv.records)
                                   .arg(directory->excluded)
                                   .toUtf8();
    // If stdout cannot take the summary, the command returns Refused even though OUT.csv has been
    // replaced.
    return printResult(summary);
}

} // namespace

void addBankCommands(std::vector<Command>& out) {
    // Because "o" is marked required, the parser refuses a missing or empty value before
    // runImportBanks is called.
    out.push_back(
        {.name = "import-banks",
         .synopsis = "import-banks ED807 -o OUT.csv",
         .help =
             "Переводит справочник БИК Банка России (электронное сообщение ED807: файл .xml в кодировке\n"
             "windows-1251 или UTF-8, как сказано в его объявлении XML, или архив .zip, в котором он\n"
             "публикуется) в справочник банков программы OUT.csv (bik.csv): только действующие участники,\n"
             "поля БИК; наименование; индекс; регион; тип населённого пункта; населённый пункт; адрес;\n"
             "БИК головной организации; корреспондентский счёт, кодировка windows-1251, строки CR LF.\n"
             "Символы, которых нет в windows-1251, заменяются похожими и подсчитываются в предупреждении.\n"
             "Повреждённый файл, файл не ED807 и справочник без действующих участников отвергаются;\n"
             "OUT.csv тогда остаётся прежним. Готовый bik.csv положите в каталог программы.",
         .options = {{.name = "o",
                      .valueName = "OUT.csv",
                      .help = "справочник банков, который записать",
                      .required = true}},
         .arguments = {{"ED807", "не указан файл справочника ED807 (.xml или .zip)"}},
         .run = runImportBanks});
}

} // namespace cli
