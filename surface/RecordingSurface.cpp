/*
 * Appends one item to a list for each drawing operation and each endPage, and answers queries over
 * that list. Every item starts in make(), which stamps the current page and text state; the
 * operation then adds its own geometry or content. Text arrives already measured or laid out by
 * SurfaceBase. The image query turns pixels back into page areas, so that pictures and filled bars
 * can be compared in the same units.
 */
#include "surface/RecordingSurface.h"

// Copies the state at the time of the call, so a later setFont or setGrey does not change items
// already recorded.
RecordedItem RecordingSurface::make(RecordedItem::Kind kind) const {
    RecordedItem item;
    item.kind = kind;
    item.page = pageBreaks;
    item.font = font();
    item.grey = grey();
    item.transparent = transparent();
    return item;
}

bool RecordingSurface::beginDocument(const QString& documentTitle) {
    // Items from earlier drawing stay in the list; only clear() removes them.
    title = documentTitle;
    begun = true;
    return true;
}

void RecordingSurface::endPage() {
    // The item is made before the count goes up, so it carries the number of the page it closes: 0
    // for the first.
    items.push_back(make(RecordedItem::Kind::EndPage));
    ++pageBreaks;
}

bool RecordingSurface::endDocument() {
    ended = true;
    return true;
}

void RecordingSurface::whiteBox(const TwipRect& box) {
    RecordedItem item = make(RecordedItem::Kind::WhiteBox);
    item.box = box;
    items.push_back(std::move(item));
}

void RecordingSurface::rectangle(const TwipRect& box) {
    RecordedItem item = make(RecordedItem::Kind::Rectangle);
    item.box = box;
    items.push_back(std::move(item));
}

void RecordingSurface::line(int x1, int y1, int x2, int y2) {
    RecordedItem item = make(RecordedItem::Kind::Line);
    // The end points are stored unsorted, so left may exceed right and top may lie below bottom.
    item.box = TwipRect{x1, y1, x2, y2};
    items.push_back(std::move(item));
}

void RecordingSurface::fillBlack(double left, double top, double right, double bottom) {
    RecordedItem item = make(RecordedItem::Kind::FillBlack);
    item.area = RecordedItem::Area{left, top, right, bottom};
    items.push_back(std::move(item));
}

void RecordingSurface::drawImage(const TwipRect& target, const QImage& image) {
    RecordedItem item = make(RecordedItem::Kind::Image);
    item.box = target;
    item.imageSize = image.size();
    item.image = image;
    items.push_back(std::move(item));
}

void RecordingSurface::onTextOut(int x, int y, const std::string& text, int width) {
    RecordedItem item = make(RecordedItem::Kind::TextOut);
    const int lh = PageFonts::lineHeight(font());
    item.text = text;
    // y grows upwards, so the cell's bottom is y minus the line height: -567 - 200 = -767.
    item.box = TwipRect{x, y, x + width, y - lh};
    item.height = lh;
    item.lines.push_back(PlacedLine{text, x, y, width});
    items.push_back(std::move(item));
}

void RecordingSurface::onDrawText(const TwipRect& box, const std::string& text, TextAlign align,
                                  const TextLayout& layout) {
    RecordedItem item = make(RecordedItem::Kind::DrawText);
    item.text = text;
    item.box = box;
    item.align = align;
    // This height is positive, while drawText returns the same value negated.
    item.height = layout.height;
    item.lines = layout.lines;
    items.push_back(std::move(item));
}

std::vector<RecordedItem> RecordingSurface::texts() const {
    std::vector<RecordedItem> result;
    for (const RecordedItem& item : items)
        if (item.kind == RecordedItem::Kind::TextOut || item.kind == RecordedItem::Kind::DrawText)
            result.push_back(item);
    return result;
}

std::vector<RecordedItem> RecordingSurface::ofKind(RecordedItem::Kind kind) const {
    std::vector<RecordedItem> result;
    for (const RecordedItem& item : items)
        if (item.kind == kind)
            result.push_back(item);
    return result;
}

std::optional<RecordedItem> RecordingSurface::findText(const std::string& text) const {
    // Compares bytes exactly and returns a copy, so the result stays usable after the list
    // changes.
    for (const RecordedItem& item : items)
        if ((item.kind == RecordedItem::Kind::TextOut || item.kind == RecordedItem::Kind::DrawText) &&
            item.text == text)
            return item;
    return std::nullopt;
}

std::vector<RecordedItem::Area> blackAreasOf(const RecordedItem& item) {
    std::vector<RecordedItem::Area> areas;
    if (item.kind != RecordedItem::Kind::Image || item.image.isNull())
        return areas;
    // One grey byte per pixel lets a single threshold serve every source format; values below 128
    // count as black.
    const QImage grey = item.image.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    const double boxWidth = item.box.right - item.box.left;
    const double boxHeight = item.box.top - item.box.bottom;
    auto black = [&](int x, int y) { return grey.constScanLine(y)[x] < 128; };
    auto sameLine = [&](int a, int b) {
        for (int x = 0; x < w; ++x) {
            if (black(x, a) != black(x, b))
                return false;
        }
        return true;
    };
    for (int y = 0; y < h;) {
        // Groups identical neighbouring pixel lines, from y up to but not including end, into one
        // band.
        int end = y + 1;
        while (end < h && sameLine(y, end))
            ++end;
        const double top = item.box.top - y * boxHeight / h;
        const double bottom = item.box.top - end * boxHeight / h;
        for (int x = 0; x < w;) {
            if (!black(x, y)) {
                ++x;
                continue;
            }
            // Extends the run to the first pixel that is not black. In a box 400 wide starting at
            // 0, four pixels black, black, white, black give the areas 0 to 200 and 300 to 400.
            int right = x + 1;
            while (right < w && black(right, y))
                ++right;
            areas.push_back(RecordedItem::Area{item.box.left + x * boxWidth / w, top,
                                               item.box.left + right * boxWidth / w, bottom});
            x = right;
        }
        // Continues below the band; a band without black pixels has added nothing.
        y = end;
    }
    return areas;
}

// The pointers refer to elements of items, so they become invalid when the list is cleared or
// reallocated by further drawing.
std::vector<std::pair<RecordedItem::Area, const RecordedItem*>> RecordingSurface::blackAreas() const {
    std::vector<std::pair<RecordedItem::Area, const RecordedItem*>> result;
    for (const RecordedItem& item : items) {
        if (item.kind == RecordedItem::Kind::FillBlack)
            result.emplace_back(item.area, &item);
        else if (item.kind == RecordedItem::Kind::Image)
            for (const RecordedItem::Area& area : blackAreasOf(item))
                result.emplace_back(area, &item);
    }
    return result;
}

void RecordingSurface::clear() {
    items.clear();
    // Page numbering restarts at 0, but the title, the begun and ended flags and the selected text
    // state remain.
    pageBreaks = 0;
}
