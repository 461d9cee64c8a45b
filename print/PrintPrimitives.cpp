#include "print/PrintUnit.h"

#include "model/Cp1251.h"
#include "surface/PageFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifndef DEKLARIS_VERSION_TEXT
#define DEKLARIS_VERSION_TEXT "1.07 B"
#endif

namespace {

PageFont fontOf(int size, int weight) {
    return PageFont{size, weight >= 600};
}

bool isEmptyDate(const std::string& date) {
    return date.empty() || date == kEmptyDate;
}

// Rounds to the nearest integer, halves to the even one.
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

TextAlign alignOf(int format) {
    switch (format) {
    case 1:
        return TextAlign::Center;
    case 2:
        return TextAlign::Right;
    default:
        return TextAlign::Left;
    }
}

const std::string& numberRowMark() {
    static const std::string mark = cp1251::lit("п/п");
    return mark;
}

// Cell 0 and cells naming the number column are centred, the others aligned as the row says.
int cellAlignment(const std::string& cell, size_t n, int align) {
    return (n == 0 || cell.find(numberRowMark()) != std::string::npos) ? 1 : align;
}

// Where a table's data rows place their cells' texts: this far right of the cell's left edge
// and this far below the row's top.
constexpr int kRowInset = 70;
constexpr int kRowTopOffset = -10;

} // namespace

int PrintText(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
              int top, int right, int bottom, int format, int weight, bool pointMode, bool shrinkToFit,
              bool grey) {
    (void)face; // every face asked for is the print font
    const PageFont previous = surface.font();
    surface.setFont(fontOf(size, weight));
    if (grey)
        surface.setGrey(true);
    surface.setTransparent(true);

    TwipRect box{left, top, right, bottom};
    if (box.right <= 0)
        box.right = kDefaultRight;
    if (box.bottom >= 0 || box.bottom == box.top)
        box.bottom = kDefaultBottom;

    QSize extent = surface.measure(text);
    if (shrinkToFit) {
        while (box.right - box.left < extent.width() && size > 1) {
            --size;
            surface.setFont(fontOf(size, weight));
            extent = surface.measure(text);
        }
    }

    int result;
    if (format == 2) {
        surface.textOut(right - extent.width() - 20, top, text);
        result = -extent.height();
    } else if (pointMode) {
        surface.textOut(left, top, text);
        result = -extent.height();
    } else {
        result = -surface.drawText(box, text, alignOf(format));
    }

    surface.setFont(previous);
    if (grey)
        surface.setGrey(false);
    return result;
}

int PrintTextAt(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
                int top, bool shrinkToFit) {
    return PrintText(surface, face, size, text, left, top, 0, 0, 0, 0, false, shrinkToFit, false);
}

int PrintTextOutAt(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
                   int top, bool shrinkToFit) {
    return PrintText(surface, face, size, text, left, top, 0, 0, 0, 0, true, shrinkToFit, false);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t semicolon = text.find(';', start);
        if (semicolon == std::string::npos)
            break;
        lines.push_back(text.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

int CountLines(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), ';'));
}

int PrintLines(PageSurface& surface, const std::string& face, int size, const std::string& text, int left,
               int top, int right, int bottom, int format, int weight, bool pointMode, bool doubleSpacing) {
    const std::vector<std::string> lines = SplitLines(text);
    // Measured in the font the surface has selected, not the one asked for.
    for (const std::string& line : lines)
        if (surface.measure(line).width() > 8460)
            size = std::max(1, size - 2);

    int offset = 0;
    for (const std::string& line : lines) {
        const int h = line.empty() ? surface.measure(line).height()
                                   : PrintText(surface, face, size, line, left, top - offset, right, bottom,
                                               format, weight, pointMode, true, false);
        if (doubleSpacing) {
            offset += 2 * h;
            left = 800;
        } else {
            offset += h;
        }
    }
    return top - offset;
}

void DrawLine(PageSurface& surface, int x1, int y1, int x2, int y2) {
    surface.line(x1, y1, x2, y2);
}

int PrintTableRow(PageSurface& surface, int x, int y, const std::vector<std::string>& cells,
                  const std::vector<int>& widths, int align, int leftInset, int topOffset,
                  bool centreVertically, int c1, int c2, int c3) {
    const size_t count = std::min(cells.size(), widths.size());
    const int lineHeight = surface.measure(std::string()).height();
    int cum = 0;
    int rowHeight = 0;
    for (size_t n = 0; n < count; ++n) {
        const int i = static_cast<int>(n);
        const std::string& cell = cells[n];
        const int alignment = cellAlignment(cell, n, align);
        if (i > 0)
            cum += widths[n - 1];
        const int cellLineHeight = surface.measure(cell).height();
        TwipRect box{x + cum + leftInset, y + topOffset, x + cum + widths[n],
                     cellLineHeight > 0 ? -100 * cellLineHeight : -1500};
        const int format = (i == c1 || i == c2 || i == c3) ? alignment + 1 : alignment;

        int cellHeight = 0;
        if (cell.find(';') != std::string::npos) {
            for (const std::string& part : SplitLines(cell)) {
                TwipRect lineBox = box;
                lineBox.top = box.top + cellHeight;
                cellHeight += part.empty() ? -lineHeight : surface.drawText(lineBox, part, alignOf(format));
            }
        } else if (cell.empty()) {
            continue;
        } else if (!centreVertically) {
            cellHeight = surface.drawText(box, cell, alignOf(format));
        } else {
            // Its height is learnt first (laid out exactly as drawText would, but not drawn:
            // a drawing that is wiped at once would leave its text in a PDF and whatever
            // passes the box's edges on the page), the area is wiped, and the text is drawn
            // lowered into the middle of a taller cell on its left.
            const int h = -PageFonts::instance().layout(surface.font(), box, cell, alignOf(alignment)).height;
            surface.whiteBox(TwipRect{box.left, box.top, box.right, box.top + h});
            if (rowHeight < h) {
                const int lines = lineHeight > 0 ? std::abs(h) / lineHeight : 0;
                if (lines == 1) {
                    box.top += (rowHeight - h) / 2;
                } else {
                    const int parts = roundHalfEven(static_cast<double>(rowHeight) / h);
                    if (parts != 0)
                        box.top += (rowHeight - h) / parts;
                }
            }
            cellHeight = surface.drawText(box, cell, alignOf(alignment));
        }
        rowHeight = std::min(rowHeight, cellHeight);
    }

    cum = 0;
    for (size_t n = 0; n < count; ++n) {
        if (n > 0)
            cum += widths[n - 1];
        surface.rectangle(TwipRect{x + cum, y, x + cum + widths[n], y + rowHeight});
    }
    return rowHeight;
}

int PrintHeaderRow(PageSurface& surface, int x, int y, const std::vector<std::string>& cells,
                   const std::vector<int>& widths, int align) {
    return PrintTableRow(surface, x, y, cells, widths, align, 70, -10, true, -1, -1, -1);
}

namespace {

// One cell of a data row as PrintTableRow lays it out: its lines, each one line height below
// the one before, and how they are aligned.
struct CellLines {
    std::vector<std::string> lines;
    TextAlign align = TextAlign::Left;
};

// The lines of a data row's cells (left-aligned, not centred vertically): every part between
// ';' takes the lines it wraps to in its cell, an empty part one empty line; a cell without
// ';' and without text has none.
std::vector<CellLines> dataRowLines(const PageSurface& surface, const std::vector<std::string>& cells,
                                    const std::vector<int>& widths, int c1, int c2, int c3) {
    const PageFonts& fonts = PageFonts::instance();
    const size_t count = std::min(cells.size(), widths.size());
    std::vector<CellLines> out(count);
    for (size_t n = 0; n < count; ++n) {
        const std::string& cell = cells[n];
        const int i = static_cast<int>(n);
        const int alignment = cellAlignment(cell, n, 0);
        out[n].align = alignOf((i == c1 || i == c2 || i == c3) ? alignment + 1 : alignment);
        const bool parted = cell.find(';') != std::string::npos;
        const std::vector<std::string> parts =
            parted ? SplitLines(cell) : (cell.empty() ? std::vector<std::string>{} : std::vector{cell});
        const TwipRect box{0, 0, widths[n] - kRowInset, 0};
        for (const std::string& part : parts) {
            if (part.empty()) {
                out[n].lines.emplace_back();
                continue;
            }
            for (PlacedLine& line : fonts.layout(surface.font(), box, part, out[n].align).lines)
                out[n].lines.push_back(std::move(line.text));
        }
    }
    return out;
}

// Lines [from, to) of every cell, the first of them at the row's top, framed as a row of their
// height. Each line is drawn on its own, where the whole row would have put it. Returns the
// height (<= 0).
int printRowLines(PageSurface& surface, int x, int top, const std::vector<CellLines>& cells,
                  const std::vector<int>& widths, size_t from, size_t to) {
    const int lh = PageFonts::lineHeight(surface.font());
    size_t lines = 0;
    int cum = 0;
    for (size_t n = 0; n < cells.size(); ++n) {
        if (n > 0)
            cum += widths[n - 1];
        const std::vector<std::string>& cellLines = cells[n].lines;
        for (size_t j = from; j < std::min(to, cellLines.size()); ++j) {
            lines = std::max(lines, j + 1 - from);
            if (cellLines[j].empty())
                continue;
            const int lineTop = top + kRowTopOffset - static_cast<int>(j - from) * lh;
            surface.drawText(TwipRect{x + cum + kRowInset, lineTop, x + cum + widths[n], -100 * lh},
                             cellLines[j], cells[n].align);
        }
    }
    const int rowHeight = -static_cast<int>(lines) * lh;
    cum = 0;
    for (size_t n = 0; n < cells.size(); ++n) {
        if (n > 0)
            cum += widths[n - 1];
        surface.rectangle(TwipRect{x + cum, top, x + cum + widths[n], top + rowHeight});
    }
    return rowHeight;
}

// How many lines of a row starting at top end at or above the footer.
size_t linesAboveFooter(int top, int lineHeight) {
    const int room = top + kRowTopOffset - kFooterTop;
    return room > 0 ? static_cast<size_t>(room / lineHeight) : 0;
}

// A data row at y + acc. A row whose lines all end above the footer is drawn whole; otherwise
// its cells are cut between lines: what fits is drawn in its frame, the page ends with its
// footer, and the rest goes on at the top of the next page, over as many pages as it needs.
// y becomes the top of the page the row ends on; returns the table's height there.
int printDataRow(PageSurface& surface, const Declaration& declaration, int x, int& y, int acc,
                 const std::vector<std::string>& row, const std::vector<int>& widths, int c1, int c2,
                 int c3) {
    const std::vector<CellLines> cells = dataRowLines(surface, row, widths, c1, c2, c3);
    size_t total = 0;
    for (const CellLines& cell : cells)
        total = std::max(total, cell.lines.size());
    const int lh = PageFonts::lineHeight(surface.font());
    size_t from = 0;
    for (;;) {
        const int top = y + acc;
        // A page holds at least one line, however large the font.
        const size_t room = std::max(linesAboveFooter(top, lh), size_t(top == kPageTop ? 1 : 0));
        if (total - from <= room) {
            if (from == 0)
                return acc + PrintTableRow(surface, x, top, row, widths, 0, kRowInset, kRowTopOffset, false,
                                           c1, c2, c3);
            return acc + printRowLines(surface, x, top, cells, widths, from, total);
        }
        if (room > 0) {
            printRowLines(surface, x, top, cells, widths, from, from + room);
            from += room;
        }
        PrintPageFooter(surface, declaration);
        surface.endPage();
        y = kPageTop;
        acc = 0;
    }
}

} // namespace

int PrintTable(PageSurface& surface, const Declaration& declaration, int y, int x,
               const std::vector<std::string>& headers, const std::vector<int>& widths,
               const std::vector<std::vector<std::string>>& rows, int c1, int c2, int c3) {
    int acc = PrintHeaderRow(surface, x, y, headers, widths, 1);
    std::vector<std::string> numbers;
    for (size_t i = 0; i < headers.size(); ++i)
        numbers.push_back(std::to_string(i + 1));
    acc += PrintHeaderRow(surface, x, y + acc, numbers, widths, 1);

    for (const std::vector<std::string>& row : rows) {
        // The look-ahead weighs the table's own height so far, not the position on the page.
        const int expectedLines = CountLines(row.size() > 1 ? row[1] : std::string());
        if (acc - 202 * expectedLines < kLookAheadLimit) {
            PrintPageFooter(surface, declaration);
            surface.endPage();
            y = kPageTop;
            acc = 0;
        }
        acc = printDataRow(surface, declaration, x, y, acc, row, widths, c1, c2, c3);
        if (y + acc < kPageBottomLimit) {
            surface.endPage();
            y = kPageTop;
            acc = 0;
        }
    }
    return y + acc;
}

std::string DeclarantNameLine(const Declaration& declaration) {
    const PersonData& p = declaration.person;
    std::string line = p.surname + ' ' + p.firstName;
    if (!p.patronymic.empty())
        line += ' ' + p.patronymic;
    if (!isEmptyDate(p.birthDate))
        line += ", " + p.birthDate;
    return line;
}

std::string FooterNameLine(const Declaration& declaration) {
    const PersonData& p = declaration.person;
    if (!p.aboutRelative)
        return DeclarantNameLine(declaration);
    std::string line = p.relSurname + ' ' + p.relFirstName;
    if (!p.relPatronymic.empty())
        line += ' ' + p.relPatronymic;
    if (!isEmptyDate(p.relBirthDate))
        line += ", " + p.relBirthDate;
    return line;
}

std::string TimestampText(const QDateTime& moment) {
    const QString date = moment.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = moment.time().toString(QStringLiteral("HH:mm:ss"));
    if (time.isEmpty())
        return date.toStdString();
    return (date + QLatin1Char(' ') + time).toStdString();
}

std::string TimestampText() {
    return TimestampText(QDateTime::currentDateTime());
}

void PrintPageFooter(PageSurface& surface, const Declaration& declaration, const std::string& timestamp) {
    PrintTextAt(surface, kTimesNewRoman, 9, DEKLARIS_VERSION_TEXT, 800, kFooterTop, false);
    PrintText(surface, kTimesNewRoman, 9, FooterNameLine(declaration), 567, kFooterTop, 11000, 0, 2, 0, false,
              true, false);
    PrintText(surface, kTimesNewRoman, 9, timestamp, 567, -15900, 11000, 0, 2, 0, false, true, true);
}

void PrintPageFooter(PageSurface& surface, const Declaration& declaration) {
    PrintPageFooter(surface, declaration, TimestampText());
}

std::string SplitToWidth(const PageSurface& surface, const std::string& text, int width) {
    std::string prefix = text;
    size_t cut = 0; // position of the blank, counted from 1; 0 for none
    while (surface.measure(prefix).width() > width) {
        const size_t blank = prefix.rfind(' ');
        if (blank == std::string::npos)
            break;
        cut = blank + 1;
        prefix.resize(cut - 1);
    }
    if (cut <= 1)
        return text;
    return text.substr(0, cut - 1) + ';' + text.substr(cut);
}

std::string SplitAddress(const std::string& text, int part) {
    if (part != 1 && part != 2)
        return std::string();
    if (text.size() <= 70)
        return part == 1 ? text : std::string();
    const size_t last = text.substr(0, 70).find_last_of(" ,");
    const size_t p = last == std::string::npos ? 70 : last + 1; // counted from 1
    return part == 1 ? text.substr(0, p - 1) : text.substr(p - 1);
}
