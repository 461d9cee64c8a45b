#include "print/TitlePage.h"

#include "model/Cp1251.h"
#include "print/PrintUnit.h"

#include <string>

using cp1251::lit;

namespace {

const std::string& face() {
    return kTimesNewRoman;
}

bool isEmptyDate(const std::string& date) {
    return date.empty() || date == kEmptyDate;
}

// The relative's "surname name patronymic[, birth date]".
std::string RelativeNameLine(const PersonData& p) {
    std::string line = p.relSurname + ' ' + p.relFirstName;
    if (!p.relPatronymic.empty())
        line += ' ' + p.relPatronymic;
    if (!isEmptyDate(p.relBirthDate))
        line += ", " + p.relBirthDate;
    return line;
}

// The values the statement texts are filled in with.
struct Fields {
    std::string yy;
    std::string relation;
    std::string relativeName;
    std::string relativeWork;
};

// Fills {yy}, {rel}, {N} and {P} into a table text (already code page 1251). The values are
// not scanned again, so a typed value that looks like a field stays as typed.
std::string FillIn(const std::string& text, const Fields& fields) {
    static const std::pair<const char*, std::string Fields::*> names[] = {
        {"{yy}", &Fields::yy},
        {"{rel}", &Fields::relation},
        {"{N}", &Fields::relativeName},
        {"{P}", &Fields::relativeWork},
    };
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool filled = false;
        if (text[i] == '{') {
            for (const auto& [name, member] : names) {
                const std::string_view key(name);
                if (text.compare(i, key.size(), key) == 0) {
                    out += fields.*member;
                    i += key.size();
                    filled = true;
                    break;
                }
            }
        }
        if (!filled)
            out += text[i++];
    }
    return out;
}

void DrawItem(PageSurface& surface, const title::Item& item, int top, const Fields& fields) {
    using K = title::Item::Kind;
    if (item.kind == K::Rule) {
        DrawLine(surface, item.left, top, item.right, top);
        return;
    }
    std::string text = FillIn(lit(item.text), fields);
    if (item.kind == K::TextBreak)
        for (char& c : text)
            if (c == ';')
                c = '\n';
    PrintText(surface, face(), item.size, text, item.left, top, item.right, 0, item.format, item.weight,
              item.pointMode, item.shrink, false);
}

// The line grid of the page: the upper part counts lines of L twips from the top margin, the
// lower part from D, which moves as the person block and the place of work take more or fewer
// lines.
struct TitleLines {
    int L = 0;
    int D = 0;
    int upper(int n) const { return n * L - 567; }
    int lower(int k) const { return k * L + D; }
};

bool inRange(int v, int from, int to) {
    return v >= from && v <= to;
}

// 1. The decree the form was approved by; its first line gives the line unit L, returned.
int PrintDecree(PageSurface& surface, const PersonData& p, int v) {
    TitleLines lines; // L is not known before the first line
    if (!(v < 13 || inRange(v, 17, 24) || inRange(v, 29, 32)))
        return PrintText(surface, face(), 12, " ", 567, lines.upper(0), 10764, 0, 2, 0, false, true, false);
    lines.L = PrintText(surface, face(), 12, lit("Утверждена Указом"), 567, lines.upper(0), 10764, 0, 2, 0,
                        false, true, false);
    PrintText(surface, face(), 12, lit("Президента Российской Федерации"), 567, lines.upper(1), 10804, 0, 2,
              0, false, true, false);
    const bool decree559 =
        p.postType == PostType::FederalCivilServant || inRange(v, 17, 24) || inRange(v, 29, 32);
    PrintText(surface, face(), 12, lit(decree559 ? "от 18 мая 2009 г. № 559" : "от 18 мая 2009 г. № 558"),
              567, lines.upper(2), 10804, 0, 2, 0, false, true, false);
    return lines.L;
}

// 2. The addressee.
void PrintAddressee(PageSurface& surface, const PersonData& p, int v, const TitleLines& lines) {
    if (v == 15)
        return;
    if (p.postType == PostType::Government) {
        PrintText(surface, face(), 12, lit("В Федеральную налоговую службу"), 567, lines.upper(4), 10804, 0,
                  2, 0, false, true, false);
        return;
    }
    PrintTextOutAt(surface, face(), 12, lit("В"), 1600, lines.upper(3), false);
    PrintText(surface, face(), 12, p.addressee, 1780, lines.upper(3), 10804, 0, 0, 0, true, true, false);
    DrawLine(surface, 1780, 4 * lines.L - 570, 10804, 4 * lines.L - 570);
    PrintText(surface, face(), 10, lit(title::AddresseeHintOf(v)), 567, lines.upper(4), 11905, 0, 1, 0, false,
              true, false);
}

// 3. The title and 4. the subtitle; returns where the subtitle ends. Without a post type there
// is no subtitle, and the title ends there.
int PrintHeading(PageSurface& surface, int v, const TitleLines& lines) {
    const bool judge = inRange(v, 25, 28);
    if (!judge) {
        PrintText(surface, face(), 12, lit("СПРАВКА"), 567, lines.upper(6), 11905, 0, 1, 700, false, true,
                  false);
        PrintText(surface, face(), 12, lit("о доходах, об имуществе и обязательствах имущественного"), 567,
                  lines.upper(7), 11905, 0, 1, 700, false, true, false);
    }
    return PrintLines(surface, face(), 12, lit(title::SubtitleOf(v)), 567, lines.upper(judge ? 6 : 8), 11905,
                      0, 1, 700, false, false);
}

// 5. The person block; a candidate for a judge's post takes two lines more.
void PrintPersonBlock(PageSurface& surface, const Declaration& d, int v, TitleLines& lines) {
    const std::string nameLine = DeclarantNameLine(d);
    const std::string nameCaption = lit("(фамилия, имя, отчество, дата рождения)");
    if (inRange(v, 25, 26)) {
        PrintText(surface, face(), 12, lit("Я, претендент на должность судьи"), 1600, lines.lower(0), 11905,
                  0, 0, 0, false, true, false);
        DrawLine(surface, 4800, lines.lower(1), 10804, lines.lower(1));
        DrawLine(surface, 1600, lines.lower(3), 10804, lines.lower(3));
        PrintText(surface, face(), 10, nameCaption, 1567, lines.lower(3), 11905, 0, 1, 0, false, true, false);
        constexpr size_t kFirstLineChars = 46;
        if (nameLine.size() <= kFirstLineChars) {
            PrintText(surface, face(), 14, nameLine, 4900, lines.lower(0), 11905, 0, 0, 700, false, true,
                      false);
        } else {
            // Split after the last space among the first 46 characters; with none there the
            // whole name goes to the second line.
            const size_t space = nameLine.rfind(' ', kFirstLineChars - 1);
            const size_t cut = space == std::string::npos ? 0 : space + 1;
            PrintText(surface, face(), 14, nameLine.substr(0, cut), 4900, lines.lower(0), 0, 0, 0, 700, false,
                      true, false);
            PrintText(surface, face(), 14, nameLine.substr(cut), 1600, lines.lower(2), 0, 0, 0, 700, false,
                      true, false);
        }
        lines.D += 2 * lines.L;
    } else if (inRange(v, 27, 28)) {
        PrintText(surface, face(), 12, lit("Я, судья"), 1600, lines.lower(0), 11905, 0, 0, 0, false, true,
                  false);
        DrawLine(surface, 2400, lines.lower(1), 10804, lines.lower(1));
        PrintText(surface, face(), 10, nameCaption, 1567, lines.lower(1), 11905, 0, 1, 0, false, true, false);
        PrintText(surface, face(), 14, nameLine, 2800, lines.lower(0), 0, 0, 0, 700, false, true, false);
    } else {
        PrintText(surface, face(), 12, lit("Я,"), 1600, lines.lower(0), 11905, 0, 0, 0, false, true, false);
        DrawLine(surface, 1700, lines.lower(1), 10804, lines.lower(1));
        PrintText(surface, face(), 10, nameCaption, 567, lines.lower(1), 11905, 0, 1, 0, false, true, false);
        PrintText(surface, face(), 14, nameLine, 1900, lines.lower(0), 11905, 0, 0, 700, false, true, false);
    }
}

// 6. The place of work; the variants without one give its three lines back.
void PrintWorkPlace(PageSurface& surface, const PersonData& p, int v, const Fields& fields,
                    TitleLines& lines) {
    if (v == 15 || v == 16 || v == 27 || v == 28) {
        lines.D -= 3 * lines.L;
        return;
    }
    DrawLine(surface, 1600, lines.lower(3), 10804, lines.lower(3));
    DrawLine(surface, 1600, lines.lower(4), 10804, lines.lower(4));
    const title::Item hint = title::WorkHintOf(v);
    DrawItem(surface, hint, lines.lower(hint.line), fields);
    PrintLines(surface, face(), 12, SplitToWidth(surface, p.workPlace, 8500), 1600, lines.lower(2), 10804, 0,
               0, 0, false, false);
}

// 7. The address.
void PrintAddress(PageSurface& surface, const PersonData& p, const TitleLines& lines) {
    PrintText(surface, face(), 12, lit("проживающий по адресу:"), 1600, lines.lower(5), 11905, 0, 0, 0, false,
              true, false);
    PrintText(surface, face(), 10, lit("(адрес места жительства)"), 1600, lines.lower(6), 11905, 0, 1, 0,
              false, true, false);
    DrawLine(surface, 3800, lines.lower(6), 10804, lines.lower(6));
    DrawLine(surface, 1600, lines.lower(8), 10804, lines.lower(8));
    if (p.address.empty()) {
        PrintLines(surface, face(), 12, SplitToWidth(surface, p.region, 6500), 4000, lines.lower(5), 10804, 0,
                   0, 0, false, true);
        return;
    }
    const std::string address = p.region + ", " + p.address;
    PrintText(surface, face(), 12, SplitAddress(address, 1), 4000, lines.lower(5), 10804, 0, 0, 0, true, true,
              false);
    PrintText(surface, face(), 12, SplitAddress(address, 2), 1600, lines.lower(7), 10804, 0, 0, 0, true, true,
              false);
}

} // namespace

int PrintTitlePage(PageSurface& surface, const Declaration& d) {
    const PersonData& p = d.person;
    const int v = d.FormVariant();
    TitleLines lines;
    lines.L = PrintDecree(surface, p, v);
    PrintAddressee(surface, p, v, lines);
    // The lower part starts one line below the heading.
    lines.D = PrintHeading(surface, v, lines) + lines.L;
    PrintPersonBlock(surface, d, v, lines);
    const Fields fields{d.ReportingYear(), p.relation, RelativeNameLine(p), p.relWorkPlace};
    PrintWorkPlace(surface, p, v, fields, lines);
    PrintAddress(surface, p, lines);

    // 8. The statement with its footnotes, and 9. the lines it takes.
    const title::StatementBlock& statement = title::StatementOf(v);
    for (const title::Item& item : statement.items)
        DrawItem(surface, item, lines.lower(item.line), fields);
    return lines.D + statement.advance * lines.L;
}
