// Bank lookups in directories from the delivered size (about 4,000 records) to a hundred
// times that: the time per lookup should not grow with the directory. Start-up's loading
// of a directory of 5,000 banks (the Bank of Russia's has several thousand BIKs), which
// must stay within 20 ms, and the import of such a directory from ED807; start-up among
// hostile files. Also the cost of encoding and decoding a save file.

#include "model/Cp1251.h"
#include "storage/BikCsvWriter.h"
#include "storage/Dictionaries.h"
#include "storage/Ed807Reader.h"
#include "storage/SaveFile.h"
#include "storage/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

Dictionaries banksOf(int count) {
    QByteArray content;
    for (int i = 0; i < count; ++i)
        content += QByteArray::number(100000000 + i) + ";Bank " + QByteArray::number(i) + ";1;R;g;S;A;;\r\n";
    Dictionaries dict;
    dict.setContent(DictionaryKind::Banks, content);
    return dict;
}

void BM_FindBankByBik(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Dictionaries dict = banksOf(count);
    std::vector<std::string> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back(std::to_string(100000000 + (i * 7919) % count));
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.FindBankByBik(keys[k]));
        k = (k + 1) % keys.size();
    }
}
BENCHMARK(BM_FindBankByBik)->Arg(3901)->Arg(5000)->Arg(39010)->Arg(390100);

// A directory of the given size as the Bank of Russia's import writes it: names, addresses
// and accounts of realistic length, in code page 1251.
QByteArray realisticBikCsv(int count) {
    const std::string name = cp1251::lit("ФИЛИАЛ \"ЦЕНТРАЛЬНЫЙ\" ПАО \"БАНК\" № ");
    const std::string place = cp1251::lit(";Свердловская область;г;Екатеринбург;ул. Малышева, д. ");
    QByteArray content;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        content += QByteArray::number(46577000 + i).rightJustified(9, '0') + ';' +
                   QByteArray::fromStdString(name) + n + ";620014" + QByteArray::fromStdString(place) + n +
                   ", " + cp1251::lit("корп. 1").c_str() + ";044525225;301018101" +
                   QByteArray::number(i).rightJustified(11, '0') + "\r\n";
    }
    return content;
}

// Start-up: the bank list read from bik.csv in the program's directory.
void BM_LoadBankDirectory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("bik.csv")));
    if (!file.open(QIODevice::WriteOnly) || file.write(realisticBikCsv(count)) < 0) {
        state.SkipWithError("cannot write bik.csv");
        return;
    }
    file.close();
    for (auto _ : state) {
        Dictionaries dict;
        dict.LoadDictionary(DictionaryKind::Banks, nullptr, QDir(dir.path()));
        if (dict.banks().size() != size_t(count))
            state.SkipWithError("not every record loaded");
        benchmark::DoNotOptimize(dict);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadBankDirectory)->Arg(5000)->Unit(benchmark::kMillisecond);

// Start-up in a folder where someone left hostile dictionaries and settings: a bik.csv just
// under the size limit made of tiny records (refused at the record limit, the built-in copy
// loaded instead), one of separators only, one over the size limit (refused unread), and a
// 95 MB settings.ini (refused unread). None of them may stall the start-up.
void BM_HostileFolderStartup(benchmark::State& state) {
    QTemporaryDir dir;
    const qint64 size = state.range(0) << 20;
    const QByteArray unit = state.range(1) == 0 ? QByteArray("1;;;;;\r\n") : QByteArray(";");
    QFile bik(dir.filePath(QStringLiteral("bik.csv")));
    QFile settings(dir.filePath(QStringLiteral("settings.ini")));
    const QByteArray block = unit.repeated((1 << 20) / unit.size());
    bool written =
        bik.open(QIODevice::WriteOnly) && settings.open(QIODevice::WriteOnly) && settings.resize(95 << 20);
    while (written && bik.size() + block.size() <= size)
        written = bik.write(block) == block.size();
    bik.close();
    if (!written) {
        state.SkipWithError("cannot write the files");
        return;
    }
    for (auto _ : state) {
        Dictionaries dict;
        QString error;
        dict.LoadDictionary(DictionaryKind::Banks, &error, QDir(dir.path()));
        benchmark::DoNotOptimize(ReadDisableAutoSave(QDir(dir.path()), &error));
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_HostileFolderStartup)
    ->Args({49, 0})
    ->Args({49, 1})
    ->Args({96, 1})
    ->Unit(benchmark::kMillisecond);

// deklaris-cli import-banks without the file system: ED807 of the given size to bik.csv.
void BM_ImportEd807(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                     "<ED807 xmlns=\"urn:cbr-ru:ed:v2.0\" InfoTypeCode=\"FIRR\">";
    const QByteArray info = QByteArray::fromStdString(cp1251::lit(
        "<ParticipantInfo NameP=\"ФИЛИАЛ &quot;ЦЕНТРАЛЬНЫЙ&quot; ПАО &quot;БАНК&quot;\" RegN=\"1\" "
        "CntrCd=\"RU\" Rgn=\"65\" Ind=\"620014\" Tnp=\"г\" Nnp=\"Екатеринбург\" "
        "Adr=\"ул. Малышева, д. 1\" PrntBIC=\"044525225\" DateIn=\"1994-01-20\" PtType=\"30\" "
        "Srvcs=\"5\" XchType=\"1\" UID=\"6577674000\" ParticipantStatus=\"PSAC\"/>"));
    for (int i = 0; i < count; ++i)
        xml +=
            "<BICDirectoryEntry BIC=\"" + QByteArray::number(46577000 + i).rightJustified(9, '0') + "\">" +
            info +
            "<Accounts Account=\"30101810500000000674\" RegulationAccountType=\"CRSA\" CK=\"31\" "
            "AccountCBRBIC=\"046577001\" DateIn=\"1998-03-25\" AccountStatus=\"ACAC\"/></BICDirectoryEntry>";
    xml += "</ED807>";
    for (auto _ : state) {
        const auto directory = ReadEd807(xml);
        if (!directory) {
            state.SkipWithError("the directory does not read");
            return;
        }
        benchmark::DoNotOptimize(WriteBikCsv(*directory));
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_ImportEd807)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindCurrencyByCode(benchmark::State& state) {
    QByteArray content;
    for (int i = 1; i <= 999; ++i)
        content += "XXX;" + QByteArray::number(i) + ";Name;\r\n";
    Dictionaries dict;
    dict.setContent(DictionaryKind::Currencies, content);
    int code = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict.FindCurrencyByCode(code));
        code = code % 999 + 1;
    }
}
BENCHMARK(BM_FindCurrencyByCode);

void BM_SaveFileRoundTrip(benchmark::State& state) {
    Declaration d;
    SilentDialogs dialogs;
    d.person.surname = "Surname";
    for (int i = 0; i < 100; ++i) {
        d.income.AddOtherRow(dialogs);
        d.income.other.back() = {"kind " + std::to_string(i), std::to_string(i * 1000)};
    }
    for (auto _ : state) {
        const QByteArray bytes = SaveFileBytes(d);
        benchmark::DoNotOptimize(DecodeSaveFile(bytes));
    }
}
BENCHMARK(BM_SaveFileRoundTrip);

} // namespace

BENCHMARK_MAIN();
