#include "print/SectionDrawing.h"

#include "print/PageLimits.h"
#include "print/PrintUnit.h"

#include <algorithm>

int PrintSectionHeading(PageSurface& surface, const std::string& text, int y) {
    return PrintText(surface, kTimesNewRoman, 12, text, 800, y, 0, 0, 1, 700, false, true, false);
}

void PrintSectionRule(PageSurface& surface, int y) {
    PrintTextAt(surface, kTimesNewRoman, 12, std::string(38, '-'), 1600, y, false);
}

namespace {

constexpr int kSqueezedRight = 13000;

void printLine(PageSurface& surface, int size, const std::string& text, int x, int y, LineFit fit) {
    switch (fit) {
    case LineFit::Wrap:
        PrintTextAt(surface, kTimesNewRoman, size, text, x, y, false);
        break;
    case LineFit::OneLine:
        PrintTextAt(surface, kTimesNewRoman, size, text, x, y, true);
        break;
    case LineFit::Squeezed: {
        // 13000 lies beyond the paper's right edge: a line shrunk only to fit up to there
        // would be cut off by the edge.
        const int pageRight = surface.pageSize().width();
        const int right = pageRight > x ? std::min(kSqueezedRight, pageRight) : kSqueezedRight;
        PrintText(surface, kTimesNewRoman, size, text, x, y, right, 0, 0, 0, false, true, false);
        break;
    }
    }
}

} // namespace

void PrintFootnoteLine(PageSurface& surface, const std::string& text, int y, LineFit fit) {
    printLine(surface, 9, text, 1600, y, fit);
}

void PrintSectionLine(PageSurface& surface, const std::string& text, int x, int y, LineFit fit) {
    printLine(surface, 12, text, x, y, fit);
}

void EndSectionPage(PageSurface& surface, const Declaration& declaration) {
    PrintPageFooter(surface, declaration);
    surface.endPage();
}

int BreakAfterTable(PageSurface& surface, const Declaration& declaration, int y, bool breakAfterTable) {
    if (!breakAfterTable)
        return y;
    EndSectionPage(surface, declaration);
    return kPageTop;
}

int PrintPageBarcode(PageSurface& surface, int y, const Declaration& declaration, Section section,
                     const PageBarcode& barcode) {
    if (barcode.packed)
        return PrintSectionBarcode(surface, y, *barcode.packed, barcode.pass, barcode.error);
    return PrintSectionBarcode(surface, y, PackSectionBarcode(BuildSectionText(declaration, section)),
                               barcode.pass, barcode.error);
}
