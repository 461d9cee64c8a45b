#pragma once
// A surface for tests: it keeps every operation as an item, with the font, box, alignment
// and colour it was drawn with and the page it landed on, and measures like every other
// surface. Tests of any printing code draw on it and inspect `items`.

#include "surface/SurfaceBase.h"

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RecordedItem {
    enum class Kind {
        TextOut,   // textOut: box is the text's cell (x, y, x + width, y - line height)
        DrawText,  // drawText: box as given; lines as laid out
        WhiteBox,  // box
        Rectangle, // box
        Line,      // box holds (x1, y1, x2, y2)
        FillBlack, // area
        Image,     // box is the target, image the picture (imageSize its size)
        EndPage,
    };
    Kind kind = Kind::TextOut;
    int page = 0;     // 0 for the first page, +1 after every endPage
    std::string text; // code page 1251
    PageFont font;    // the font selected when the item was drawn
    TextAlign align = TextAlign::Left;
    bool grey = false;
    bool transparent = false;
    TwipRect box;
    int height = 0;                // text: its height, positive (line height for TextOut)
    std::vector<PlacedLine> lines; // text: the lines as placed (one for TextOut)
    struct Area {
        double left = 0, top = 0, right = 0, bottom = 0;
    } area;
    QSize imageSize;
    QImage image;
};

// The black pixels of a recorded image as areas on the page, as the image is stretched into its
// box: each run of black pixels of a pixel line is one area, and lines that repeat the line
// above them only make its areas taller. Line by line from the top, each from the left.
std::vector<RecordedItem::Area> blackAreasOf(const RecordedItem& image);

class RecordingSurface final : public SurfaceBase {
public:
    explicit RecordingSurface(QSize pageSize = kA4PageTwips) : m_pageSize(pageSize) {}

    std::vector<RecordedItem> items;
    QString title;      // as given to beginDocument
    bool begun = false; // beginDocument was called
    bool ended = false; // endDocument was called
    int pageBreaks = 0; // endPage calls

    bool beginDocument(const QString& documentTitle) override;
    void endPage() override;
    bool endDocument() override;

    void whiteBox(const TwipRect& box) override;
    void rectangle(const TwipRect& box) override;
    void line(int x1, int y1, int x2, int y2) override;
    void fillBlack(double left, double top, double right, double bottom) override;
    void drawImage(const TwipRect& target, const QImage& image) override;

    QSize pageSize() const override { return m_pageSize; }

    // The text items (TextOut and DrawText) in drawing order.
    std::vector<RecordedItem> texts() const;
    // The items of one kind in drawing order.
    std::vector<RecordedItem> ofKind(RecordedItem::Kind kind) const;
    // Everything drawn black as areas in drawing order, each with the item it came from:
    // FillBlack items as they are, images as blackAreasOf gives them.
    std::vector<std::pair<RecordedItem::Area, const RecordedItem*>> blackAreas() const;
    // The first text item whose text is exactly `text` (code page 1251).
    std::optional<RecordedItem> findText(const std::string& text) const;
    void clear();

private:
    void onTextOut(int x, int y, const std::string& text, int width) override;
    void onDrawText(const TwipRect& box, const std::string& text, TextAlign align,
                    const TextLayout& layout) override;
    RecordedItem make(RecordedItem::Kind kind) const;

    QSize m_pageSize;
};
