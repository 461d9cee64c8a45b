#pragma once
// Drawing of an encoded symbol on a page surface.
//
// The symbol is laid out on an intermediate picture in twips: modules 8 twips wide, rows 40 twips
// high, every bar one twip narrower and every space one twip wider than its modules (a row is
// 2591 twips wide). The picture's first 2600 twips are then stretched to 3639 twips on the page
// and its height by 1.7.
//
// The picture is a 1-bit image with one pixel a twip across, so that every bar keeps its exact
// width, and one pixel line a row, since the 40 twips of a row are all alike. It goes onto the
// page as one image stretched into the symbol's box: a PDF holds it as a small lossless 1-bit
// image instead of thousands of filled rectangles, and the page shows the same geometry.
//
// A finer layout scales that picture as a whole, the narrowing of bars with it: with 2-twip
// modules bars are a quarter twip narrower. (Whole twips there would make a one-module bar a
// third of a one-module space, and no decoder reads that.)

#include "pdf417lib/Pdf417Encoder.h"
#include "surface/PageSurface.h"

#include <QImage>

#include <vector>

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

// The symbol's picture: a QImage::Format_Mono of one pixel line a row, whose colour table is
// exactly black and white (0 black, 1 white), which is what a PDF writer stores as a lossless
// 1-bit grey image. It is 2600 pixels wide, one a twip of the 8-twip picture, bars black and the
// rest white; a finer layout gets the same bars on a picture as many times wider as its modules
// are narrower, so that stretched onto kPrintedWidth it puts every bar where that layout has it.
QImage picture(const Symbol& symbol, const Layout& layout = kPrintLayout);

// The box the symbol covers with its top-left corner at (x, y): kPrintedWidth by printedHeight.
inline TwipRect printedBox(const Symbol& symbol, int x, int y, const Layout& layout = kPrintLayout) {
    return TwipRect{x, y, x + kPrintedWidth, y + printedHeight(symbol, layout)};
}

// Draws the symbol with its top-left corner at (x, y): its picture stretched into printedBox,
// replacing what was there. Returns pictureHeight.
int draw(PageSurface& surface, const Symbol& symbol, int x, int y, const Layout& layout = kPrintLayout);

} // namespace pdf417
