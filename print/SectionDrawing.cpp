/*
 * Draws the parts around a section's table and decides whether the block under the table stays on
 * its page. For AfterTable::WhereItFits, PrintUnderTable has KeepsAboveFooter run the block once
 * on a ReachSurface, which records only how low the drawing gets, and then runs it again on the
 * real surface. PrintPageBarcode reports the lower edge of the symbol even when it only measures,
 * so that the trial run can count it. Vertical positions decrease toward the bottom of the page:
 * lower means smaller.
 */
#include "print/SectionDrawing.h"

#include "pdf417lib/Pdf417Drawing.h"
#include "print/PageLimits.h"
#include "print/PrintUnit.h"
#include "surface/SurfaceBase.h"

#include <algorithm>
#include <cmath>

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
        // On a page 11900 wide a line from x = 1600 is squeezed up to 11900, on one 14000 wide up
        // to 13000. If x is not left of the page's edge, the edge can't serve as a limit and the
        // constant is used.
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
    // The footer belongs to the page being finished, so it has to be drawn before endPage.
    PrintPageFooter(surface, declaration);
    surface.endPage();
}

namespace {

// A page that keeps nothing but the lowest point that anything drawn on it reaches: text lines
// down to the bottom of their cells (as far as a box's bottom edge lets them), boxes, lines,
// bars and pictures.
class ReachSurface final : public SurfaceBase {
public:
    ReachSurface(QSize pageSize, const PageFont& font) : m_pageSize(pageSize) { setFont(font); }

    int lowest() const { return m_lowest; }
    void reach(int y) { m_lowest = std::min(m_lowest, y); }

    bool beginDocument(const QString&) override { return true; }
    void endPage() override {}
    bool endDocument() override { return true; }

    void whiteBox(const TwipRect& box) override { reach(std::min(box.top, box.bottom)); }
    void rectangle(const TwipRect& box) override { reach(std::min(box.top, box.bottom)); }
    void line(int, int y1, int, int y2) override { reach(std::min(y1, y2)); }
    void fillBlack(double, double top, double, double bottom) override {
        // Rounds toward the bottom of the page, so a bar ending at -100.5 counts as reaching -101.
        reach(static_cast<int>(std::floor(std::min(top, bottom))));
    }
    void drawImage(const TwipRect& target, const QImage&) override {
        reach(std::min(target.top, target.bottom));
    }

    QSize pageSize() const override { return m_pageSize; }

private:
    void onTextOut(int, int y, const std::string&, int width) override {
        // Text of no width leaves no mark and must not push the block to the next page.
        if (width > 0)
            reach(y - PageFonts::lineHeight(font()));
    }
    void onDrawText(const TwipRect& box, const std::string&, TextAlign, const TextLayout& layout) override {
        for (const PlacedLine& line : layout.lines)
            if (line.top > box.bottom && line.width > 0) // lines below the box are clipped
                reach(std::max(line.top - PageFonts::lineHeight(font()), box.bottom));
    }

    QSize m_pageSize;
    // Starts at 0, so reach(0) changes nothing and can stand for "nothing drawn".
    int m_lowest = 0;
};

} // namespace

// The block may run here and then again for real, so it should draw only on the surface it is
// given and leave nothing behind that changes its second run.
bool KeepsAboveFooter(const PageSurface& surface, int top, const PageBarcode& barcode,
                      const PageBlock& block) {
    ReachSurface probe(surface.pageSize(), surface.font());
    int symbolBottom = 0;
    PageBarcode measured = barcode;
    measured.pass = BarcodePass::Measure; // the symbol's box follows from its rows alone
    measured.error = nullptr;
    // Points to a local that PrintPageBarcode fills while the block runs; a block without a
    // barcode leaves it at 0, which has no effect on the probe.
    measured.symbolBottom = &symbolBottom;
    block(probe, top, measured);
    probe.reach(symbolBottom);
    return probe.lowest() >= kFooterTop;
}

int PrintUnderTable(PageSurface& surface, const Declaration& declaration, int top, AfterTable afterTable,
                    const PageBarcode& barcode, const PageBlock& block) {
    // The trial run takes place only for WhereItFits; NextPage is settled before it.
    const bool nextPage =
        afterTable == AfterTable::NextPage ||
        (afterTable == AfterTable::WhereItFits && !KeepsAboveFooter(surface, top, barcode, block));
    if (nextPage) {
        EndSectionPage(surface, declaration);
        top = kPageTop;
    }
    return block(surface, top, barcode);
}

int PrintPageBarcode(PageSurface& surface, int y, const Declaration& declaration, Section section,
                     const PageBarcode& barcode) {
    // Declared outside the condition because the reference below may refer to it until the
    // function ends. It is filled only when the caller brings no packed content.
    PackedBarcode own;
    if (!barcode.packed)
        own = PackSectionBarcode(BuildSectionText(declaration, section));
    const PackedBarcode& packed = barcode.packed ? *barcode.packed : own;
    const int h = PrintSectionBarcode(surface, y, packed, barcode.pass, barcode.error);
    if (barcode.symbolBottom) {
        pdf417::Symbol symbol;
        // The row count is all that is set to find the box, and x = 0 will do because only its
        // bottom is used. A height of 0 is reported as bottom 0.
        symbol.rows = packed.rows;
        *barcode.symbolBottom = h != 0 ? pdf417::printedBox(symbol, 0, y).bottom : 0;
    }
    return h;
}
