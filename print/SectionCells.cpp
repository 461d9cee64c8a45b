/*
 * Turns a Declaration into the cell texts of its printed tables, one vector of cells per row,
 * without drawing anything. Inside a cell ';' separates lines, and the columns of a row stay level
 * only by counting these separators, so a change in one column's padding has to be matched in the
 * others. Section 1 is built directly, the property sections collect their entries in KindRowLines
 * and send them through AlignCellLines, and the remaining tables map stored columns to printed
 * ones in a switch. Nothing but constant tables is kept between calls.
 */
#include "print/SectionCells.h"

#include "model/Cp1251.h"
#include "model/Numbers.h"
#include "print/Shares.h"

#include <algorithm>

using cp1251::lit;

namespace {

double numberOrZero(const std::string& text) {
    return ReadDecimal(text).value_or(0.0);
}

} // namespace

std::string AbsenceText(const Declaration& declaration) {
    return declaration.person.aboutRelative ? lit("не имеет") : lit("не имею");
}

std::string FormatAmount(const Declaration& declaration, const std::string& amount) {
    if (amount.empty())
        return AbsenceText(declaration);
    return GroupedAmount(amount);
}

// Each cut leaves the separator at the front of the rest, where it counts toward the next line's
// length. With n = 10, "aaaa bbbb cccc" has 14 characters and is cut at index 9; the remaining 5
// fit, so the result is 1.
int CutLineCount(const std::string& text, int n) {
    int count = 0;
    std::string rest = text;
    while (static_cast<long>(rest.size()) > n) {
        ++count;
        // The last blank, comma or full stop among characters 2 to n.
        size_t cut = std::string::npos;
        // Index 0 is left out because after a cut it holds the previous separator: cutting there
        // would erase nothing and the loop would never end.
        for (long i = n - 1; i >= 1; --i) {
            const char c = rest[static_cast<size_t>(i)];
            if (c == ' ' || c == ',' || c == '.') {
                cut = static_cast<size_t>(i);
                break;
            }
        }
        // A stretch without a separator counts as one cut and ends the estimate, however long the
        // rest is.
        if (cut == std::string::npos)
            break;
        rest.erase(0, cut);
    }
    return count;
}

int RoundQuotient(long long a, long long b) {
    long long q = a / b;
    const long long r = a % b;
    // Twice the remainder is compared with b, so no floating point is needed. 59 / 39 leaves 20,
    // and 40 > 39 gives 2; 30 / 20 and 50 / 20 are both halves and both give 2, since only an odd
    // quotient is raised.
    if (2 * r > b || (2 * r == b && q % 2 != 0))
        ++q;
    return static_cast<int>(q);
}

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
    // Titles and amounts are paired by index, so the order of kinds must follow the order in which
    // income.amounts is stored.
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
        kindCell += ';' + row.kind;
        amountCell += ';' + FormatAmount(declaration, row.amount);
        // The amount itself takes one line, so only the extra lines of the kind are added. A kind
        // of 100 characters that is cut once adds one ';', which moves the next amount down beside
        // the next kind.
        amountCell.append(static_cast<size_t>(CutLineCount(row.kind, 84)), ';');
    }
    rows.push_back({"7", kindCell, amountCell});
    rows.push_back(
        {"8", lit("Итого доход за отчетный период"), FormatAmount(declaration, TotalIncome(declaration))});
    return rows;
}

const AlignParameters& RealEstateAlignment() {
    static const AlignParameters p = {{39, 39, 39}, {17, 17, 17}, {0, 20, 20}, {10, 10, 10}};
    return p;
}

const AlignParameters& VehicleAlignment() {
    static const AlignParameters p = {{35, 39, 39}, {16, 17, 17}, {0, 20, 35}};
    return p;
}

// Works in two passes: the first finds the largest line estimate of each entry over the columns,
// the second pads each column against it. With the real-estate parameters an 80-character first
// cell gives R(80 / 39) = 2 and a 10-character second cell R(10 / 17) = 1; if no other cell asks
// for more than 2, the first gets one ';' and the second two.
std::vector<std::string> AlignCellLines(const KindRowLines& row, const AlignParameters& parameters) {
    const size_t columns = row.cells.size();
    size_t m = 0;
    for (const auto& lines : row.cells)
        m = std::max(m, lines.empty() ? size_t(0) : lines.size() - 1);
    auto lineOf = [&](size_t column, size_t j) -> const std::string& {
        static const std::string none;
        const auto& lines = row.cells[column];
        return j < lines.size() ? lines[j] : none;
    };
    auto columnOf = [&](size_t column) -> const AlignColumn* {
        return column < parameters.size() ? &parameters[column] : nullptr;
    };

    std::vector<int> estimate(m + 1, 0);
    for (size_t j = 1; j <= m; ++j) {
        for (size_t c = 0; c < columns; ++c) {
            const AlignColumn* p = columnOf(c);
            if (!p || p->estimateDivisor < 0)
                continue;
            const std::string& line = lineOf(c, j);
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
        // m is the number of listed entries, so the 21st entry switches the divisor for the whole
        // row. A column without parameters gets divisor 1, which compares its plain character
        // count with the estimate.
        const int divisor = p ? (m > 20 ? p->divisorBeyond20 : p->divisor) : 1;
        std::string cell = lineOf(c, 0) + ';';
        for (size_t j = 1; j <= m; ++j) {
            const std::string& line = lineOf(c, j);
            cell += line;
            const bool shorter =
                divisor > 0 && RoundQuotient(static_cast<long long>(line.size()), divisor) < estimate[j];
            cell.append(shorter ? static_cast<size_t>(estimate[j]) : size_t(1), ';');
        }
        cells.push_back(cell);
    }
    return cells;
}

namespace {

// Pairs the k-th store with the k-th title and stops at the shorter of the two lists. The list
// needs at least two fields, because the absence text goes into the second data cell.
TableRows propertyRows(const Declaration& declaration, const PropertyList& list,
                       const std::vector<const char*>& titles, const AlignParameters& parameters) {
    TableRows rows;
    const int fields = list.fieldCount();
    for (int k = 0; k < list.storeCount() && k < static_cast<int>(titles.size()); ++k) {
        const EntryStore& store = list.store(k);
        KindRowLines row;
        row.number = std::to_string(k + 1);
        row.cells.assign(static_cast<size_t>(fields), std::vector<std::string>(1));
        row.cells[0][0] = lit(titles[static_cast<size_t>(k)]);
        if (store.EntryCount() == 0 || (store.EntryCount() == 1 && store.GetField(1, 1).empty()))
            row.cells[1][0] = AbsenceText(declaration);
        // Entries with an empty first field are skipped but keep their place in the numbering, so
        // the entry after a skipped first one is listed as "2)". A kept entry adds one line to
        // every cell, which lets AlignCellLines take equal line indexes for the same entry.
        for (int n = 1; n <= store.EntryCount(); ++n) {
            if (store.GetField(n, 1).empty())
                continue;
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

TableRows TableSectionRows(const Declaration& declaration, TableSection section) {
    const SectionTable& table = declaration.table(section);
    const int count = table.DataRowCount();
    TableRows rows;
    if (count == 0 || (count == 1 && table.GetCell(1, 1).empty()))
        rows.push_back({"", AbsenceText(declaration), "", "", "", ""});
    for (int n = 1; n <= count; ++n) {
        if (table.GetCell(1, n).empty())
            continue;
        // GetCell takes the column first and the row second, the reverse of GetField(entry, field)
        // in propertyRows.
        auto col = [&](int c) { return table.GetCell(c, n); };
        auto amount = [&](int c) { return FormatAmount(declaration, table.GetCell(c, n)); };
        const std::string number = std::to_string(n);
        // Every case gives six cells, as the absence row does. Section 3 prints the stored columns
        // 2 to 4 in reverse order; section 4.1 prints column 3 as an amount and uses it again to
        // work out the share in column 4.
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
