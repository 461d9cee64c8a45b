// The import of the Bank of Russia's directory (deklaris-cli import-banks): an ED807 message,
// XML or a ZIP archive holding it. What it takes must give a bik.csv that the bank dictionary
// reads back with one record per participant, nine fields each, under their BIKs.

#include "storage/BikCsvWriter.h"
#include "storage/Dictionaries.h"
#include "storage/Ed807Reader.h"
#include "storage/TextLines.h"
#include "storage/ZipReader.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray content = fuzzBytes(data, size);
    QString error;
    if (LooksLikeZip(content)) {
        if (const auto names = ZipEntryNames(content, &error)) {
            for (const QString& name : *names) {
                const auto entry = ZipEntry(content, name, 1 << 20, &error);
                FUZZ_CHECK(!entry || entry->size() <= (1 << 20));
            }
        }
    }
    const auto directory = ReadEd807Content(content, &error);
    if (!directory) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!directory->participants.empty());
    const BikCsv csv = WriteBikCsv(*directory);
    FUZZ_CHECK(csv.records == static_cast<int>(directory->participants.size()));
    for (const std::string_view line :
         SplitCrLfLines(std::string_view(csv.content.constData(), static_cast<size_t>(csv.content.size()))))
        FUZZ_CHECK(SplitSemicolonFields(std::string(line)).size() == 9);
    Dictionaries dictionaries;
    dictionaries.setContent(DictionaryKind::Banks, csv.content);
    FUZZ_CHECK(dictionaries.banks().size() == directory->participants.size());
    for (size_t i = 0; i < directory->participants.size(); ++i)
        FUZZ_CHECK(dictionaries.banks()[i].bik == directory->participants[i].bik.toStdString());
    return 0;
}
