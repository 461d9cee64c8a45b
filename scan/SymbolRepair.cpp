#include "scan/SymbolRepair.h"

#include "pdf417lib/Pdf417Encoder.h"
#include "pdf417lib/Pdf417Patterns.h"
#include "scan/PageFilters.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <set>

namespace scan {
namespace {

// The printed geometry, in units of the intermediate picture the symbol is drawn on: a module
// 8 units, bars one unit narrower and spaces one wider, a row 40 units high and 2591 wide.
constexpr int kUnit = 8, kRowHeight = 40, kRowWidth = 2591;
// Printed, the picture's 2600 units are stretched to 3639 twips across and rows to 68 twips.
constexpr double kAcross = 3639.0 / 2600, kDown = 68.0 / 40;
constexpr int kModulesInRow = 17 * 18 + 18;

// The runs of a pattern, highest bit first: (bar, modules).
std::vector<std::pair<bool, int>> runs(std::uint32_t pattern) {
    std::vector<std::pair<bool, int>> out;
    int top = 31;
    while (top > 0 && !(pattern >> top & 1))
        --top;
    for (int b = top; b >= 0; --b) {
        const bool bar = pattern >> b & 1;
        if (!out.empty() && out.back().first == bar)
            ++out.back().second;
        else
            out.emplace_back(bar, 1);
    }
    return out;
}

} // namespace

int SymbolRows(const FoundSymbol& s) {
    const double across = (QLineF(s.corners[0], s.corners[1]).length() + QLineF(s.corners[3], s.corners[2]).length()) / 2;
    const double down = (QLineF(s.corners[0], s.corners[3]).length() + QLineF(s.corners[1], s.corners[2]).length()) / 2;
    if (across <= 0)
        return 0;
    // A row of the printed symbol is 68 twips high, its width 3626 twips.
    const double rows = down / across * (kRowWidth * kAcross) / (kRowHeight * kDown);
    return std::clamp(static_cast<int>(std::lround(rows)), 0, 90);
}

QImage SymbolCrop(const QImage& grey, FoundSymbol& symbol) {
    const QRectF box = QPolygonF(QList<QPointF>(symbol.corners.begin(), symbol.corners.end())).boundingRect();
    const double module = QLineF(symbol.corners[0], symbol.corners[1]).length() / kModulesInRow;
    const int margin = static_cast<int>(std::ceil(std::max(8.0, 6 * module)));
    const QRect crop = box.toAlignedRect().adjusted(-margin, -margin, margin, margin).intersected(grey.rect());
    for (QPointF& p : symbol.corners)
        p -= crop.topLeft();
    return grey.copy(crop);
}

QImage WithCodewords(const QImage& crop, const FoundSymbol& symbol, int rows, int descriptor, int latch) {
    QImage out = crop.copy();
    if (out.isNull() || rows < 3)
        return out;
    // Where in row 0 the first two data codewords lie, after the start pattern and the left
    // row indicator.
    std::vector<std::pair<bool, int>> before = runs(pdf417::kStartPattern);
    const auto indicator = runs(pdf417::kCodewordPatterns[0][static_cast<size_t>(pdf417::leftRowIndicator(
        0, rows, pdf417::kDataColumns, pdf417::kCorrectionLevel))]);
    before.insert(before.end(), indicator.begin(), indicator.end());
    int x = 0;
    for (const auto& [bar, modules] : before)
        x += kUnit * modules + (bar ? -1 : 1);
    struct Run {
        bool bar;
        int from, to;
    };
    std::vector<Run> painted;
    for (int value : {descriptor, latch}) {
        for (const auto& [bar, modules] : runs(pdf417::kCodewordPatterns[0][static_cast<size_t>(value)])) {
            const int width = kUnit * modules + (bar ? -1 : 1);
            painted.push_back({bar, x, x + width});
            x += width;
        }
    }
    // The symbol's frame: a unit across and a unit down, from its top left corner.
    const QPointF origin = symbol.corners[0];
    const QPointF across = (symbol.corners[1] - symbol.corners[0]) / double(kRowWidth);
    const QPointF down = (symbol.corners[3] - symbol.corners[0]) / double(rows * kRowHeight);
    const double det = across.x() * down.y() - across.y() * down.x();
    if (std::abs(det) < 1e-9)
        return out;
    const double from = painted.front().from, to = painted.back().to;
    // Inside row 0, a little off its edges, where the corners may be a pixel off.
    const double top = 0.15 * kRowHeight, bottom = 0.85 * kRowHeight;
    QPolygonF area;
    area << origin + across * from + down * top << origin + across * to + down * top
         << origin + across * to + down * bottom << origin + across * from + down * bottom;
    const QRect box = area.boundingRect().toAlignedRect().intersected(out.rect());
    for (int py = box.top(); py <= box.bottom(); ++py) {
        uchar* row = out.scanLine(py);
        for (int px = box.left(); px <= box.right(); ++px) {
            const QPointF d = QPointF(px + 0.5, py + 0.5) - origin;
            const double u = (d.x() * down.y() - d.y() * down.x()) / det;
            const double v = (across.x() * d.y() - across.y() * d.x()) / det;
            if (u < from || u >= to || v < top || v >= bottom)
                continue;
            const auto run = std::find_if(painted.begin(), painted.end(), [u](const Run& r) { return u < r.to; });
            row[px] = run->bar ? 0 : 255;
        }
    }
    return out;
}

std::vector<FoundSymbol> RepairSymbol(const QImage& grey, FoundSymbol symbol) {
    std::vector<FoundSymbol> out;
    if (grey.isNull() || grey.format() != QImage::Format_Grayscale8)
        return out;
    const QImage crop = SymbolCrop(grey, symbol);
    if (crop.isNull())
        return out;
    std::set<std::string> seen{symbol.content};
    auto look = [&](const QImage& image, Threshold threshold) {
        for (FoundSymbol& found : FindSymbols(image, {threshold, 0})) {
            if (seen.insert(found.content).second)
                out.push_back(std::move(found));
        }
    };
    const int rows = SymbolRows(symbol);
    // Our largest symbols, with their first two codewords as the program prints them.
    if (rows >= 58) {
        for (int latch : {pdf417::kByteLatch, pdf417::kByteLatchSixes}) {
            const QImage painted = WithCodewords(crop, symbol, 62, 62 * pdf417::kDataColumns - pdf417::kCorrectionCodewords, latch);
            look(painted, Threshold::Fixed);
            look(painted, Threshold::LocalAverage);
        }
    }
    // The crop under the looks the page did not have.
    look(crop, Threshold::LocalAverage);
    look(Median3(crop), Threshold::Fixed);
    look(Enlarged(crop, 2), Threshold::Fixed);
    return out;
}

} // namespace scan
