// The wording of the section pages that depends on the form variant, as tables. Each table
// ends with the row that serves every variant not named before it (variants: {}).

#include "print/SectionWording.h"

#include "model/Cp1251.h"
#include "model/Numbers.h"

#include <algorithm>
#include <vector>

using cp1251::lit;

namespace {

// Searches in table order and returns the first row that lists the variant or lists none. An
// earlier row therefore wins over a later one, and a row with empty variants hides whatever stands
// after it, which is why such a row has to come last. Each function below that takes a variant
// picks its row here. The result is a reference into the table, so the table must outlive it; the
// tables used here are constants of this file and do.
template <typename Row> const Row& rowFor(const std::vector<Row>& table, int variant) {
    for (const Row& row : table) {
        if (row.variants.empty() ||
            std::find(row.variants.begin(), row.variants.end(), variant) != row.variants.end())
            return row;
    }
    // Not reached while the table ends with a row of empty variants; without one, an unlisted
    // variant would get the last row's wording. The table must hold at least one row, as back() of
    // an empty vector is undefined.
    return table.back();
}

// One wording of footnote <1> of section 1. Each element of lines becomes a separate line of the
// result, in this order.
struct IncomeRow {
    std::vector<int> variants;
    std::vector<const char*> lines;
    int next; // heading steps below the rule at which footnote <2> follows
};

// Neighbouring literals without a comma between them join into one line, while a comma starts the
// next: variants 9 and 10 have two lines, variants 1 and 2 a single long one. Dropping or adding a
// comma changes the number of lines without any compile error. Variant 0 has its own row without
// lines because it would otherwise fall through to the last row and get a text; {0} is a list
// holding the number 0, not an empty one.
const std::vector<IncomeRow> kIncomeFootnotes = {
    {{0}, {}, 0},
    {{1, 2, 17, 18, 21, 22, 29, 30},
     {"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за год, предшествующий году подачи "
      "документов для замещения должности федеральной государственной службы."},
     3},
    {{3, 4},
     {"<1> Указываются доходы за финансовый год (с 1 января по 31 декабря), предшествующий году подачи "
      "гражданином документов для замещения должности члена Правительства Российской Федерации."},
     3},
    {{7, 8}, {"<1> Указываются доходы за отчетный финансовый год (с 1 января по 31 декабря)."}, 2},
    {{9, 10},
     {"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за год, предшествующий году подачи "
      "гражданином документов",
      "для замещения государственной должности Российской Федерации."},
     3},
    {{25, 26},
     {"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за год, предшествующий году объявления "
      "в "
      "средствах",
      "массовой информации об открытии вакансии судьи."},
     3},
    {{}, {"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за отчетный период."}, 2},
};

struct OwnershipRow {
    std::vector<int> variants;
    const char* ending21; // the end of line 2 in section 2.1
    const char* ending22; // ... in section 2.2
    bool squeezed;
    const char* line3For21;
    const char* line3For22;
};

// Line 3 texts shared by several rows.
constexpr const char* kFederalServiceCandidate =
    "претендующего на замещение должности федеральной государственной службы, который представляет сведения.";
constexpr const char* kFederalServant = "государственного служащего, который представляет сведения.";
constexpr const char* kInstitutionCandidate =
    "на работу на должность руководителя федерального государственного учреждения, представляющего сведения.";
constexpr const char* kInstitutionHead = "государственного учреждения, который представляет сведения.";
constexpr const char* kWhoReports = "который представляет сведения.";

const std::vector<OwnershipRow> kOwnershipFootnotes = {
    {{1, 21, 29},
     "гражданина, претендующего",
     "гражданина,",
     false,
     " на замещение должности федеральной государственной службы, который представляет сведения.",
     kFederalServiceCandidate},
    {{2, 18, 22, 30}, "члена семьи гражданина,", nullptr, true, kFederalServiceCandidate, nullptr},
    {{3},
     "гражданина, претендующего",
     nullptr,
     true,
     "на замещение должности члена Правительства Российской Федерации, который представляет сведения.",
     nullptr},
    {{4},
     "члена семьи гражданина,",
     nullptr,
     true,
     "претендующего на замещение должности члена Правительства Российской Федерации, который представляет "
     "сведения.",
     nullptr},
    {{6, 20, 24, 32}, "члена семьи федерального", nullptr, true, kFederalServant, nullptr},
    {{7},
     "члена правительства",
     nullptr,
     true,
     "Российской Федерации, который представляет сведения.",
     nullptr},
    {{8},
     "члена семьи члена",
     nullptr,
     true,
     "правительства Российской Федерации, который представляет сведения.",
     nullptr},
    {{9},
     "гражданина, претендующего",
     nullptr,
     false,
     "на замещение государственной должности Российской Федерации, который представляет сведения.",
     nullptr},
    {{10},
     "члена семьи гражданина,",
     nullptr,
     false,
     "претендующего на замещение государственной должности Российской Федерации, который представляет "
     "сведения.",
     nullptr},
    {{11},
     "лица, замещающего",
     nullptr,
     false,
     "государственную должность Российской Федерации, которое представляет сведения.",
     nullptr},
    {{12},
     "члена семьи лица,",
     nullptr,
     true,
     "замещающего государственную должность Российской Федерации, которое представляет сведения.",
     nullptr},
    {{13}, "лица, поступающего", nullptr, true, kInstitutionCandidate, nullptr},
    {{14}, "члена семьи лица, поступающего", nullptr, true, kInstitutionCandidate, nullptr},
    {{15}, "руководителя федерального", nullptr, true, kInstitutionHead, nullptr},
    {{16}, "члена семьи руководителя федерального", nullptr, true, kInstitutionHead, nullptr},
    {{17},
     "гражданина, претендующего на замещение",
     nullptr,
     true,
     "должности федеральной государственной службы, который представляет сведения.",
     nullptr},
    {{25}, "претендента на должность судьи,", nullptr, true, kWhoReports, nullptr},
    {{26},
     "члена семьи претендента",
     nullptr,
     true,
     "на должность судьи, который представляет сведения.",
     nullptr},
    {{27}, "судьи, ", nullptr, true, kWhoReports, nullptr},
    {{28}, "члена семьи судьи, ", nullptr, true, kWhoReports, nullptr},
    {{}, "федерального", nullptr, false, kFederalServant, nullptr}, // 0, 5, 19, 23, 31
};

// A wording that consists of one text only. The text is handed on without a null check, so every
// row needs one.
struct TextRow {
    std::vector<int> variants;
    const char* text;
};

// The two wordings differ only in the words "по состоянию".
const std::vector<TextRow> kBalanceFootnotes = {
    {{5, 9, 10, 11},
     "<2> Остаток на счете указывается по состоянию на отчетную дату. Для счетов в иностранной валюте "
     "остаток "
     "указывается в рублях по курсу Банка России на отчетную дату."},
    {{},
     "<2> Остаток на счете указывается на отчетную дату. Для счетов в иностранной валюте остаток указывается "
     "в "
     "рублях по курсу Банка России на отчетную дату."},
};

// The rows differ in the threshold for reporting an obligation: 20 percent of the income, leaving
// out those under 100 thousand roubles, against 100 times the minimum wage.
const std::vector<TextRow> kObligationFootnotes = {
    {{13, 14, 15, 16},
     "<1> Указываются имеющиеся на отчетную дату срочные обязательства финансового характера на сумму, "
     "превышающую уровень 20 процентов дохода за отчетный период, за исключением обязательств, составляющих "
     "менее 100 тыс. рублей."},
    {{},
     "<1> Указываются имеющиеся на отчетную дату срочные обязательства финансового характера на сумму, "
     "превышающую 100-кратный размер минимальной оплаты труда, установленный на отчетную дату."},
};

const std::vector<TextRow> kOfficerHints = {
    {{25, 26, 27, 28}, "(подпись лица, принявшего сведения)"},
    {{}, "(Ф.И.О. и подпись лица, принявшего справку)"},
};

// Unlike in TextRow, the text may be null here, which stands for no hint at all.
struct HintRow {
    std::vector<int> variants;
    const char* text;
    int left;
    SignatureHint::Drawing drawing;
};

using D = SignatureHint::Drawing;

// Variants 1 to 32 are all listed, and the last row gives no hint instead of a general wording. A
// new variant therefore has no signature hint until it is added here, although the other tables
// already serve it with their last row.
const std::vector<HintRow> kSignatureHints = {
    {{1, 17, 21, 29},
     "(подпись гражданина, претендующего на замещение должности федеральной государственной службы)",
     4800,
     D::Centred},
    {{2, 18, 22, 30},
     "(подпись гражданина, претендующего на замещение должности федеральной государственной службы, который "
     "представляет сведения)",
     4000,
     D::Centred},
    {{3},
     "(подпись гражданина, претендующего на замещение должности члена Правительства Российской Федерации)",
     4800,
     D::Left},
    {{4},
     "(подпись гражданина, претендующего на замещение должности члена Правительства Российской Федерации, "
     "который представляет сведения)",
     4800,
     D::Left},
    {{5, 6, 19, 20, 23, 24, 31, 32}, "(подпись федерального государственного служащего)", 4800, D::Centred},
    {{7, 8},
     "(подпись члена Правительства Российской Федерации, который представляет сведения)",
     4100,
     D::Plain},
    {{9, 10},
     "(подпись гражданина, претендующего на замещение государственной должности Российской Федерации)",
     4100,
     D::Centred},
    {{11}, "(подпись лица, замещающего государственную должность Российской Федерации)", 4100, D::Centred},
    {{12},
     "(подпись лица, замещающего государственную должность Российской Федерации, которое представляет "
     "сведения)",
     4100,
     D::Centred},
    {{13},
     "(подпись лица, поступающего на должность руководителя федерального государственного учреждения)",
     4100,
     D::Centred},
    {{14},
     "(подпись лица, поступающего на работу на должность руководителя федерального государственного "
     "учреждения, представляющего сведения)",
     4100,
     D::Centred},
    {{15}, "(подпись руководителя федерального государственного учреждения)", 4100, D::Centred},
    {{16},
     "(подпись руководителя федерального государственного учреждения, который представляет сведения)",
     4100,
     D::Centred},
    {{25, 26}, "(подпись претендента на должность судьи)", 4100, D::Centred},
    {{27, 28}, "(подпись судьи)", 4100, D::Centred},
    {{}, nullptr, 0, D::None}, // 0 and anything else
};

} // namespace

// For variant 0 the result has no lines and next is 0.
IncomeFootnote Section1Footnote(int variant) {
    const IncomeRow& row = rowFor(kIncomeFootnotes, variant);
    IncomeFootnote f;
    for (const char* line : row.lines)
        f.lines.push_back(lit(line));
    f.next = row.next;
    return f;
}

OwnershipFootnote PropertyFootnote(int variant, bool vehicles) {
    const OwnershipRow& row = rowFor(kOwnershipFootnotes, variant);
    const char* ending = vehicles && row.ending22 ? row.ending22 : row.ending21;
    const char* line3 = vehicles && row.line3For22 ? row.line3For22 : row.line3For21;
    OwnershipFootnote f;
    f.line1 = lit("<1> Указывается вид собственности (индивидуальная, общая); для совместной собственности "
                  "указываются иные лица (Ф.И.О. или");
    // The blank after "доля" separates the common part from the ending, since the endings bring
    // none of their own.
    f.line2 = lit("наименование), в собственности которых находится имущество; для долевой собственности "
                  "указывается доля ") +
              lit(ending);
    f.line2Squeezed = row.squeezed;
    f.line3 = lit(line3);
    return f;
}

std::string Section3BalanceFootnote(int variant) {
    return lit(rowFor(kBalanceFootnotes, variant).text);
}

std::string Section52ObligationFootnote(int variant) {
    return lit(rowFor(kObligationFootnotes, variant).text);
}

// A null text leaves hint.text empty, and the row's Drawing::None tells the caller that there is
// nothing to draw.
SignatureHint SignatureHintOf(int variant) {
    const HintRow& row = rowFor(kSignatureHints, variant);
    SignatureHint hint;
    if (row.text)
        hint.text = lit(row.text);
    hint.left = row.left;
    hint.drawing = row.drawing;
    return hint;
}

std::string ReceivingOfficerHint(int variant) {
    return lit(rowFor(kOfficerHints, variant).text);
}

// Works on the whole text, not just its first two characters: "05" gives "мая", but "05.20" comes
// back unchanged because of the full stop, and so does "5" because it is too short.
std::string GenitiveMonth(const std::string& month) {
    if (month.size() < 2 || !IsDigit(month[0]) || !IsDigit(month[1]))
        return month;
    // Drops one leading zero only: "09" becomes "9", and "00" becomes "0", which ends at the
    // December fallback.
    const std::string rest = month[0] == '0' ? month.substr(1) : month;
    if (!std::all_of(rest.begin(), rest.end(), IsDigit))
        return month;
    // December is missing on purpose, as it is the fallback at the end. The number 9 takes
    // names[8], "сентября".
    static const char* const names[] = {"января", "февраля", "марта",    "апреля",  "мая",   "июня",
                                        "июля",   "августа", "сентября", "октября", "ноября"};
    // Longer numbers than a month's are all beyond November.
    const int number = rest.size() > 2 ? 99 : std::stoi(rest);
    // Three or more remaining digits have become 99 without being converted, so a very long number
    // cannot make std::stoi throw; like 0 and 12, they fail this test and give December.
    if (number >= 1 && number <= 11)
        return lit(names[number - 1]);
    return lit("декабря");
}
