#pragma once
// The PDF417 symbols on one page image, found by zxing-cpp. The image goes to zxing-cpp in the
// pixel format it has wherever zxing-cpp knows that format, so a page is not copied to look at.

#include <QImage>
#include <QPointF>
#include <array>
#include <string>
#include <vector>

namespace scan {

struct FoundSymbol {
    std::string content;
    double skew = 0; // degrees the symbol's rows lie off the image's axes, clockwise, in [-45, 45)
    // The symbol's corners on the image looked at: the top left of its start pattern, the top
    // right of its stop pattern, then bottom right and bottom left, as the symbol reads.
    std::array<QPointF, 4> corners;
};

// How the grey levels become bars and spaces.
enum class Threshold {
    Fixed,          // one threshold in the middle: quickest, and best for blurred edges
    LocalAverage,   // against the neighbourhood: uneven paper, shadows, a pale print
    GlobalHistogram // the valley between the page's two commonest levels
};

struct Look {
    Threshold threshold = Threshold::Fixed;
    // The image turned by 90, 180 or 270 degrees before it is looked at, or 0; -1 lets
    // zxing-cpp try the turns itself, which it gives up on a page whose upright reading finds
    // something that looks like a symbol.
    int turn = -1;
};

// Whether zxing-cpp takes images of this format as they are.
bool TakenAsIs(QImage::Format format);

// Every symbol zxing-cpp reads on the image. Throws std::bad_alloc when memory runs out.
std::vector<FoundSymbol> FindSymbols(const QImage& image, const Look& look);

} // namespace scan
