#include "pdf417lib/Pdf417Drawing.h"

#include "pdf417lib/Pdf417Patterns.h"
#include "surface/PageSurface.h"

#include <bit>

namespace pdf417 {

namespace {

// Appends the bars of one pattern and advances x over it.
constexpr int kModule = kPrintLayout.module;

void addPattern(std::vector<Bar>& out, int row, std::uint32_t pattern, int& x) {
    int bit = std::bit_width(pattern) - 1;
    bool bar = true;
    while (bit >= 0) {
        int modules = 0;
        while (bit >= 0 && ((pattern >> bit) & 1u) == (bar ? 1u : 0u)) {
            ++modules;
            --bit;
        }
        if (bar) {
            out.push_back(Bar{row, x, x + kModule * modules - 1});
            x += kModule * modules - 1;
        } else {
            x += kModule * modules + 1;
        }
        bar = !bar;
    }
}

} // namespace

std::vector<Bar> bars(const Symbol& symbol) {
    std::vector<Bar> out;
    out.reserve(static_cast<std::size_t>(symbol.rows) * 77);
    for (int row = 0; row < symbol.rows; ++row) {
        const auto& patterns = kCodewordPatterns[static_cast<std::size_t>(row % 3)];
        int x = 0;
        addPattern(out, row, kStartPattern, x);
        for (int codeword : symbol.rowCodewords(row))
            addPattern(out, row, patterns[static_cast<std::size_t>(codeword)], x);
        addPattern(out, row, kStopPattern, x);
    }
    return out;
}

int draw(PageSurface& surface, const Symbol& symbol, int x, int y, const Layout& layout) {
    const int h = pictureHeight(symbol, layout);
    const int printed = printedHeight(symbol, layout);
    surface.whiteBox(TwipRect{x, y, x + kPrintedWidth, y + printed});
    if (h == 0)
        return h;
    // The layout's scale against the 8-twip picture, and the stretch onto the page.
    const double sx = double(layout.module) / kModule * kPrintedWidth / kPictureWidth;
    const double sy = double(printed) / h;
    for (const Bar& bar : bars(symbol)) {
        const double top = y - sy * layout.rowHeight * bar.row;
        const double bottom = y - sy * layout.rowHeight * (bar.row + 1);
        surface.fillBlack(x + sx * bar.left, top, x + sx * bar.right, bottom);
    }
    return h;
}

} // namespace pdf417
