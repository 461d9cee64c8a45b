#include "model/Declaration.h"

#include "model/Cp1251.h"

#include <algorithm>

using cp1251::lit;

const char* const kEmptyDate = "  .  .    ";
const char* const kPreviousRowIncomplete =
    "У вас не до конца заполнена предыдущая строка! Заполните сначало ее...";

namespace {

std::vector<std::string> litList(std::initializer_list<const char*> items) {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const char* s : items)
        out.push_back(lit(s));
    return out;
}

} // namespace

const std::vector<std::string>& RegionNames() {
    static const std::vector<std::string> names = litList({"Москва",
                                                           "Санкт-Петербург",
                                                           "Ленинградская область",
                                                           "Московская область",
                                                           "Алтайский край",
                                                           "Амурская область",
                                                           "Архангельская область",
                                                           "Астраханская область",
                                                           "Белгородская область",
                                                           "Брянская область",
                                                           "Владимирская область",
                                                           "Волгоградская область",
                                                           "Вологодская область",
                                                           "Воронежская область",
                                                           "Еврейская автономная область",
                                                           "Забайкальский край",
                                                           "Ивановская область",
                                                           "Иркутская область",
                                                           "Кабардино-Балкарская Республика",
                                                           "Калининградская область",
                                                           "Калужская область",
                                                           "Камчатский край",
                                                           "Карачаево-Черкесская Республика",
                                                           "Кемеровская область",
                                                           "Кировская область",
                                                           "Костромская область",
                                                           "Краснодарский край",
                                                           "Красноярский край",
                                                           "Курганская область",
                                                           "Курская область",
                                                           "Липецкая область",
                                                           "Магаданская область",
                                                           "Мурманская область",
                                                           "Ненецкий автономный округ",
                                                           "Нижегородская область",
                                                           "Новгородская область",
                                                           "Новосибирская область",
                                                           "Омская область",
                                                           "Оренбургская область",
                                                           "Орловская область",
                                                           "Пензенская область",
                                                           "Пермский край",
                                                           "Приморский край",
                                                           "Псковская область",
                                                           "Республика Адыгея (Адыгея)",
                                                           "Республика Алтай",
                                                           "Республика Башкортостан",
                                                           "Республика Бурятия",
                                                           "Республика Дагестан",
                                                           "Республика Ингушетия",
                                                           "Республика Калмыкия",
                                                           "Республика Карелия",
                                                           "Республика Коми",
                                                           "Республика Марий Эл",
                                                           "Республика Мордовия",
                                                           "Республика Саха (Якутия)",
                                                           "Республика Северная Осетия - Алания",
                                                           "Республика Татарстан (Татарстан)",
                                                           "Республика Тыва",
                                                           "Республика Хакасия",
                                                           "Ростовская область",
                                                           "Рязанская область",
                                                           "Самарская область",
                                                           "Саратовская область",
                                                           "Сахалинская область",
                                                           "Свердловская область",
                                                           "Смоленская область",
                                                           "Ставропольский край",
                                                           "Тамбовская область",
                                                           "Тверская область",
                                                           "Томская область",
                                                           "Тульская область",
                                                           "Тюменская область",
                                                           "Удмуртская Республика",
                                                           "Ульяновская область",
                                                           "Хабаровский край",
                                                           "Ханты-Мансийский автономный округ - Югра",
                                                           "Челябинская область",
                                                           "Чеченская Республика",
                                                           "Чувашская Республика - Чувашия",
                                                           "Чукотский автономный округ",
                                                           "Ямало-Ненецкий автономный округ",
                                                           "Ярославская область"});
    return names;
}

const std::vector<std::string>& RelationNames() {
    static const std::vector<std::string> names =
        litList({"супруги", "супруга", "несовершеннолетней дочери", "несовершеннолетнего сына"});
    return names;
}

PersonData::PersonData()
    : birthDate(kEmptyDate), region(lit("Москва")), relation(lit("несовершеннолетнего сына")),
      relBirthDate(kEmptyDate),
      fillDate(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString()) {}

// ---------------------------------------------------------------------------------------
// Section 1

bool IncomeData::AddOtherRow(Dialogs& dialogs) {
    if (!other.empty() && (other.back().kind.empty() || other.back().amount.empty())) {
        dialogs.attention(QString::fromUtf8(kPreviousRowIncomplete));
        return false;
    }
    if (static_cast<int>(other.size()) >= kMaxOtherRows) {
        dialogs.attention(QStringLiteral("В разделе \"7. Иные доходы\" можно указать не более %1 строк.")
                              .arg(kMaxOtherRows));
        return false;
    }
    other.push_back({});
    return true;
}

void IncomeData::AddStoredRow(const std::string& kind, const std::string& amount) {
    if (other.empty() || !other.back().kind.empty() || !other.back().amount.empty())
        other.push_back({});
    other.back() = {kind, amount};
}

// ---------------------------------------------------------------------------------------
// Per-kind stores

EntryStore::EntryStore(int fieldCount) : m_fieldCount(fieldCount), m_entries(1) {}

std::string EntryStore::GetField(int n, int f) const {
    if (n < 1 || n > EntryCount() || f < 1 || f > m_fieldCount)
        return {};
    return m_entries[static_cast<size_t>(n - 1)][static_cast<size_t>(f - 1)];
}

void EntryStore::SetField(int n, int f, const std::string& text) {
    if (n < 1 || n > EntryCount() || f < 1 || f > m_fieldCount)
        return;
    m_entries[static_cast<size_t>(n - 1)][static_cast<size_t>(f - 1)] = text;
}

bool EntryStore::entryEmpty(const Entry& e) const {
    return std::all_of(e.begin(), e.begin() + m_fieldCount, [](const std::string& s) { return s.empty(); });
}

bool EntryStore::entryFull(const Entry& e) const {
    return std::none_of(e.begin(), e.begin() + m_fieldCount, [](const std::string& s) { return s.empty(); });
}

bool EntryStore::LastRowConsistent() const {
    if (m_entries.empty())
        return true;
    return entryEmpty(m_entries.back()) || entryFull(m_entries.back());
}

bool EntryStore::AddEntry(Dialogs& dialogs) {
    if (EntryCount() < kMaxEntries && LastRowConsistent()) {
        if (!m_entries.empty() && entryEmpty(m_entries.back())) {
            dialogs.attention(QString::fromUtf8(kPreviousRowIncomplete));
            return false;
        }
        m_entries.push_back({});
        return true;
    }
    if (!LastRowConsistent()) {
        dialogs.attention(
            QStringLiteral("Данные заполнены частично, либо очистите поля в последней строке, либо "
                           "заполните строку полностью!"));
        return false;
    }
    return false; // full: nothing is added
}

void EntryStore::AddStoredEntry(const Entry& entry) {
    if (m_entries.empty() || !entryEmpty(m_entries.back()))
        m_entries.push_back({});
    Entry& last = m_entries.back();
    std::copy(entry.begin(), entry.begin() + m_fieldCount, last.begin());
}

void EntryStore::RemoveEntry(const std::string& f1, const std::string& f2, const std::string& f3) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e[0] == f1 && e[1] == f2 && e[2] == f3; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void EntryStore::setEntries(std::vector<Entry> entries) {
    if (entries.empty())
        entries.resize(1);
    if (m_fieldCount < 4) {
        for (auto& e : entries)
            e[3].clear();
    }
    m_entries = std::move(entries);
}

// ---------------------------------------------------------------------------------------
// Property lists

PropertyList::PropertyList(Mode mode) : m_mode(mode), m_rows(1) {
    for (size_t i = 0; i < kinds().size(); ++i)
        m_stores.emplace_back(fieldCount());
}

void PropertyList::SetMode(Mode mode) {
    if (mode == m_mode)
        return;
    *this = PropertyList(mode);
}

const std::vector<std::string>& PropertyList::kindsOf(Mode mode) {
    static const std::vector<std::string> realEstate =
        litList({"Земельный участок", "Жилой дом", "Квартира", "Дача", "Гараж", "Иное недвижимое имущество"});
    static const std::vector<std::string> vehicles =
        litList({"Автомобиль легковой", "Автомобиль грузовой", "Автоприцеп", "Мототранспортное средство",
                 "Сельскохозяйственная техника", "Водный транспорт", "Воздушный транспорт",
                 "Иное транспортное средство"});
    return mode == Mode::RealEstate ? realEstate : vehicles;
}

const std::vector<std::string>& PropertyList::kinds() const {
    return kindsOf(m_mode);
}

int PropertyList::GetIndex(const std::string& kind) const {
    const auto& k = kinds();
    auto it = std::find(k.begin(), k.end(), kind);
    return it == k.end() ? 0 : static_cast<int>(it - k.begin());
}

bool PropertyList::Add(int kindIndex, const std::string& name, const std::string& ownership,
                       const std::string& address, const std::string& area, Dialogs& dialogs) {
    const bool realEstate = m_mode == Mode::RealEstate;
    // EntryFieldsFilled
    if (name.empty() || ownership.empty() || address.empty() || (realEstate && area.empty())) {
        dialogs.error(QStringLiteral("Заполните пожалуйста все поля формы."));
        return false;
    }
    kindIndex = std::clamp(kindIndex, 0, storeCount() - 1);
    const EntryStore::Entry fields{name, ownership, address, realEstate ? area : std::string()};
    if (!StoreEntry(kindIndex, fields, dialogs))
        return false;
    appendVisibleRow(kindIndex, fields);
    return true;
}

bool PropertyList::SetData(const std::string& kind, const std::string& name, const std::string& ownership,
                           const std::string& address, const std::string& area, Dialogs& dialogs) {
    return Add(GetIndex(kind), name, ownership, address, area, dialogs);
}

// Files the entry into the store of its kind. A store that cannot take another entry (its
// last entry is partly filled or blank, or it holds 99 entries) refuses the entry, so that
// no entry already stored is overwritten.
bool PropertyList::StoreEntry(int kindIndex, const EntryStore::Entry& fields, Dialogs& dialogs) {
    EntryStore& s = store(kindIndex);
    const bool reuseBlank = s.EntryCount() == 1 && s.GetField(1, 1).empty();
    if (!reuseBlank) {
        if (s.EntryCount() >= EntryStore::kMaxEntries) {
            dialogs.attention(QStringLiteral("Для вида \"%1\" можно указать не более %2 записей.")
                                  .arg(cp1251::decode(kinds()[static_cast<size_t>(kindIndex)]))
                                  .arg(EntryStore::kMaxEntries));
            return false;
        }
        if (!s.AddEntry(dialogs))
            return false;
    }
    const int last = s.EntryCount();
    for (int f = 1; f <= s.fieldCount(); ++f)
        s.SetField(last, f, fields[static_cast<size_t>(f - 1)]);
    return true;
}

void PropertyList::AddStoredEntry(int kindIndex, const EntryStore::Entry& fields) {
    kindIndex = std::clamp(kindIndex, 0, storeCount() - 1);
    EntryStore::Entry entry = fields;
    if (m_mode != Mode::RealEstate)
        entry[3].clear();
    store(kindIndex).AddStoredEntry(entry);
    appendVisibleRow(kindIndex, entry);
}

void PropertyList::appendVisibleRow(int kindIndex, const EntryStore::Entry& fields) {
    if (m_rows.empty() || !m_rows.back()[0].empty())
        m_rows.push_back({});
    Row& row = m_rows.back();
    row[0] = kinds()[static_cast<size_t>(kindIndex)];
    row[1] = fields[0];
    row[2] = fields[1];
    row[3] = fields[2];
    if (m_mode == Mode::RealEstate) {
        row[4] = fields[3];
        if (row[4].find(',') == std::string::npos && row[4].find('.') == std::string::npos)
            row[4] += ",00";
    }
}

void PropertyList::DeleteRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    Row& r = m_rows[static_cast<size_t>(row)];
    const auto& k = kinds();
    const bool hasKind = std::find(k.begin(), k.end(), r[0]) != k.end();
    if (m_rows.size() > 1) {
        if (hasKind)
            store(GetIndex(r[0])).RemoveEntry(r[1], r[2], r[3]);
        m_rows.erase(m_rows.begin() + row);
        return;
    }
    if (hasKind) {
        EntryStore& s = store(GetIndex(r[0]));
        for (int f = 1; f <= 4; ++f)
            s.SetField(1, f, {});
    }
    r = Row{};
}

std::optional<PropertyList::EntryFields> PropertyList::RowForEditing(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[static_cast<size_t>(row)][0].empty())
        return std::nullopt;
    const Row& r = m_rows[static_cast<size_t>(row)];
    return EntryFields{GetIndex(r[0]), r[1], r[2], r[3], m_mode == Mode::RealEstate ? r[4] : std::string()};
}

void PropertyList::setStores(const std::vector<std::vector<EntryStore::Entry>>& stores) {
    m_rows.assign(1, Row{});
    for (int k = 0; k < storeCount(); ++k) {
        const auto& given = k < static_cast<int>(stores.size()) ? stores[static_cast<size_t>(k)]
                                                                : std::vector<EntryStore::Entry>{};
        store(k).setEntries(given);
        for (const auto& e : store(k).entries()) {
            if (!e[0].empty())
                appendVisibleRow(k, e);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Section tables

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
    m_rows.front()[0] = "1";
}

void SectionTable::SetEditMasks(const std::array<std::string, 5>& masks) {
    m_masks = masks;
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
}

void SectionTable::appendRow(const std::string& number) {
    m_rows.push_back(Row{number, "", "", "", "", ""});
    if (m_bankCodes.size() < m_rows.size())
        m_bankCodes.resize(m_rows.size());
}

void SectionTable::DeleteRow(int row) {
    if (row < 1 || row > DataRowCount())
        return;
    if (DataRowCount() == 1) {
        for (size_t c = 1; c < 6; ++c)
            m_rows[0][c].clear();
        if (!m_bankCodes.empty())
            m_bankCodes[0].clear();
        return;
    }
    m_rows.erase(m_rows.begin() + (row - 1));
    if (row - 1 < static_cast<int>(m_bankCodes.size()))
        m_bankCodes.erase(m_bankCodes.begin() + (row - 1));
    for (size_t r = 0; r < m_rows.size(); ++r)
        m_rows[r][0] = std::to_string(r + 1);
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
}

void SectionTable::setRows(const std::vector<std::array<std::string, 5>>& rows) {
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
}

QDate ParseDateText(const std::string& text) {
    const QString t = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const int day = t.mid(0, 2).toInt();
    const int month = t.mid(3, 2).toInt();
    const int year = t.mid(6, 4).toInt();
    return QDate(year, month, day);
}

// ---------------------------------------------------------------------------------------
// The declaration and its derived values

Declaration::Declaration()
    : tables{SectionTable(TableSection::S3), SectionTable(TableSection::S41), SectionTable(TableSection::S42),
             SectionTable(TableSection::S51), SectionTable(TableSection::S52)} {}

std::array<int, 4> VariantsOf(PostType type) {
    switch (type) {
    case PostType::Government:
        return {3, 4, 7, 8};
    case PostType::StateOffice:
        return {9, 10, 11, 12};
    case PostType::FederalCivilServant:
        return {1, 2, 5, 6};
    case PostType::InstitutionHead:
        return {13, 14, 15, 16};
    case PostType::StateCorporation:
        return {17, 18, 19, 20};
    case PostType::GovernmentTasks:
        return {21, 22, 23, 24};
    case PostType::Judge:
        return {25, 26, 27, 28};
    case PostType::BankOfRussia:
        return {29, 30, 31, 32};
    case PostType::None:
        break;
    }
    return {0, 0, 0, 0};
}

PostType PostTypeOfVariant(int v) {
    for (int t = 0; t < kPostTypeCount; ++t) {
        const auto variants = VariantsOf(static_cast<PostType>(t));
        if (std::find(variants.begin(), variants.end(), v) != variants.end())
            return static_cast<PostType>(t);
    }
    return PostType::None;
}

bool IsHolderVariant(int v) {
    const PostType t = PostTypeOfVariant(v);
    if (t == PostType::None)
        return false;
    const auto variants = VariantsOf(t);
    return v == variants[2] || v == variants[3];
}

int Declaration::FormVariant() const {
    const auto variants = VariantsOf(person.postType);
    return variants[static_cast<size_t>((person.holder ? 2 : 0) + (person.aboutRelative ? 1 : 0))];
}

std::string Declaration::PositionTitle() const {
    // Every section text of a save or a print carries it: converted once.
    static const std::string government = lit("Член правительства Российской Федерации");
    static const std::string stateOffice = lit("Государственная должность Российской Федерации");
    static const std::string civilServant = lit("Федеральный государственный гражданский служащий");
    switch (person.postType) {
    case PostType::Government:
        return government;
    case PostType::StateOffice:
        return stateOffice;
    default:
        return civilServant;
    }
}

std::string Declaration::ReportingYear() const {
    const QString date =
        QString::fromLatin1(person.fillDate.data(), static_cast<qsizetype>(person.fillDate.size()));
    const int month = date.mid(3, 2).toInt(); // not a number counts as 0
    if (month > 8)
        return date.mid(8, 2).toStdString();
    const QString year = QString::number(date.mid(8, 2).toInt() - 1);
    return (year.size() == 1 ? QStringLiteral("0") + year : year).toStdString();
}
