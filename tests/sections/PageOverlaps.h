#pragma once
// Overprinted text on recorded pages: every text line outside the tables as the cell it
// takes on its page, and the pairs of cells that overlap. A line that wraps in its box
// takes a cell per placed line, so a wrapped part that runs into the next item shows up.

#include "model/Cp1251.h"
#include "surface/RecordingSurface.h"

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace overlaps {

struct Cell {
    int page = 0;
    TwipRect box; // top > bottom
    std::string text;
    bool footer = false; // a line of the page footer
};

// The page footer's lines: the version and the name line at -15750, the time of printing at
// -15900.
inline bool isFooter(const RecordedItem& item) {
    return item.box.top == -15750 || item.box.top == -15900;
}

// Whether the point lies inside a bordered table row (or its header) of the page.
inline bool insideTable(const std::vector<RecordedItem>& rectangles, int page, int x, int y) {
    for (const RecordedItem& r : rectangles)
        if (r.page == page && r.box.left <= x && x < r.box.right && r.box.bottom < y && y <= r.box.top)
            return true;
    return false;
}

// The cells of the placed text lines that do not start inside a table row: each line from
// its left to its right end, from its top down by the font's cell height. The barcode's
// area counts as a cell too: no text may run into it.
inline std::vector<Cell> cellsOutsideTables(const RecordingSurface& surface) {
    const std::vector<RecordedItem> rectangles = surface.ofKind(RecordedItem::Kind::Rectangle);
    std::vector<Cell> cells;
    for (const RecordedItem& item : surface.texts()) {
        if (insideTable(rectangles, item.page, item.box.left, item.box.top))
            continue;
        for (const PlacedLine& line : item.lines)
            if (line.width > 0)
                cells.push_back(
                    {item.page,
                     TwipRect{line.x, line.top, line.x + line.width, line.top - 20 * item.font.size},
                     line.text, isFooter(item)});
    }
    // The barcode's picture covers the symbol's box.
    for (const RecordedItem& item : surface.ofKind(RecordedItem::Kind::Image))
        if (!insideTable(rectangles, item.page, item.box.left, item.box.top))
            cells.push_back({item.page,
                             TwipRect{item.box.left, std::max(item.box.top, item.box.bottom), item.box.right,
                                      std::min(item.box.top, item.box.bottom)},
                             "(barcode)"});
    return cells;
}

struct Overlap {
    Cell a;
    Cell b;
    QString toString() const {
        const auto show = [](const Cell& c) {
            return QStringLiteral("\"%1\" (%2..%3, %4)")
                .arg(cp1251::decode(c.text))
                .arg(c.box.left)
                .arg(c.box.right)
                .arg(c.box.top);
        };
        return show(a) + QStringLiteral(" and ") + show(b);
    }
};

// Every pair of cells on one page that overlap both horizontally and vertically; cells that
// only touch do not count. The footer's two lines stand 150 twips apart, closer than their
// 9-point cells, by design: the digits of the time of printing begin below the descenders of
// the name line, so a footer line is not compared with the other footer line.
inline std::vector<Overlap> overlappingCells(const std::vector<Cell>& cells) {
    std::vector<Overlap> found;
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const Cell& a = cells[i];
            const Cell& b = cells[j];
            if (a.page == b.page && !(a.footer && b.footer && a.box.top != b.box.top) &&
                a.box.left < b.box.right && b.box.left < a.box.right && a.box.bottom < b.box.top &&
                b.box.bottom < a.box.top)
                found.push_back({a, b});
        }
    return found;
}

} // namespace overlaps
