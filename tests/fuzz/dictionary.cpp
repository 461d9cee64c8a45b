// The dictionary parsers (okv.csv, bik.csv). The first byte chooses the dictionary. Checked:
// the fields of a line put together give the line, every line with enough fields is a record,
// and the lookups find the first record of a key.

#include "storage/Dictionaries.h"
#include "storage/TextLines.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0)
        return 0;
    const auto which = data[0] % 2 == 0 ? DictionaryKind::Currencies : DictionaryKind::Banks;
    const QByteArray content = fuzzBytes(data + 1, size - 1);
    Dictionaries dictionaries;
    dictionaries.setContent(which, content);

    size_t records = 0;
    for (const std::string_view line :
         SplitCrLfLines(std::string_view(content.constData(), static_cast<size_t>(content.size())))) {
        if (line.empty())
            continue;
        const auto fields = SplitSemicolonFields(std::string(line));
        std::string joined;
        for (size_t i = 0; i < fields.size(); ++i)
            joined += (i ? ";" : "") + fields[i];
        FUZZ_CHECK(joined == line);
        records += fields.size() >= (which == DictionaryKind::Currencies ? 3u : 6u) ? 1 : 0;
    }
    if (which == DictionaryKind::Currencies) {
        FUZZ_CHECK(dictionaries.currencies().size() == records);
        for (const OKVList& c : dictionaries.currencies()) {
            for (const OKVList& first : dictionaries.currencies()) {
                if (first.number == c.number) {
                    FUZZ_CHECK(dictionaries.FindCurrencyByCode(c.number) == first.name);
                    break;
                }
            }
        }
    } else {
        FUZZ_CHECK(dictionaries.banks().size() == records);
        for (const BIKList& b : dictionaries.banks()) {
            for (const BIKList& first : dictionaries.banks()) {
                if (first.bik == b.bik) {
                    FUZZ_CHECK(dictionaries.FindBankByBik(b.bik) == first.name + ", " + first.address);
                    break;
                }
            }
        }
    }
    return 0;
}
