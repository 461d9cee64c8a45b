#include "pdf417lib/Pdf417Drawing.h"

#include "pdf417lib/Pdf417Patterns.h"

#include <algorithm>
#include <bit>

namespace pdf417 {

namespace {

constexpr int kModule = kPrintLayout.module;

// Calls bar(left, right) for every bar of one pattern, from x on, and advances x over it. The
// pattern's runs are counted from its highest set bit: aligned with bit 31, a run of bars is a
// run of leading ones and a run of spaces one of leading zeros.
template <typename F> void forEachBarOf(std::uint32_t pattern, int& x, F&& bar) {
    int modules = std::bit_width(pattern);
    std::uint32_t rest = pattern << (32 - modules);
    bool isBar = true;
    while (modules > 0) {
        const int run = std::min(modules, isBar ? std::countl_one(rest) : std::countl_zero(rest));
        if (isBar) {
            bar(x, x + kModule * run - 1);
            x += kModule * run - 1;
        } else {
            x += kModule * run + 1;
        }
        rest <<= run;
        modules -= run;
        isBar = !isBar;
    }
}

// Calls bar(row, left, right) for every bar of the symbol, row by row from the left.
template <typename F> void forEachBar(const Symbol& symbol, F&& bar) {
    for (int row = 0; row < symbol.rows; ++row) {
        const auto& patterns = kCodewordPatterns[static_cast<std::size_t>(row % 3)];
        const auto inRow = [&](int left, int right) { bar(row, left, right); };
        int x = 0;
        forEachBarOf(kStartPattern, x, inRow);
        for (int codeword : symbol.rowCodewords(row))
            forEachBarOf(patterns[static_cast<std::size_t>(codeword)], x, inRow);
        forEachBarOf(kStopPattern, x, inRow);
    }
}

// Makes pixels [from, to) of a Format_Mono line black (bit 0, most significant bit first).
void clearRun(uchar* line, int from, int to) {
    if (from >= to)
        return;
    const int first = from / 8;
    const int last = (to - 1) / 8;
    const auto headMask = static_cast<uchar>(0xffu >> (from % 8));         // bits from `from` on
    const auto tailMask = static_cast<uchar>(0xffu << (7 - (to - 1) % 8)); // bits up to `to - 1`
    if (first == last) {
        line[first] &= static_cast<uchar>(~(headMask & tailMask));
        return;
    }
    line[first] &= static_cast<uchar>(~headMask);
    std::fill(line + first + 1, line + last, uchar(0));
    line[last] &= static_cast<uchar>(~tailMask);
}

} // namespace

std::vector<Bar> bars(const Symbol& symbol) {
    std::vector<Bar> out;
    out.reserve(static_cast<std::size_t>(symbol.rows) * 77);
    forEachBar(symbol, [&](int row, int left, int right) { out.push_back(Bar{row, left, right}); });
    return out;
}

QImage picture(const Symbol& symbol, const Layout& layout) {
    // The layouts' modules divide the 8-twip module: the picture widens by that factor.
    const int width = kPictureWidth * (kModule / layout.module);
    QImage image(width, symbol.rows, QImage::Format_Mono);
    if (image.isNull())
        return image;
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    forEachBar(symbol, [&](int row, int left, int right) { clearRun(bits + row * stride, left, right); });
    return image;
}

int draw(PageSurface& surface, const Symbol& symbol, int x, int y, const Layout& layout) {
    surface.drawImage(printedBox(symbol, x, y, layout), picture(symbol, layout));
    return pictureHeight(symbol, layout);
}

} // namespace pdf417
