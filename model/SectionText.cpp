#include "model/SectionText.h"

#include "model/Cp1251.h"
#include "model/Declaration.h"

#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <algorithm>
#include <iterator>
#include <string_view>

const char* const kIntegrityMessage =
    "Нарушена целостность персональных данных, заполнение формы невозможно!";

const char* const kPersonTag = "PERSON";

const char* SectionName(Section s) {
    static const char* const names[kSectionCount] = {"1", "2.1", "2.2", "3", "4.1", "4.2", "5.1", "5.2"};
    return names[static_cast<int>(s)];
}

std::string GroupTag(Section s, int kind) {
    switch (s) {
    case Section::S21:
        return "21" + std::to_string(kind);
    case Section::S22:
        return "22" + std::to_string(kind);
    default:
        return SectionName(s);
    }
}

std::optional<Section> SectionOfFirstTag(const std::string& tag) {
    for (int s = 0; s < kSectionCount; ++s) {
        if (tag == GroupTag(static_cast<Section>(s)))
            return static_cast<Section>(s);
    }
    return std::nullopt;
}

namespace {

void field(std::string& out, const std::string& value) {
    out += '[';
    out += value;
    out += ']';
}

// "{" tag "}{": a group up to its fields.
void openGroup(std::string& out, const std::string& tag) {
    out += '{';
    out += tag;
    out += "}{";
}

// Keeps only characters that cannot break the bracket format.
std::string withoutBrackets(const QString& text) {
    std::string out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != '[' && u != ']' && u != '{' && u != '}')
            out += static_cast<char>(u);
    }
    return out;
}

// How a field of the person block is written and read back.
enum class PersonValue {
    Identity,      // the declarant's names, birth date, place of work: verbatim both ways, read first
    Place,         // region ", " address; read back split at the first comma, with the identity
    Own,           // another value of the declaration, verbatim both ways
    Relative,      // the relative's: written for a relative's variant only (empty otherwise), read
                   // back when the relative's surname is given
    Position,      // the position title; not read back, it follows from the variant
    Variant,       // the form variant; read back as the post type and whether a holder
    SystemVersion, // about the writing system, for the receiving office; not read back
    NetVersions,   // the same about the runtime
};

struct PersonField {
    PersonValue value;
    std::string PersonData::*member = nullptr;
};

// The person block's fields in their order.
constexpr PersonField kPersonFields[] = {
    {PersonValue::Identity, &PersonData::surname},
    {PersonValue::Identity, &PersonData::firstName},
    {PersonValue::Identity, &PersonData::patronymic},
    {PersonValue::Identity, &PersonData::birthDate},
    {PersonValue::Identity, &PersonData::workPlace},
    {PersonValue::Place},
    {PersonValue::Position},
    {PersonValue::Own, &PersonData::addressee},
    {PersonValue::Variant},
    {PersonValue::Relative, &PersonData::relSurname},
    {PersonValue::Relative, &PersonData::relFirstName},
    {PersonValue::Relative, &PersonData::relPatronymic},
    {PersonValue::Relative, &PersonData::relBirthDate},
    {PersonValue::Relative, &PersonData::relWorkPlace},
    {PersonValue::Relative, &PersonData::relation},
    {PersonValue::Own, &PersonData::fillDate},
    {PersonValue::SystemVersion},
    {PersonValue::NetVersions},
};

TableSection tableOf(Section s) {
    return static_cast<TableSection>(static_cast<int>(s) - static_cast<int>(Section::S3));
}

void propertyBody(std::string& out, const PropertyList& list, Section s) {
    for (int k = 0; k < list.storeCount(); ++k) {
        openGroup(out, GroupTag(s, k + 1));
        const EntryStore& store = list.store(k);
        bool any = false;
        for (int n = 1; n <= store.EntryCount(); ++n) {
            if (store.GetField(n, 1).empty())
                continue;
            for (int f = 1; f <= list.fieldCount(); ++f)
                field(out, store.GetField(n, f));
            any = true;
        }
        if (!any)
            out += "[]";
        out += '}';
    }
}

} // namespace

std::string SystemVersionText() {
    // The system does not change while the program runs; every section text asks.
    static const std::string text = [] {
        // Platform, kernel version: "Linux,6.1.0" style, dots and digits only after the comma.
        const QString kernel = QSysInfo::kernelVersion();
        QStringList parts;
        QString number;
        for (QChar c : kernel) {
            if (c.isDigit()) {
                number += c;
            } else {
                if (!number.isEmpty())
                    parts << number;
                number.clear();
                if (c != QLatin1Char('.'))
                    break;
            }
        }
        if (!number.isEmpty())
            parts << number;
        while (parts.size() < 3)
            parts << QStringLiteral("0");
        return withoutBrackets(QSysInfo::kernelType() + QLatin1Char(',') +
                               parts.mid(0, 3).join(QLatin1Char('.')));
    }();
    return text;
}

std::string NetVersionList() {
    // There is no .NET registry here; the receiving office gets the Qt version the program runs on.
    static const std::string text = withoutBrackets(QStringLiteral("Qt") + QString::fromLatin1(qVersion()));
    return text;
}

std::string BuildPersonBlock(const Declaration& d) {
    const PersonData& p = d.person;
    const int variant = d.FormVariant();
    const bool relative = variant % 2 == 0; // 0 counts as even, like every relative's variant
    std::string out;
    openGroup(out, kPersonTag);
    for (const PersonField& f : kPersonFields) {
        switch (f.value) {
        case PersonValue::Identity:
        case PersonValue::Own:
            field(out, p.*f.member);
            break;
        case PersonValue::Relative:
            field(out, relative ? p.*f.member : std::string());
            break;
        case PersonValue::Place:
            field(out, p.region + ", " + p.address);
            break;
        case PersonValue::Position:
            field(out, d.PositionTitle());
            break;
        case PersonValue::Variant:
            field(out, std::to_string(variant));
            break;
        case PersonValue::SystemVersion:
            field(out, SystemVersionText());
            break;
        case PersonValue::NetVersions:
            field(out, NetVersionList());
            break;
        }
    }
    out += '}';
    return out;
}

std::string BuildSectionText(const Declaration& d, Section s) {
    std::string out = BuildPersonBlock(d);
    switch (s) {
    case Section::S1: {
        openGroup(out, GroupTag(s));
        for (const auto& amount : d.income.amounts)
            field(out, amount);
        for (const auto& row : d.income.other) {
            if (row.kind.empty())
                continue;
            field(out, row.kind);
            field(out, row.amount);
        }
        out += '}';
        break;
    }
    case Section::S21:
        propertyBody(out, d.realEstate, s);
        break;
    case Section::S22:
        propertyBody(out, d.vehicles, s);
        break;
    default: {
        const SectionTable& t = d.table(tableOf(s));
        openGroup(out, GroupTag(s));
        for (int r = 1; r <= t.DataRowCount(); ++r) {
            if (t.GetCell(1, r).empty())
                continue;
            for (int c = 1; c <= 5; ++c)
                field(out, t.GetCell(c, r));
        }
        out += '}';
        break;
    }
    }
    return out;
}

std::pair<std::string, std::string> SplitPersonBlock(const std::string& text) {
    const size_t start = text.find('{' + std::string(kPersonTag) + '}');
    const size_t end = text.find("]}");
    if (start == std::string::npos || end == std::string::npos)
        return {};
    const size_t bodyStart = end + 2;
    std::string block = end + 2 > start ? text.substr(start, bodyStart - start) : std::string();
    return {block, text.substr(bodyStart)};
}

std::pair<std::string, std::string> TakeGroup(const std::string& text) {
    if (text.empty())
        return {};
    const size_t end = text.find("]}");
    if (end == std::string::npos)
        return {text.substr(0, 1), text.substr(1)};
    return {text.substr(0, end + 2), text.substr(end + 2)};
}

namespace {

ta bracketFields(std::string_view group) {
    ta fields;
    const size_t close = group.find('}');
    if (close == std::string_view::npos || close < 1)
        return fields;
    // The tag runs from the second character to the first "}".
    if (close - 1 == 0)
        return fields;
    const size_t contentStart = close + 2;
    if (contentStart + 1 > group.size())
        return fields;
    const std::string_view content = group.substr(contentStart, group.size() - 1 - contentStart);
    bool inside = false;
    size_t valueStart = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '[') {
            // Outside it opens a field; inside it starts the value afresh.
            inside = true;
            valueStart = i + 1;
        } else if (inside && c == ']') {
            fields.emplace_back(content.substr(valueStart, i - valueStart));
            inside = false;
        }
    }
    return fields;
}

// The groups of a body one after the other, as TakeGroup would take them off, found in one
// pass. Once no "]}" is left, TakeGroup would take the rest off a character at a time; such a
// group holds no field, so the walk ends there.
template <typename Visit> void forEachGroup(std::string_view body, Visit visit) {
    size_t pos = 0;
    while (pos < body.size()) {
        const size_t end = body.find("]}", pos);
        if (end == std::string_view::npos)
            return;
        visit(body.substr(pos, end + 2 - pos));
        pos = end + 2;
    }
}

} // namespace

ta SplitBracketFields(const std::string& group) {
    return bracketFields(group);
}

namespace {

bool isTrimmed(unsigned char c) {
    return c <= ' ';
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isTrimmed(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && isTrimmed(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// A decimal integer as the format writes it (an optional sign is accepted on reading).
bool parseInteger(const std::string& s, int& value) {
    bool ok = false;
    value = QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())).trimmed().toInt(&ok, 10);
    return ok;
}

// Loaded entries and rows are stored as they are: the frames' add checks guard what is
// typed, and a file the program wrote itself (a date corrected after the next row was added,
// a row with one empty cell) must come back whole.
void fillProperty(PropertyList& list, std::string_view body) {
    const size_t perEntry = static_cast<size_t>(list.fieldCount());
    int k = 0;
    forEachGroup(body, [&](std::string_view group) {
        const ta fields = bracketFields(group);
        for (size_t j = 0; j + perEntry <= fields.size(); j += perEntry) {
            EntryStore::Entry entry;
            std::copy(fields.begin() + static_cast<std::ptrdiff_t>(j),
                      fields.begin() + static_cast<std::ptrdiff_t>(j + perEntry), entry.begin());
            list.AddStoredEntry(std::min(k, list.storeCount() - 1), entry);
        }
        ++k;
    });
}

void fillTable(SectionTable& table, std::string_view body) {
    const size_t end = body.find("]}");
    if (end == std::string_view::npos)
        return; // the first group is a single character: no field
    const ta fields = bracketFields(body.substr(0, end + 2));
    for (size_t j = 0; j + 5 <= fields.size(); j += 5) {
        std::array<std::string, 5> cells;
        std::copy(fields.begin() + static_cast<std::ptrdiff_t>(j),
                  fields.begin() + static_cast<std::ptrdiff_t>(j + 5), cells.begin());
        table.AddStoredRow(cells);
    }
}

} // namespace

FillResult FillFromSectionTexts(Declaration& d, const std::array<std::string, kSectionCount>& texts,
                                Dialogs& dialogs) {
    std::array<std::string, kSectionCount> bodies;
    std::string person;
    for (int s = 0; s < kSectionCount; ++s) {
        auto [block, body] = SplitPersonBlock(texts[static_cast<size_t>(s)]);
        if (s == 0)
            person = block;
        else if (block != person)
            return FillResult::PersonBlocksDiffer;
        bodies[static_cast<size_t>(s)] = std::move(body);
    }

    const ta pf = SplitBracketFields(person);
    if (pf.size() != std::size(kPersonFields)) {
        dialogs.error(QString::fromUtf8(kIntegrityMessage));
        return FillResult::IntegrityBroken;
    }

    // The identity first: a bad variant stops the fill after it.
    PersonData& p = d.person;
    std::string variantText;
    bool relativeGiven = false;
    for (size_t i = 0; i < pf.size(); ++i) {
        const PersonField& f = kPersonFields[i];
        if (f.value == PersonValue::Identity) {
            p.*f.member = pf[i];
        } else if (f.value == PersonValue::Place) {
            const size_t comma = pf[i].find(',');
            if (comma == std::string::npos) {
                p.region = pf[i];
                p.address.clear();
            } else {
                p.region = pf[i].substr(0, comma);
                p.address = trimmed(pf[i].substr(comma + 1));
            }
        } else if (f.value == PersonValue::Variant) {
            variantText = pf[i];
        } else if (f.member == &PersonData::relSurname) {
            relativeGiven = !pf[i].empty();
        }
    }
    int variant = 0;
    if (!parseInteger(variantText, variant)) {
        dialogs.error(QStringLiteral("\"%1\" не является целым числом.").arg(cp1251::decode(variantText)));
        return FillResult::BadVariant;
    }
    p.postType = PostTypeOfVariant(variant);
    p.holder = IsHolderVariant(variant);
    if (relativeGiven)
        p.aboutRelative = true;
    for (size_t i = 0; i < pf.size(); ++i) {
        const PersonField& f = kPersonFields[i];
        if (f.value == PersonValue::Own || (f.value == PersonValue::Relative && relativeGiven))
            p.*f.member = pf[i];
    }

    // Section 1
    const ta income = SplitBracketFields(bodies[0]);
    if (income.size() >= 6) {
        for (size_t i = 0; i < 6; ++i)
            d.income.amounts[i] = income[i];
    }
    for (size_t i = 6; i + 1 < income.size(); i += 2)
        d.income.AddStoredRow(income[i], income[i + 1]);

    fillProperty(d.realEstate, bodies[1]);
    fillProperty(d.vehicles, bodies[2]);
    for (int t = 0; t < kTableCount; ++t)
        fillTable(d.tables[static_cast<size_t>(t)], bodies[static_cast<size_t>(3 + t)]);
    return FillResult::Filled;
}
