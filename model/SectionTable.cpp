#include "model/SectionTable.h"

#include "model/Cp1251.h"
#include "model/Dialogs.h"
#include "model/InputRules.h"
#include "model/RuleMessages.h"

#include <algorithm>

using cp1251::lit;

namespace {

struct TableConfig {
    std::array<const char*, 6> headers;
    std::array<const char*, 5> masks;
};

const TableConfig kTableConfigs[kTableCount] = {
    {{"№", "БИК или наименование и адрес кредитной организации", "Номер счета", "Дата открытия",
      "Вид и валюта счета", "Остаток на счете"},
     {"", "000-00-000-0-00000000000", "00.00.0000", "", "d"}},
    {{"№", "Наим. и организационно-правовая форма орг-ции", "Адрес организации", "Уставной капитал",
      "Доля участия, %", "Основание участия"},
     {"", "", "d", "d", ""}},
    {{"№", "Вид ценной бумаги", "Лицо, выпустившее ценную бумагу", "Номинальная величина обязательства",
      "Количество", "Общая стоимость"},
     {"", "", "d", "d", "d"}},
    {{"№", "Вид имущества", "Вид и сроки пользования", "Основание пользования", "Место нахождения",
      "Площадь (кв.м)"},
     {"", "", "", "", "d"}},
    {{"№", "Содержание обязательства", "Кредитор(должник)", "Основание возникновения", "Сумма обязательства",
      "Условия обязательства"},
     {"", "", "", "d", ""}},
};

struct TableTexts {
    std::array<std::string, 6> headers;
    std::array<std::string, 5> masks;
};

const TableTexts& tableTexts(TableSection s) {
    static const std::array<TableTexts, kTableCount> texts = [] {
        std::array<TableTexts, kTableCount> out;
        for (int t = 0; t < kTableCount; ++t) {
            for (int c = 0; c < 6; ++c)
                out[static_cast<size_t>(t)].headers[static_cast<size_t>(c)] =
                    lit(kTableConfigs[t].headers[c]);
            for (int c = 0; c < 5; ++c)
                out[static_cast<size_t>(t)].masks[static_cast<size_t>(c)] = kTableConfigs[t].masks[c];
        }
        return out;
    }();
    return texts[static_cast<size_t>(s)];
}

} // namespace

SectionTable::SectionTable(TableSection section)
    : m_section(section), m_headers(DefaultCaptions(section)), m_masks(DefaultEditMasks(section)),
      m_bankCodes(1) {
    m_rows.push_back(Row{"1", "", "", "", "", ""});
}

const std::array<std::string, 6>& SectionTable::DefaultCaptions(TableSection section) {
    return tableTexts(section).headers;
}
const std::array<std::string, 5>& SectionTable::DefaultEditMasks(TableSection section) {
    return tableTexts(section).masks;
}

void SectionTable::SetCaptions(const std::array<std::string, 6>& captions) {
    m_headers = captions;
    m_bankCodes.assign(m_rows.size(), {});
    m_owner = nullptr;
    m_rows.front()[0] = '1';
    m_observer.changed(0, DataRowCount() - 1);
}

void SectionTable::SetEditMasks(const std::array<std::string, 5>& masks) {
    m_masks = masks;
    m_observer.changed(0, DataRowCount() - 1);
}

std::string SectionTable::mask(int column) const {
    if (column < 1 || column > 5)
        return {};
    return m_masks[static_cast<size_t>(column - 1)];
}

std::string SectionTable::GetCell(int column, int row) const {
    if (column < 0 || column >= 6 || row < 1 || row > DataRowCount())
        return {};
    return m_rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column)];
}

void SectionTable::SetCell(int column, int row, const std::string& text) {
    if (column < 0 || column >= 6 || row < 1 || row > DataRowCount())
        return;
    m_rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column)] = text;
    m_observer.changed(row - 1, row - 1);
}

bool SectionTable::LastRowConsistent() const {
    const Row& last = m_rows.back();
    const bool allEmpty =
        std::all_of(last.begin() + 1, last.end(), [](const std::string& s) { return s.empty(); });
    const bool allFull =
        std::none_of(last.begin() + 1, last.end(), [](const std::string& s) { return s.empty(); });
    return allEmpty || allFull;
}

bool SectionTable::AddRow(Dialogs& dialogs, const QDate& today) {
    const Row& last = m_rows.back();
    if (std::any_of(last.begin() + 1, last.end(), [](const std::string& s) { return s.empty(); })) {
        dialogs.attention(QString::fromUtf8(kPreviousRowIncomplete));
        return false;
    }
    if (mask(3) == "00.00.0000") {
        const QDate date = ParseDateText(last[3]);
        if (!date.isValid())
            return false; // an unreadable date ends the add without a message
        if (!(date > QDate(1950, 1, 1) && date < today)) {
            dialogs.attention(
                QStringLiteral("Дата должна быть в диапазоне от 01.01.1950 года до настоящего времени."));
            return false;
        }
    }
    bool ok = false;
    const int above = QString::fromStdString(last[0]).toInt(&ok);
    appendRow(std::to_string((ok ? above : 0) + 1));
    return true;
}

void SectionTable::AddStoredRow(const std::array<std::string, 5>& cells) {
    const Row& last = m_rows.back();
    if (!std::all_of(last.begin() + 1, last.end(), [](const std::string& s) { return s.empty(); })) {
        bool ok = false;
        const int above = QString::fromStdString(last[0]).toInt(&ok);
        appendRow(std::to_string((ok ? above : 0) + 1));
    }
    std::copy(cells.begin(), cells.end(), m_rows.back().begin() + 1);
    m_observer.changed(DataRowCount() - 1, DataRowCount() - 1);
}

void SectionTable::appendRow(const std::string& number) {
    m_observer.aboutToAppend(DataRowCount(), 1);
    m_rows.push_back(Row{number, "", "", "", "", ""});
    if (m_bankCodes.size() < m_rows.size())
        m_bankCodes.resize(m_rows.size());
    m_observer.appended();
}

void SectionTable::DeleteRow(int row) {
    if (row < 1 || row > DataRowCount())
        return;
    if (DataRowCount() == 1) {
        for (size_t c = 1; c < 6; ++c)
            m_rows[0][c].clear();
        if (!m_bankCodes.empty())
            m_bankCodes[0].clear();
        m_observer.changed(0, 0);
        return;
    }
    m_observer.aboutToRemove(row - 1);
    m_rows.erase(m_rows.begin() + (row - 1));
    if (row - 1 < static_cast<int>(m_bankCodes.size()))
        m_bankCodes.erase(m_bankCodes.begin() + (row - 1));
    m_observer.removed();
    // The rows below move up and take their new numbers.
    for (size_t r = 0; r < m_rows.size(); ++r)
        m_rows[r][0] = std::to_string(r + 1);
    m_observer.changed(row - 1, DataRowCount() - 1);
}

std::string SectionTable::bankCode(int row) const {
    if (row < 1 || row > static_cast<int>(m_bankCodes.size()))
        return {};
    return m_bankCodes[static_cast<size_t>(row - 1)];
}

void SectionTable::setBankCode(int row, const std::string& bik) {
    if (row < 1)
        return;
    if (static_cast<int>(m_bankCodes.size()) < row)
        m_bankCodes.resize(static_cast<size_t>(row));
    m_bankCodes[static_cast<size_t>(row - 1)] = bik;
    if (row <= DataRowCount())
        m_observer.changed(row - 1, row - 1); // the account number's mask follows the code
}

void SectionTable::setRows(const std::vector<std::array<std::string, 5>>& rows) {
    m_observer.aboutToReset();
    m_rows.clear();
    for (const auto& given : rows) {
        Row r;
        r[0] = std::to_string(m_rows.size() + 1);
        std::copy(given.begin(), given.end(), r.begin() + 1);
        m_rows.push_back(r);
    }
    if (m_rows.empty())
        m_rows.push_back(Row{"1", "", "", "", "", ""});
    m_bankCodes.assign(m_rows.size(), {});
    m_observer.reset();
}
