/*
 * Turns register entries into the public table and renders it as HTML, CSV or a workbook.
 * BuildPublication parses the texts of each entry, groups the entries by servant key and sorts
 * servants and family members. The three writers share linesOf, which flattens the result into
 * table lines, so a change of layout there reaches all formats. Those lines point into the
 * Publication, which must stay alive and unchanged while they are in use. WritePublication picks
 * the writer by suffix and writes to the target only once all bytes are ready, so a failed
 * rendering leaves that file alone.
 */
#include "register/Publication.h"

#include "model/Cp1251.h"
#include "model/Numbers.h"
#include "model/SystemErrors.h"
#include "print/SectionCells.h"
#include "resources/EmbeddedResources.h"
#include "storage/AtomicFile.h"

#include <QCollator>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <xlsxwriter.h>

namespace {

// Lower case, ё as е, every run of characters but letters, digits and "-" one blank, a blank
// at both ends: whole words are then found as " word ".
QString normalised(const QString& text) {
    // The leading blank makes the endsWith test below hold from the start, so leading punctuation
    // adds nothing. "г. Сеул, Корея" becomes " г сеул корея "; text without letters, digits or
    // hyphens becomes one blank.
    QString out = QStringLiteral(" ");
    for (QChar c : text.toCaseFolded()) {
        if (c == QChar(0x451))
            c = QChar(0x435);
        if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            out += c;
        else if (!out.endsWith(QLatin1Char(' ')))
            out += QLatin1Char(' ');
    }
    if (!out.endsWith(QLatin1Char(' ')))
        out += QLatin1Char(' ');
    return out;
}

const QString kRussia = QStringLiteral("Россия");

} // namespace

// The first part of a line is the published name and is also entered as a search name itself, so a
// line "Корея;Южная Корея" gives two entries that both answer "Корея".
CountryNames CountryNames::fromText(const QByteArray& utf8) {
    CountryNames names;
    for (const QString& line : QString::fromUtf8(utf8).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = trimmed.split(QLatin1Char(';'));
        const QString country = parts.front().trimmed();
        for (const QString& part : parts) {
            const QString words = normalised(part);
            // A part such as the empty one after a closing ";" normalises to a single blank, which
            // occurs at place 0 of every normalised text. Kept in the table, it would be found in
            // each search of countryOf.
            if (words.trimmed().isEmpty())
                continue;
            names.m_names.push_back({words, country});
        }
    }
    // Of names that begin at the same place the longest wins ("Южная Корея" over "Корея").
    std::stable_sort(names.m_names.begin(), names.m_names.end(),
                     [](const Name& a, const Name& b) { return a.words.size() > b.words.size(); });
    return names;
}

// Built at the first call and shared afterwards. If the resource can't be opened the table is
// empty, and countryOf then answers "Россия" for every location.
const CountryNames& CountryNames::builtIn() {
    static const CountryNames names = [] {
        ensureEmbeddedResources();
        QFile file(QStringLiteral(":/COUNTRIES"));
        return fromText(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return names;
}

QString CountryNames::countryOf(const QString& location) const {
    const QString text = normalised(location);
    qsizetype best = -1;
    QString country = kRussia;
    for (const Name& name : m_names) {
        const qsizetype at = text.indexOf(name.words);
        // The strict comparison keeps the first name found at a place, and the longest-first order
        // of m_names makes that the longest. In " сеул южная корея " the name " южная корея " is
        // found at 5 and " корея " at 11, so the earlier one gives the country.
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            country = name.country;
        }
    }
    return country;
}

QString PublishedPerson::label() const {
    switch (role) {
    case Role::Servant:
        return name;
    case Role::Spouse:
        return QStringLiteral("Супруга (супруг)");
    case Role::Child:
        return QStringLiteral("Несовершеннолетний ребенок");
    case Role::Relative:
        break;
    }
    return QStringLiteral("Член семьи");
}

namespace {

// Matches word stems in the normalised relation: the blank in front ties a stem to the beginning
// of a word, and the ending stays open. "Дочь" becomes " дочь " and holds " доч", hence Child;
// "мать" matches no stem and ends as Relative. The spouse test runs first and wins when both would
// match.
PublishedPerson::Role roleOf(const EntryFacts& f) {
    if (!f.aboutRelative)
        return PublishedPerson::Role::Servant;
    const QString r = normalised(f.relation);
    if (r.startsWith(QStringLiteral(" супруг")) || r.contains(QStringLiteral(" жен")) ||
        r.contains(QStringLiteral(" муж")))
        return PublishedPerson::Role::Spouse;
    if (r.contains(QStringLiteral("несовершеннолетн")) || r.contains(QStringLiteral(" доч")) ||
        r.contains(QStringLiteral(" сын")) || r.contains(QStringLiteral(" ребен")))
        return PublishedPerson::Role::Child;
    return PublishedPerson::Role::Relative;
}

QString text(const std::string& bytes) {
    return cp1251::decode(bytes).trimmed();
}

// Blank parts are left out, so a missing patronymic leaves no double or trailing blank.
// BuildPublication also calls this on a relative's entry to name the servant.
QString fullName(const EntryFacts& f) {
    QStringList parts;
    for (const QString& p : {f.surname, f.firstName, f.patronymic}) {
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    }
    return parts.join(QLatin1Char(' '));
}

// Copies only what the table shows. A relative's names are not copied, since label gives a fixed
// caption by role, and locations are passed through countryOf and dropped.
PublishedPerson personOf(const RegisterEntry& e, const Declaration& d, const CountryNames& countries) {
    PublishedPerson p;
    p.role = roleOf(e.facts);
    if (p.role == PublishedPerson::Role::Servant) {
        p.name = fullName(e.facts);
        p.post = e.facts.workPlace.trimmed();
    }
    // One total serves two forms: the grouped text for HTML and CSV, the number for the workbook
    // cell. A total that ReadDecimal can't read counts as 0 in the number only.
    const std::string total = TotalIncome(d);
    p.income = cp1251::decode(GroupedAmount(total));
    p.incomeValue = ReadDecimal(total).value_or(0);
    // The store's index also picks the kind, so the two lists must run in the same order; at()
    // throws if there are more stores than kinds.
    const auto& estateKinds = PropertyList::kindsOf(PropertyList::Mode::RealEstate);
    for (int k = 0; k < d.realEstate.storeCount(); ++k) {
        for (const EntryStore::Entry& entry : d.realEstate.store(k).entries()) {
            if (entry[0].empty())
                continue;
            p.owned.push_back({text(estateKinds.at(static_cast<size_t>(k))), text(entry[3]),
                               countries.countryOf(cp1251::decode(entry[2]))});
        }
    }
    for (const SectionTable::Row& row : d.table(TableSection::S51).rows()) {
        if (row[1].empty())
            continue;
        p.used.push_back({text(row[1]), text(row[5]), countries.countryOf(cp1251::decode(row[4]))});
    }
    const auto& vehicleKinds = PropertyList::kindsOf(PropertyList::Mode::Vehicles);
    for (int k = 0; k < d.vehicles.storeCount(); ++k) {
        for (const EntryStore::Entry& entry : d.vehicles.store(k).entries()) {
            if (entry[0].empty())
                continue;
            p.vehicles.push_back({text(vehicleKinds.at(static_cast<size_t>(k))), text(entry[0])});
        }
    }
    return p;
}

// The order of the enumerators is the order of persons in the table: Servant 0, Spouse 1, Child 2,
// Relative 3. Reordering Role reorders the publication.
int rank(PublishedPerson::Role role) {
    return static_cast<int>(role);
}

} // namespace

// Works in three steps: collect the members per servant key, derive the period from the years met,
// then sort and move the persons out. No servant leaves here with an empty list: a key exists only
// with at least one member, which linesOf relies on.
Publication BuildPublication(const std::vector<RegisterEntry>& entries, const CountryNames& countries) {
    struct Member {
        const RegisterEntry* entry;
        PublishedPerson person;
        QDate birth;
    };
    struct Servant {
        QString name, post;
        bool ownDeclaration = false;
        std::vector<Member> members;
    };
    std::map<QString, Servant> servants;
    std::vector<QString> order;
    std::map<QString, int> years;
    for (const RegisterEntry& e : entries) {
        Declaration d;
        // An entry whose texts don't parse is left out without a message and doesn't count for the
        // year either.
        if (!DeclarationOfTexts(e.texts, d, nullptr))
            continue;
        ++years[QString::fromLatin1(d.ReportingYear().c_str())];
        const QString key = e.facts.servantKey();
        auto [it, added] = servants.try_emplace(key);
        if (added)
            order.push_back(key);
        Servant& s = it->second;
        // A birth date that doesn't match the pattern gives a null QDate, which sorts before the
        // valid ones.
        Member m{&e, personOf(e, d, countries),
                 QDate::fromString(e.facts.relBirthDate, QStringLiteral("dd.MM.yyyy"))};
        if (m.person.role == PublishedPerson::Role::Servant)
            s.ownDeclaration = true;
        // A relative's entry supplies name and post only until a name is found; the servant's own
        // entry overwrites them whenever it comes.
        if (s.name.isEmpty() || m.person.role == PublishedPerson::Role::Servant) {
            s.name = fullName(e.facts);
            s.post = e.facts.workPlace.trimmed();
        }
        s.members.push_back(std::move(m));
    }

    Publication out;
    // A period is stated only for a single common year: "25" alone gives 2000 + 25 = 2025, while
    // "24" beside "25" leaves it empty, as does a year that is no number.
    if (years.size() == 1) {
        bool ok = false;
        const int yy = years.begin()->first.toInt(&ok);
        if (ok)
            out.period = QStringLiteral("за период с 1 января %1 г. по 31 декабря %1 г.").arg(2000 + yy);
    }
    // Compares by Russian rules; by code points ё (U+0451) would come after я (U+044F).
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    std::sort(order.begin(), order.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(servants.at(a).name, servants.at(b).name);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& key : order) {
        Servant& s = servants.at(key);
        // By role, children then by birth date, the eldest first, and the rest by entry id.
        // Children born on the same day also fall back to the id.
        std::stable_sort(s.members.begin(), s.members.end(), [](const Member& a, const Member& b) {
            if (rank(a.person.role) != rank(b.person.role))
                return rank(a.person.role) < rank(b.person.role);
            if (a.person.role == PublishedPerson::Role::Child && a.birth != b.birth)
                return a.birth < b.birth;
            return a.entry->id < b.entry->id;
        });
        PublishedServant published;
        // A servant known only from relatives' declarations still heads the group. declared =
        // false makes linesOf and incomeOf leave the cells blank, since "нет" would state that
        // there is no property.
        if (!s.ownDeclaration) {
            PublishedPerson servant;
            servant.name = s.name;
            servant.post = s.post;
            servant.declared = false;
            published.persons.push_back(servant);
        }
        for (Member& m : s.members)
            published.persons.push_back(std::move(m.person));
        out.servants.push_back(std::move(published));
    }
    return out;
}

std::optional<PublicationFormat> PublicationFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return PublicationFormat::Html;
    if (suffix == QLatin1String("xlsx"))
        return PublicationFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return PublicationFormat::Csv;
    return std::nullopt;
}

namespace {

const char* const kTitle = "Сведения о доходах, об имуществе и обязательствах имущественного характера";
const char* const kColumns[] = {"№ п/п",
                                "Фамилия, имя, отчество",
                                "Должность",
                                "Декларированный годовой доход (руб.)",
                                "Вид объектов недвижимости",
                                "Площадь (кв. м)",
                                "Страна расположения",
                                "Вид объектов недвижимости",
                                "Площадь (кв. м)",
                                "Страна расположения",
                                "Вид",
                                "Марка"};
constexpr int kColumnCount = 12;
// The groups over the columns 4 to 11 in the header's first line.
struct HeaderGroup {
    int from, count;
    const char* caption;
};
// Without a gap and in column order: the HTML header places them by colspan alone, so 3 + 3 + 2
// must fill the eight columns after the fourth.
const HeaderGroup kGroups[] = {
    {4, 3, "Объекты недвижимости, принадлежащие на праве собственности"},
    {7, 3, "Объекты недвижимости, находящиеся в пользовании"},
    {10, 2, "Транспортные средства, принадлежащие на праве собственности"},
};
const char* const kNone = "нет";

// One line of the table: a person takes as many lines as the longest of its lists.
struct Line {
    int servant = 0; // from 1
    const PublishedPerson* person = nullptr;
    bool servantFirst = false, personFirst = false;
    // servantLines is filled on the servant's first line only, personLines on each line of the
    // person.
    int servantLines = 0, personLines = 0;
    // Places 0 to 2 are the owned estate, 3 to 5 the estate in use, 6 and 7 the vehicle.
    std::array<QString, 8> items; // columns 4 to 11
};

// Each servant must have at least one person, as the servant's first line is marked by index
// afterwards. The lines keep pointers to the persons, so p has to outlive the result.
std::vector<Line> linesOf(const Publication& p) {
    std::vector<Line> lines;
    int number = 0;
    for (const PublishedServant& s : p.servants) {
        ++number;
        const size_t servantStart = lines.size();
        for (const PublishedPerson& person : s.persons) {
            // The lists run side by side: 2 owned, 0 used and 3 vehicles give 3 lines. The 1 keeps
            // a line for a person without any property.
            const size_t n = std::max<size_t>({1, person.owned.size(), person.used.size(), person.vehicles.size()});
            for (size_t i = 0; i < n; ++i) {
                Line line;
                line.servant = number;
                line.person = &person;
                line.personFirst = i == 0;
                line.personLines = static_cast<int>(n);
                // Fills three items from place at on. Past the end of the list they stay empty,
                // except that the first line says "нет" when the person declared nothing of the
                // kind.
                auto estate = [&](const std::vector<PublishedEstate>& list, int at) {
                    if (i < list.size()) {
                        line.items[at] = list[i].kind;
                        line.items[at + 1] = list[i].area;
                        line.items[at + 2] = list[i].country;
                    } else if (i == 0 && person.declared) {
                        line.items[at] = QString::fromUtf8(kNone);
                    }
                };
                estate(person.owned, 0);
                estate(person.used, 3);
                if (i < person.vehicles.size()) {
                    line.items[6] = person.vehicles[i].kind;
                    line.items[7] = person.vehicles[i].make;
                } else if (i == 0 && person.declared) {
                    line.items[6] = QString::fromUtf8(kNone);
                }
                lines.push_back(line);
            }
        }
        lines[servantStart].servantFirst = true;
        lines[servantStart].servantLines = static_cast<int>(lines.size() - servantStart);
    }
    return lines;
}

QString incomeOf(const PublishedPerson& person) {
    return person.declared ? person.income : QString();
}

QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

} // namespace

QByteArray PublicationHtml(const Publication& p) {
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
        "<style>\nbody { font-family: \"Liberation Serif\", \"Times New Roman\", serif; margin: 2em; }\n"
        "h1 { font-size: 1.3em; text-align: center; }\np.period { text-align: center; }\n"
        "table { border-collapse: collapse; width: 100%; margin-bottom: 2em; }\n"
        "th, td { border: 1px solid #000; padding: 0.2em 0.4em; vertical-align: top; }\n"
        "th { font-weight: bold; text-align: center; }\ntd.number { text-align: right; white-space: nowrap; }\n"
        "</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                       .arg(esc(QString::fromUtf8(kTitle)));
    if (!p.period.isEmpty())
        html += QStringLiteral("<p class=\"period\">%1</p>\n").arg(esc(p.period));
    QString header = QStringLiteral("<thead>\n<tr>");
    for (int c = 0; c < 4; ++c)
        header += QStringLiteral("<th rowspan=\"2\">%1</th>").arg(esc(QString::fromUtf8(kColumns[c])));
    for (const HeaderGroup& g : kGroups)
        header += QStringLiteral("<th colspan=\"%1\">%2</th>").arg(g.count).arg(esc(QString::fromUtf8(g.caption)));
    header += QStringLiteral("</tr>\n<tr>");
    for (int c = 4; c < kColumnCount; ++c)
        header += QStringLiteral("<th>%1</th>").arg(esc(QString::fromUtf8(kColumns[c])));
    header += QStringLiteral("</tr>\n</thead>\n");

    const std::vector<Line> lines = linesOf(p);
    for (const Line& line : lines) {
        if (line.servantFirst)
            html += QStringLiteral("<table>\n") + header + QStringLiteral("<tbody>\n");
        html += QStringLiteral("<tr>");
        if (line.servantFirst)
            html += QStringLiteral("<td rowspan=\"%1\">%2</td>").arg(line.servantLines).arg(line.servant);
        if (line.personFirst) {
            const QString span = QStringLiteral(" rowspan=\"%1\"").arg(line.personLines);
            // The four texts go into one arg call, which replaces all marks in a single pass;
            // chained calls would also replace a "%2" that came in with a post.
            html += QStringLiteral("<td%1>%2</td><td%1>%3</td><td%1 class=\"number\">%4</td>")
                        .arg(span, esc(line.person->label()), esc(line.person->post), esc(incomeOf(*line.person)));
        }
        for (int i = 0; i < 8; ++i) {
            const bool number = i == 1 || i == 4;
            html += (number ? QStringLiteral("<td class=\"number\">") : QStringLiteral("<td>")) + esc(line.items[i]) +
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
        // The lines are walked by reference, so &line + 1 is the next element; the test for back()
        // must come first to keep from reading past the end.
        const bool last = &line == &lines.back() || (&line + 1)->servantFirst;
        if (last)
            html += QStringLiteral("</tbody>\n</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray PublicationCsv(const Publication& p) {
    auto field = [](const QString& s) {
        // Quotes only fields that need it and doubles the quotes inside: a "b"; c becomes "a
        // ""b""; c".
        if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
            !s.contains(QLatin1Char('\r')))
            return s;
        QString quoted = s;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    };
    QStringList header;
    for (int c = 0; c < kColumnCount; ++c) {
        QString name = QString::fromUtf8(kColumns[c]);
        for (const HeaderGroup& g : kGroups) {
            if (c >= g.from && c < g.from + g.count)
                name = QString::fromUtf8(g.caption) + QStringLiteral(": ") + name;
        }
        header << field(name);
    }
    QString csv = QChar(0xFEFF) + header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const Line& line : linesOf(p)) {
        QStringList cells{QString::number(line.servant), field(line.person->label())};
        // Blank fields are still written, so that each line has 1 + 1 + 2 + 8 = 12 fields like the
        // header.
        cells << (line.personFirst ? field(line.person->post) : QString())
              << (line.personFirst ? field(incomeOf(*line.person)) : QString());
        for (const QString& item : line.items)
            cells << field(item);
        csv += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

namespace {

// libxlsxwriter's handles, closed whatever happens.
struct Workbook {
    // Null means nothing to close. PublicationXlsx has to clear it after closing the book itself,
    // as workbook_close frees the book.
    lxw_workbook* book = nullptr;
    ~Workbook() {
        if (book)
            workbook_close(book);
    }
};

// Accepts digits and commas alone: "45,5" goes to ReadDecimal, while "45,5 кв. м" or an empty text
// gives nothing and stays text in the cell.
std::optional<double> numberIn(const QString& s) {
    const std::string bytes = cp1251::fromUtf16(s);
    if (bytes.empty() || bytes.find_first_not_of("0123456789,") != std::string::npos)
        return std::nullopt;
    return ReadDecimal(bytes);
}

// The cell formats of the table.
struct XlsxFormats {
    lxw_format* title;
    lxw_format* head;
    lxw_format* cell;
    lxw_format* amount;
    lxw_format* area;
};

XlsxFormats addFormats(lxw_workbook* book) {
    XlsxFormats f{};
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_align(f.title, LXW_ALIGN_CENTER);
    format_set_text_wrap(f.title);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_text_wrap(f.head);
    format_set_border(f.head, LXW_BORDER_THIN);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    format_set_align(f.head, LXW_ALIGN_VERTICAL_CENTER);
    f.cell = workbook_add_format(book);
    format_set_text_wrap(f.cell);
    format_set_border(f.cell, LXW_BORDER_THIN);
    format_set_align(f.cell, LXW_ALIGN_VERTICAL_TOP);
    f.amount = workbook_add_format(book);
    format_set_border(f.amount, LXW_BORDER_THIN);
    format_set_align(f.amount, LXW_ALIGN_VERTICAL_TOP);
    format_set_num_format(f.amount, "#,##0.00");
    f.area = workbook_add_format(book);
    format_set_border(f.area, LXW_BORDER_THIN);
    format_set_align(f.area, LXW_ALIGN_VERTICAL_TOP);
    format_set_num_format(f.area, "0.0#");
    return f;
}

// The table's sheet as it is written; the first thing libxlsxwriter refuses is kept.
class XlsxSheet {
public:
    XlsxSheet(lxw_worksheet* sheet, const XlsxFormats& formats) : m_sheet(sheet), m_f(formats) {}

    lxw_error status() const { return m_status; }
    // The title over the table, the two header rows, the panes frozen below them; returns the
    // first row of the lines.
    int header(const Publication& p);
    void line(int row, const Line& line);

private:
    // Later errors don't replace the first. Writing goes on after an error, and PublicationXlsx
    // asks for the status once at the end.
    void check(lxw_error e) {
        if (m_status == LXW_NO_ERROR)
            m_status = e;
    }
    void merge(int row, int col, int lastRow, int lastCol, const char* text, lxw_format* format) {
        check(worksheet_merge_range(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                    static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol), text,
                                    format));
    }
    void put(int row, int col, const QString& value, lxw_format* format) {
        check(worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                     value.toUtf8().constData(), format));
    }
    void putValue(int row, int col, const QString& value, lxw_format* textFormat, lxw_format* numberFormat,
                  std::optional<double> number) {
        if (number)
            check(worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                         *number, numberFormat));
        else
            put(row, col, value, textFormat);
    }
    // A cell over several lines; a single line is no range to libxlsxwriter.
    void span(int row, int col, int lines, const QString& value, lxw_format* format,
              std::optional<double> number = std::nullopt) {
        // Merging comes first: it writes a text of its own into the range, here an empty one, and
        // putValue then overwrites the top cell, which is how a number gets into a merged cell.
        // The other way round the value would be lost. Three lines from row 4 cover rows 4 to 6.
        if (lines > 1)
            merge(row, col, row + lines - 1, col, "", format);
        putValue(row, col, value, format, format, number);
    }

    lxw_worksheet* m_sheet;
    XlsxFormats m_f;
    lxw_error m_status = LXW_NO_ERROR;
};

// Title in row 0, row 1 free, captions in rows 2 and 3, so the lines begin at row 4.
int XlsxSheet::header(const Publication& p) {
    const double widths[kColumnCount] = {6, 28, 30, 16, 22, 10, 14, 22, 10, 14, 22, 18};
    for (int c = 0; c < kColumnCount; ++c)
        worksheet_set_column(m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c],
                             nullptr);
    const QString heading = p.period.isEmpty() ? QString::fromUtf8(kTitle)
                                               : QString::fromUtf8(kTitle) + QLatin1Char(' ') + p.period;
    merge(0, 0, 0, kColumnCount - 1, heading.toUtf8().constData(), m_f.title);
    worksheet_set_row(m_sheet, 0, 36, nullptr);
    const int row = 2;
    for (int c = 0; c < 4; ++c)
        merge(row, c, row + 1, c, kColumns[c], m_f.head);
    for (const HeaderGroup& g : kGroups)
        merge(row, g.from, row, g.from + g.count - 1, g.caption, m_f.head);
    for (int c = 4; c < kColumnCount; ++c)
        put(row + 1, c, QString::fromUtf8(kColumns[c]), m_f.head);
    worksheet_set_row(m_sheet, static_cast<lxw_row_t>(row), 45, nullptr);
    worksheet_freeze_panes(m_sheet, static_cast<lxw_row_t>(row + 2), 0);
    return row + 2;
}

void XlsxSheet::line(int row, const Line& line) {
    if (line.servantFirst)
        span(row, 0, line.servantLines, QString(), m_f.cell, double(line.servant));
    if (line.personFirst) {
        span(row, 1, line.personLines, line.person->label(), m_f.cell);
        span(row, 2, line.personLines, line.person->post, m_f.cell);
        const QString income = incomeOf(*line.person);
        // The stored number is written, not the grouped text, so that the cell can be calculated
        // with. An empty income gives an empty bordered cell instead of 0.
        span(row, 3, line.personLines, income, m_f.amount,
             income.isEmpty() ? std::nullopt : std::optional<double>(line.person->incomeValue));
    }
    for (int i = 0; i < 8; ++i) {
        const bool isArea = i == 1 || i == 4;
        putValue(row, 4 + i, line.items[i], m_f.cell, m_f.area,
                 isArea ? numberIn(line.items[i]) : std::nullopt);
    }
}

} // namespace

bool PublicationXlsx(const Publication& p, QByteArray& out, QString* error) {
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // libxlsxwriter writes into a named file only: a directory of our own for it.
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("не удалось создать временный каталог"));
    const QString path = dir.filePath(QStringLiteral("publication.xlsx"));
    // Declared after dir and therefore destroyed before it, so on an early return the book is
    // closed while its directory still exists.
    Workbook wb;
    const QByteArray name = QFile::encodeName(path);
    wb.book = workbook_new(name.constData());
    if (!wb.book)
        return fail(QStringLiteral("не удалось создать книгу"));
    lxw_worksheet* const worksheet = workbook_add_worksheet(wb.book, "Сведения");
    XlsxSheet sheet(worksheet, addFormats(wb.book));
    int row = sheet.header(p);
    for (const Line& line : linesOf(p))
        sheet.line(row++, line);
    if (sheet.status() != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(sheet.status())));
    // The file is written here, so reading it back has to wait for the close and its result. The
    // handle is cleared even after an error, as the book is gone in either case.
    const lxw_error closed = workbook_close(wb.book);
    wb.book = nullptr;
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(DeviceErrorText(file));
    out = file.readAll();
    return true;
}

bool WritePublication(const Publication& p, const QString& path, QString* error) {
    const auto format = PublicationFormatOf(path);
    if (!format) {
        if (error)
            *error = QStringLiteral("Формат файла \"%1\" не известен: нужен .html, .xlsx или .csv.").arg(path);
        return false;
    }
    QByteArray bytes;
    switch (*format) {
    case PublicationFormat::Html:
        bytes = PublicationHtml(p);
        break;
    case PublicationFormat::Csv:
        bytes = PublicationCsv(p);
        break;
    case PublicationFormat::Xlsx: {
        QString reason;
        if (!PublicationXlsx(p, bytes, &reason)) {
            if (error)
                *error = QStringLiteral("Не удалось составить файл \"%1\": %2.").arg(path, reason);
            return false;
        }
        break;
    }
    }
    QString reason;
    if (WriteFileAtomically(path, bytes, &reason))
        return true;
    if (error)
        *error = QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason);
    return false;
}
