/*
 * Prepares and draws what the section pages share: cell texts, totals, share percentages, the
 * check of the shares table, month names, and the headings, lines and page ends around the tables.
 * Table rows are built as plain texts first, with ';' between the lines of a cell. Shares written
 * as "nominal*count" go through splitShare wherever they are printed, summed or checked, so the
 * pieces are cut the same way each time. CheckSharesTable finds shares whose percentage can't be
 * worked out, while ShareCellText still prints such a share without its percentage. The drawing
 * functions work on the caller's surface and keep no state.
 */
#include "print/SectionHelpers.h"

#include "model/Cp1251.h"
#include "model/Numbers.h"
#include "print/PrintUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using cp1251::lit;

namespace {

// The nominal text and the count text of a joint-stock share "nominal*count".
std::pair<std::string, std::string> splitShare(const std::string& share) {
    // The share must contain '*', which the callers test first: without it p + 1 wraps to 0 and
    // both parts would come from the start of the text. "1000*25" gives "1000" and "25"; the count
    // text is limited to 100 characters.
    const size_t p = share.find('*');
    return {share.substr(0, p), share.substr(p + 1, 100)};
}

double numberOrZero(const std::string& text) {
    return ReadDecimal(text).value_or(0.0);
}

} // namespace

// ---- Cell texts ---------------------------------------------------------------------------

std::string AbsenceText(const Declaration& declaration) {
    return declaration.person.aboutRelative ? lit("не имеет") : lit("не имею");
}

std::string FormatAmount(const Declaration& declaration, const std::string& amount) {
    // Only an empty text counts as missing; an entered "0" is formatted like any other amount.
    if (amount.empty())
        return AbsenceText(declaration);
    return GroupedAmount(amount);
}

// A text of up to n characters gives 0. With n = 8, "one, two three" is cut at the blank at index
// 4, leaving " two three" with 10 characters; that is cut at index 4 again, leaving 6, so the
// result is 2.
int CutLineCount(const std::string& text, int n) {
    int count = 0;
    std::string rest = text;
    while (static_cast<long>(rest.size()) > n) {
        ++count;
        // The last blank, comma or full stop among characters 2 to n.
        size_t cut = std::string::npos;
        // Searching backwards finds the longest piece that fits. The search stops at index 1 since
        // the front may hold the separator of the last cut, and each cut has to remove at least
        // one character.
        for (long i = n - 1; i >= 1; --i) {
            const char c = rest[static_cast<size_t>(i)];
            if (c == ' ' || c == ',' || c == '.') {
                cut = static_cast<size_t>(i);
                break;
            }
        }
        // With no place to cut, the remaining length can't shrink, so the loop has to be left
        // here.
        if (cut == std::string::npos)
            break;
        rest.erase(0, cut);
    }
    return count;
}

int RoundQuotient(long long a, long long b) {
    long long q = a / b;
    const long long r = a % b;
    // 25 / 17 leaves 8, and 16 < 17 keeps 1; 26 / 17 leaves 9, and 18 > 17 gives 2. Of the exact
    // halves, 50 / 20 stays at the even 2 and 70 / 20 goes up to 4.
    if (2 * r > b || (2 * r == b && q % 2 != 0))
        ++q;
    return static_cast<int>(q);
}

// ---- Section 1 -----------------------------------------------------------------------------

std::string TotalIncome(const Declaration& declaration) {
    double total = 0;
    for (const std::string& amount : declaration.income.amounts)
        total += numberOrZero(amount);
    for (const OtherIncomeRow& row : declaration.income.other)
        total += numberOrZero(row.amount);
    return GeneralNumberText(total);
}

TableRows Section1Rows(const Declaration& declaration) {
    static const char* const kinds[] = {
        "Доход по основному месту работы",
        "Доход от педагогической деятельности",
        "Доход от научной деятельности",
        "Доход от иной творческой деятельности",
        "Доход от вкладов в банках и иных кредитных организациях",
        "Доход от ценных бумаг и долей участия в коммерческих организациях",
    };
    const IncomeData& income = declaration.income;
    TableRows rows;
    // The number printed in the first cell is the index plus one, and the same index picks title
    // and amount, so the titles can't be reordered on their own.
    for (size_t i = 0; i < 6; ++i)
        rows.push_back({std::to_string(i + 1), lit(kinds[i]), FormatAmount(declaration, income.amounts[i])});

    // Row 7: one line per other income with a kind; a long kind pushes the following amounts
    // down by its estimated extra lines.
    std::string kindCell = lit("Иные доходы (указать вид дохода):");
    std::string amountCell;
    const auto& other = income.other;
    if (other.empty() || (other.size() == 1 && (other[0].kind.empty() || other[0].amount.empty())))
        amountCell = AbsenceText(declaration);
    for (const OtherIncomeRow& row : other) {
        if (row.kind.empty())
            continue;
        // Kind and amount each open a new line with ';' in the same pass, which keeps the two
        // cells in step; a row skipped for its empty kind adds to neither.
        kindCell += ';' + row.kind;
        amountCell += ';' + FormatAmount(declaration, row.amount);
        amountCell.append(static_cast<size_t>(CutLineCount(row.kind, 84)), ';');
    }
    rows.push_back({"7", kindCell, amountCell});
    rows.push_back(
        {"8", lit("Итого доход за отчетный период"), FormatAmount(declaration, TotalIncome(declaration))});
    return rows;
}

// ---- Sections 2.1 and 2.2 ------------------------------------------------------------------

const AlignParameters& RealEstateAlignment() {
    // The 0 in the third column selects the estimate by CutLineCount instead of a division. Both
    // padding divisors are equal in every column, so a list of more than 20 entries is padded like
    // a short one.
    static const AlignParameters p = {{39, 39, 39}, {17, 17, 17}, {0, 20, 20}, {10, 10, 10}};
    return p;
}

const AlignParameters& VehicleAlignment() {
    // The first column is estimated by 35 but padded by 39: a 55-character line gives the estimate
    // 2 but R(55 / 39) = 1, so it is padded as a shorter one even where it set the estimate
    // itself. Only the third column changes its padding beyond 20 entries.
    static const AlignParameters p = {{35, 39, 39}, {16, 17, 17}, {0, 20, 35}};
    return p;
}

// Takes the cells of one kind and returns the number followed by one text per data cell. All
// estimates are complete before any padding starts, because a later column may turn out to need
// the most lines for an entry.
std::vector<std::string> AlignCellLines(const KindRowLines& row, const AlignParameters& parameters) {
    const size_t columns = row.cells.size();
    size_t m = 0;
    for (const auto& lines : row.cells)
        m = std::max(m, lines.empty() ? size_t(0) : lines.size() - 1);
    auto lineOf = [&](size_t column, size_t j) -> const std::string& {
        // The lambda returns a reference, so the text for a missing line has to be static; a local
        // one would be gone on return.
        static const std::string none;
        const auto& lines = row.cells[column];
        return j < lines.size() ? lines[j] : none;
    };
    auto columnOf = [&](size_t column) -> const AlignColumn* {
        return column < parameters.size() ? &parameters[column] : nullptr;
    };

    // Indexed like the lines: element 0 belongs to the title line and stays unused, since the
    // title gets a single ';' in every column.
    std::vector<int> estimate(m + 1, 0);
    for (size_t j = 1; j <= m; ++j) {
        for (size_t c = 0; c < columns; ++c) {
            const AlignColumn* p = columnOf(c);
            if (!p || p->estimateDivisor < 0)
                continue;
            const std::string& line = lineOf(c, j);
            // Column 3 of the property tables takes the second branch: an empty text asks for 0
            // lines, one of up to 35 characters for 1, and one that is cut twice for 3.
            const int e = p->estimateDivisor > 0
                              ? RoundQuotient(static_cast<long long>(line.size()), p->estimateDivisor)
                              : (line.empty() ? 0 : CutLineCount(line, 35) + 1);
            estimate[j] = std::max(estimate[j], e);
        }
    }

    std::vector<std::string> cells;
    cells.push_back(row.number);
    for (size_t c = 0; c < columns; ++c) {
        const AlignColumn* p = columnOf(c);
        // The change at more than 20 entries applies to all lines of the row, not just to those
        // after the 20th.
        const int divisor = p ? (m > 20 ? p->divisorBeyond20 : p->divisor) : 1;
        std::string cell = lineOf(c, 0) + ';';
        for (size_t j = 1; j <= m; ++j) {
            const std::string& line = lineOf(c, j);
            cell += line;
            // A divisor of 0 or less switches the extra padding off. The quotient is never
            // negative, so a line counts as shorter only when the estimate is at least 1, and each
            // entry is closed by at least one ';'.
            const bool shorter =
                divisor > 0 && RoundQuotient(static_cast<long long>(line.size()), divisor) < estimate[j];
            cell.append(shorter ? static_cast<size_t>(estimate[j]) : size_t(1), ';');
        }
        cells.push_back(cell);
    }
    return cells;
}

namespace {

// Fills a KindRowLines for each store and has it aligned at once, so the estimates of one kind
// don't influence another. Kinds without a title are left out.
TableRows propertyRows(const Declaration& declaration, const PropertyList& list,
                       const std::vector<const char*>& titles, const AlignParameters& parameters) {
    TableRows rows;
    const int fields = list.fieldCount();
    for (int k = 0; k < list.storeCount() && k < static_cast<int>(titles.size()); ++k) {
        const EntryStore& store = list.store(k);
        KindRowLines row;
        row.number = std::to_string(k + 1);
        // Every cell starts with one empty line, so the title and the absence text can be set at
        // index 0 and listed entries begin at index 1 in all columns.
        row.cells.assign(static_cast<size_t>(fields), std::vector<std::string>(1));
        row.cells[0][0] = lit(titles[static_cast<size_t>(k)]);
        if (store.EntryCount() == 0 || (store.EntryCount() == 1 && store.GetField(1, 1).empty()))
            row.cells[1][0] = AbsenceText(declaration);
        for (int n = 1; n <= store.EntryCount(); ++n) {
            if (store.GetField(n, 1).empty())
                continue;
            // Number and first field share the first cell, and the length that AlignCellLines
            // estimates includes the number. n is the position in the store, so skipped entries
            // leave gaps in the numbering.
            row.cells[0].push_back(std::to_string(n) + ") " + store.GetField(n, 1));
            for (int c = 2; c <= fields; ++c)
                row.cells[static_cast<size_t>(c - 1)].push_back(store.GetField(n, c));
        }
        rows.push_back(AlignCellLines(row, parameters));
    }
    return rows;
}

} // namespace

TableRows Section21Rows(const Declaration& declaration) {
    static const std::vector<const char*> titles = {
        "Земельные участки <2>:",     "Жилые дома:", "Квартиры:", "Дачи:", "Гаражи:",
        "Иное недвижимое имущество:",
    };
    return propertyRows(declaration, declaration.realEstate, titles, RealEstateAlignment());
}

TableRows Section22Rows(const Declaration& declaration) {
    static const std::vector<const char*> titles = {
        "Автомобили легковые:",       "Автомобили грузовые:",          "Автоприцепы:",
        "Мототранспортные средства:", "Сельскохозяйственная техника:", "Водный транспорт:",
        "Воздушный транспорт:",       "Иные транспортные средства:",
    };
    return propertyRows(declaration, declaration.vehicles, titles, VehicleAlignment());
}

// ---- Sections 3 to 5.2 ---------------------------------------------------------------------

TableRows TableSectionRows(const Declaration& declaration, TableSection section) {
    const SectionTable& table = declaration.table(section);
    const int count = table.DataRowCount();
    TableRows rows;
    // One row with an empty first column is treated like an empty table. The loop below skips that
    // row, so the absence row is then the only one.
    if (count == 0 || (count == 1 && table.GetCell(1, 1).empty()))
        rows.push_back({"", AbsenceText(declaration), "", "", "", ""});
    for (int n = 1; n <= count; ++n) {
        if (table.GetCell(1, n).empty())
            continue;
        auto col = [&](int c) { return table.GetCell(c, n); };
        auto amount = [&](int c) { return FormatAmount(declaration, table.GetCell(c, n)); };
        const std::string number = std::to_string(n);
        // The numbers are stored columns, their order the printed one. In section 4.1 column 4
        // holds the share and column 3 the capital that ShareCellText needs to work out its
        // percentage.
        switch (section) {
        case TableSection::S3:
            rows.push_back({number, col(1), col(4), col(3), col(2), amount(5)});
            break;
        case TableSection::S41:
            rows.push_back({number, col(1), col(2), amount(3), ShareCellText(col(4), col(3)), col(5)});
            break;
        case TableSection::S42:
            rows.push_back({number, col(1), col(2), amount(3), col(4), amount(5)});
            break;
        case TableSection::S51:
            rows.push_back({number, col(1), col(2), col(3), col(4), amount(5)});
            break;
        case TableSection::S52:
            rows.push_back({number, col(1), col(2), col(3), amount(4), col(5)});
            break;
        }
    }
    return rows;
}

// For "1000*25" and a capital of 100000 the result is 25 * 1000 * 100 / 100000 = 25. There is no
// result for a share without '*', for parts that can't be read, for a capital of 0 or for a value
// that isn't finite.
std::optional<double> SharePercent(const std::string& share, const std::string& capital) {
    if (share.find('*') == std::string::npos)
        return std::nullopt;
    const auto [nominalText, countText] = splitShare(share);
    const std::optional<double> nominal = ReadDecimal(nominalText);
    const std::optional<int> count = ReadInteger(countText);
    const std::optional<double> base = ReadDecimal(capital);
    if (!nominal || !count || !base || *base == 0)
        return std::nullopt;
    // The count is widened first, so the whole product is worked out in long double and not in int
    // or double.
    const long double percent = static_cast<long double>(*count) * *nominal * 100 / *base;
    if (!std::isfinite(static_cast<double>(percent)))
        return std::nullopt;
    return static_cast<double>(percent);
}

std::string ShareCellText(const std::string& share, const std::string& capital) {
    // Without '*' the entry is itself a percentage and is printed as entered.
    if (share.find('*') == std::string::npos)
        return share + '%';
    const auto [nominalText, countText] = splitShare(share);
    std::string text;
    // The zeros have to go before the digits are counted: "0,500000000000000000" has a single
    // digit that counts, so KeepThreeDigits alone would return it at full length. Stripped first,
    // it becomes "0,5". If there is no percentage, count and nominal are printed alone.
    if (const std::optional<double> percent = SharePercent(share, capital))
        text = KeepThreeDigits(StripTrailingZeros(FixedNumberText(*percent, 18))) + "%, ";
    return text + countText + lit(" акц. по ") + nominalText + lit("р.");
}

// Does not look for a decimal sign, so "100" would become "1". It is meant for texts with
// decimals, such as the 18 that ShareCellText asks for.
std::string StripTrailingZeros(const std::string& text) {
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}

// Zeros and the comma are passed over without being counted, wherever they stand: "0,012345" ends
// after the 3 as "0,0123", and "10,2034" becomes "10,203". A text with fewer than three other
// digits comes back whole.
std::string KeepThreeDigits(const std::string& text) {
    int counted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '0' && text[i] != ',' && ++counted == 3)
            return text.substr(0, i + 1);
    }
    return text;
}

// Reduces an entered number to digits and commas, so blanks used for grouping disappear: "1
// 234.50" becomes "1234,50". The point has to be turned into a comma before the filter, which
// would otherwise drop it.
std::string NormalizeNumber(const std::string& text) {
    std::string s = text;
    const size_t point = s.find('.');
    if (point != std::string::npos)
        s[point] = ',';
    std::string kept;
    for (char c : s)
        if (IsDigit(c) || c == ',')
            kept += c;
    // The sign is looked for in the original text, since the filter has already removed it from
    // kept. "50%" gives the text of 0.5.
    if (text.find('%') != std::string::npos)
        return GeneralNumberText(numberOrZero(kept) / 100);
    return kept;
}

std::string SecuritiesTotal(const Declaration& declaration) {
    double total = 0;
    const SectionTable& shares = declaration.table(TableSection::S41);
    for (int n = 1; n <= shares.DataRowCount(); ++n) {
        const std::string share = shares.GetCell(4, n);
        // A plain percentage is taken of the capital in column 3: 25 of 40000 adds 10000. A share
        // "1000*25" adds 25 * 1000 = 25000 and needs no capital.
        if (share.find('*') == std::string::npos) {
            total += numberOrZero(NormalizeNumber(share)) / 100 *
                     numberOrZero(NormalizeNumber(shares.GetCell(3, n)));
        } else {
            const auto [nominalText, countText] = splitShare(share);
            total += numberOrZero(NormalizeNumber(countText)) * numberOrZero(NormalizeNumber(nominalText));
        }
    }
    const SectionTable& securities = declaration.table(TableSection::S42);
    for (int n = 1; n <= securities.DataRowCount(); ++n)
        total += numberOrZero(NormalizeNumber(securities.GetCell(5, n)));
    // An infinite sum or one that is not a number is replaced before it is formatted, so the total
    // is always printed from a finite value.
    if (!std::isfinite(total))
        total = 0;
    return FixedNumberText(total, 2);
}

// Stops at the first row whose percentage can't be worked out and describes it in message,
// numbered by its position in the table. The parts are tested one by one before SharePercent
// because that function returns the same empty result for every cause.
bool CheckSharesTable(const Declaration& declaration, QString& message) {
    const SectionTable& shares = declaration.table(TableSection::S41);
    for (int n = 1; n <= shares.DataRowCount(); ++n) {
        const std::string share = shares.GetCell(4, n);
        // Rows without a first column are not printed by TableSectionRows, and shares without '*'
        // need no calculation, so neither is checked.
        if (shares.GetCell(1, n).empty() || share.find('*') == std::string::npos)
            continue;
        const auto [nominalText, countText] = splitShare(share);
        const std::string capital = shares.GetCell(3, n);
        const QString where =
            QStringLiteral("Раздел 4.1. Акции и иное участие в коммерческих организациях, строка %1: ")
                .arg(n);
        if (!ReadDecimal(nominalText)) {
            message = where + QStringLiteral("номинальная стоимость акции \"%1\" не является числом.")
                                  .arg(cp1251::decode(nominalText));
            return false;
        }
        if (!ReadInteger(countText)) {
            message = where + QStringLiteral("количество акций \"%1\" не является целым числом.")
                                  .arg(cp1251::decode(countText));
            return false;
        }
        const std::optional<double> base = ReadDecimal(capital);
        if (!base) {
            message =
                where +
                QStringLiteral("уставный капитал \"%1\" не является числом.").arg(cp1251::decode(capital));
            return false;
        }
        if (*base == 0) {
            message =
                where + QStringLiteral("уставный капитал равен нулю, долю участия вычислить невозможно.");
            return false;
        }
        // The parts have been read and the capital isn't zero by now, so what is left to fail here
        // is a result that is not finite.
        if (!SharePercent(share, capital)) {
            message = where + QStringLiteral("долю участия вычислить невозможно.");
            return false;
        }
    }
    // Clears a text that the caller's string may still hold from an earlier check.
    message.clear();
    return true;
}

// ---- Section 5.2 ---------------------------------------------------------------------------

std::string GenitiveMonth(const std::string& month) {
    // A text that doesn't begin with two digits is returned unchanged, so a month already written
    // as a word passes through.
    if (month.size() < 2 || !IsDigit(month[0]) || !IsDigit(month[1]))
        return month;
    // Removes one leading zero: "05" becomes "5" and gives the fifth name. At least one character
    // remains, as the text has two or more.
    const std::string rest = month[0] == '0' ? month.substr(1) : month;
    // With nothing but digits left, std::stoi can't fail on the text; the length limit below keeps
    // it from overflowing.
    if (!std::all_of(rest.begin(), rest.end(), IsDigit))
        return month;
    static const char* const names[] = {"января", "февраля", "марта",    "апреля",  "мая",   "июня",
                                        "июля",   "августа", "сентября", "октября", "ноября"};
    // Longer numbers than a month's are all beyond November.
    const int number = rest.size() > 2 ? 99 : std::stoi(rest);
    if (number >= 1 && number <= 11)
        return lit(names[number - 1]);
    return lit("декабря");
}

// ---- Drawing pieces ------------------------------------------------------------------------

int PrintSectionHeading(PageSurface& surface, const std::string& text, int y) {
    return PrintText(surface, kTimesNewRoman, 12, text, 800, y, 0, 0, 1, 700, false, true, false);
}

void PrintSectionRule(PageSurface& surface, int y) {
    PrintTextAt(surface, kTimesNewRoman, 12, std::string(38, '-'), 1600, y, false);
}

namespace {

constexpr int kSqueezedRight = 13000;

void printLine(PageSurface& surface, int size, const std::string& text, int x, int y, LineFit fit) {
    switch (fit) {
    case LineFit::Wrap:
        PrintTextAt(surface, kTimesNewRoman, size, text, x, y, false);
        break;
    case LineFit::OneLine:
        PrintTextAt(surface, kTimesNewRoman, size, text, x, y, true);
        break;
    case LineFit::Squeezed: {
        // 13000 lies beyond the paper's right edge: a line shrunk only to fit up to there
        // would be cut off by the edge.
        const int pageRight = surface.pageSize().width();
        // Takes the nearer of the two limits as long as the page's edge lies right of x; otherwise
        // the box would end before it starts, and 13000 is used instead.
        const int right = pageRight > x ? std::min(kSqueezedRight, pageRight) : kSqueezedRight;
        PrintText(surface, kTimesNewRoman, size, text, x, y, right, 0, 0, 0, false, true, false);
        break;
    }
    }
}

} // namespace

void PrintFootnoteLine(PageSurface& surface, const std::string& text, int y, LineFit fit) {
    printLine(surface, 9, text, 1600, y, fit);
}

void PrintSectionLine(PageSurface& surface, const std::string& text, int x, int y, LineFit fit) {
    printLine(surface, 12, text, x, y, fit);
}

void EndSectionPage(PageSurface& surface, const Declaration& declaration) {
    PrintPageFooter(surface, declaration);
    surface.endPage();
}

// The caller has to go on drawing at the returned position: after a break the old y belongs to a
// page that is already closed.
int BreakAfterTable(PageSurface& surface, const Declaration& declaration, int y, bool breakAfterTable) {
    if (!breakAfterTable)
        return y;
    EndSectionPage(surface, declaration);
    return kPageTop;
}
