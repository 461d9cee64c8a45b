#pragma once
// Drawing of an encoded symbol on a page surface.
//
// The symbol is laid out on an intermediate picture in twips: modules 8 twips wide, rows 40 twips
// high, every bar one twip narrower and every space one twip wider than its modules (a row is
// 2591 twips wide). The picture's first 2600 twips are then stretched to 3639 twips on the page
// and its height by 1.7. The bars are drawn as filled areas at the stretched coordinates, which
// prints the same geometry as stretching a bitmap and stays sharp at any resolution.
//
// A finer layout scales that picture as a whole, the narrowing of bars with it: with 2-twip
// modules bars are a quarter twip narrower. (Whole twips there would make a one-module bar a
// third of a one-module space, and no decoder reads that.)

#include "pdf417lib/Pdf417Encoder.h"

#include <vector>

class PageSurface;

namespace pdf417 {

struct Layout {
    int module = 8;     // twips on the intermediate picture
    int rowHeight = 40; // twips on the intermediate picture, 5 modules
};

inline constexpr Layout kPrintLayout{8, 40}; // printPDF4172
inline constexpr Layout kFineLayout{2, 10};  // printPDF417

inline constexpr int kPictureWidth = 2600;
inline constexpr int kPrintedWidth = 3639;
inline constexpr int kModulesPerRow = 17 * 18 + 18; // start, 17 codewords, stop

// One bar on the intermediate picture of 8-twip modules: row `row`, covering [left, right)
// twips from the row's left edge.
struct Bar {
    int row = 0;
    int left = 0;
    int right = 0;
    friend bool operator==(const Bar&, const Bar&) = default;
};

// The bars of every row, row by row from the left.
std::vector<Bar> bars(const Symbol& symbol);

// The symbol's height on the intermediate picture, negative: -rowHeight * rows.
inline int pictureHeight(const Symbol& symbol, const Layout& layout = kPrintLayout) {
    return -layout.rowHeight * symbol.rows;
}

// Its height on the page: the picture's height times 1.7, truncated towards zero.
inline int printedHeight(const Symbol& symbol, const Layout& layout = kPrintLayout) {
    return pictureHeight(symbol, layout) * 17 / 10;
}

// Draws the symbol with its top-left corner at (x, y): the area it covers, kPrintedWidth by
// printedHeight, becomes white, then the bars are filled. Returns pictureHeight.
int draw(PageSurface& surface, const Symbol& symbol, int x, int y, const Layout& layout = kPrintLayout);

} // namespace pdf417
