// The section text filler. The first byte chooses the texts: even, one person block (the
// rest of the input up to its first LF) put before each of eight bodies (the LF-separated
// lines after it), so that the bodies are reached; odd, eight raw texts. Checked: the filler
// stores every complete run of fields of a body, in order and under its kind, and drops or
// overwrites none (compared with a walk of the groups by TakeGroup, as the format is defined),
// and filling twice stores everything twice.

#include "model/Declaration.h"
#include "model/SectionText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <string_view>

namespace {

using Texts = std::array<std::string, kSectionCount>;
using Run = std::vector<std::string>;

bool blank(const Run& run) {
    for (const auto& v : run)
        if (!v.empty())
            return false;
    return true;
}

// The non-blank runs of `per` fields of a group's fields.
std::vector<Run> runsOf(const ta& fields, size_t per, size_t from = 0) {
    std::vector<Run> runs;
    for (size_t j = from; j + per <= fields.size(); j += per) {
        Run run(fields.begin() + static_cast<std::ptrdiff_t>(j),
                fields.begin() + static_cast<std::ptrdiff_t>(j + per));
        if (!blank(run))
            runs.push_back(std::move(run));
    }
    return runs;
}

// Per kind, the non-blank runs the body's groups carry, taking groups as TakeGroup does.
std::vector<std::vector<Run>> expectedEntries(const std::string& body, int kinds, size_t per) {
    std::vector<std::vector<Run>> out(static_cast<size_t>(kinds));
    std::string rest = body;
    for (int k = 0; !rest.empty(); ++k) {
        auto [group, tail] = TakeGroup(rest);
        rest = std::move(tail);
        for (auto& run : runsOf(SplitBracketFields(group), per))
            out[static_cast<size_t>(std::min(k, kinds - 1))].push_back(std::move(run));
    }
    return out;
}

std::vector<Run> storedEntries(const EntryStore& store) {
    std::vector<Run> out;
    for (const auto& e : store.entries()) {
        Run run(e.begin(), e.begin() + store.fieldCount());
        if (!blank(run))
            out.push_back(std::move(run));
    }
    return out;
}

std::vector<Run> storedRows(const SectionTable& table) {
    std::vector<Run> out;
    for (const auto& r : table.rows()) {
        Run run(r.begin() + 1, r.end());
        if (!blank(run))
            out.push_back(std::move(run));
    }
    return out;
}

std::vector<Run> storedIncome(const IncomeData& income) {
    std::vector<Run> out;
    for (const auto& r : income.other) {
        Run run{r.kind, r.amount};
        if (!blank(run))
            out.push_back(std::move(run));
    }
    return out;
}

template <typename T> std::vector<T> twice(const std::vector<T>& v) {
    std::vector<T> out = v;
    out.insert(out.end(), v.begin(), v.end());
    return out;
}

void checkFilled(const Declaration& d, const Texts& texts, int times) {
    std::array<std::string, kSectionCount> bodies;
    for (size_t s = 0; s < bodies.size(); ++s)
        bodies[s] = SplitPersonBlock(texts[s]).second;

    auto expect = [times](std::vector<Run> runs) { return times == 2 ? twice(runs) : runs; };
    const ta income = SplitBracketFields(bodies[0]);
    FUZZ_CHECK(storedIncome(d.income) == expect(runsOf(income, 2, 6)));
    if (income.size() >= 6) {
        for (size_t i = 0; i < 6; ++i)
            FUZZ_CHECK(d.income.amounts[i] == income[i]);
    }
    for (const PropertyList* list : {&d.realEstate, &d.vehicles}) {
        const auto expected = expectedEntries(bodies[list == &d.realEstate ? 1 : 2], list->storeCount(),
                                              static_cast<size_t>(list->fieldCount()));
        for (int k = 0; k < list->storeCount(); ++k)
            FUZZ_CHECK(storedEntries(list->store(k)) == expect(expected[static_cast<size_t>(k)]));
    }
    for (int t = 0; t < kTableCount; ++t) {
        const ta fields = SplitBracketFields(TakeGroup(bodies[static_cast<size_t>(3 + t)]).first);
        const SectionTable& table = d.tables[static_cast<size_t>(t)];
        FUZZ_CHECK(storedRows(table) == expect(runsOf(fields, 5)));
        for (int r = 1; r <= table.DataRowCount(); ++r)
            FUZZ_CHECK(table.GetCell(0, r) == std::to_string(r));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size == 0)
        return 0;
    const bool shared = data[0] % 2 == 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto nextLine = [&rest] {
        const size_t lf = rest.find('\n');
        const std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        return std::string(line);
    };
    Texts texts;
    const std::string person = shared ? nextLine() : std::string();
    for (auto& text : texts)
        text = person + nextLine();

    SilentDialogs dialogs;
    Declaration d;
    const FillResult result = FillFromSectionTexts(d, texts, dialogs);
    if (result != FillResult::Filled)
        return 0;
    // The reference walk takes groups off one copy at a time: keep it to inputs it walks fast.
    if (size > 64 * 1024)
        return 0;
    checkFilled(d, texts, 1);
    FUZZ_CHECK(FillFromSectionTexts(d, texts, dialogs) == FillResult::Filled);
    checkFilled(d, texts, 2);
    return 0;
}
