/*
 * Turns page operations into QPainter calls between beginDocument and endDocument. beginDocument
 * creates the painter and installs the twip scale, so the drawing code only has to negate y. Each
 * drawing operation fetches its painter through painter(), which first opens the pages still owed
 * and returns null outside a document, where drawing is silently skipped. Both text hooks end in
 * paintLine, and pictures pass through a per-document list that lets repeated ones be reused.
 */
#include "surface/PainterSurface.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const QColor kGreyText(192, 192, 192);

// A rectangle in the painter's coordinates (twips, y downwards) from page edges.
QRectF deviceRect(double left, double top, double right, double bottom) {
    // min and max accept edges in either order, and negating y swaps top and bottom: top -100 and
    // bottom -300 become y 100 to 300.
    return QRectF(QPointF(std::min(left, right), -std::max(top, bottom)),
                  QPointF(std::max(left, right), -std::min(top, bottom)));
}
} // namespace

// The scale is read from m_owned, not from the moved-from parameter; this relies on m_owned being
// declared before the scales. At 600 dpi the scale is 600 / 1440, about 0.417 dots per twip.
PainterSurface::PainterSurface(std::unique_ptr<QPagedPaintDevice> device)
    : m_owned(std::move(device)), m_scaleX(m_owned ? m_owned->logicalDpiX() / 1440.0 : 1.0),
      m_scaleY(m_owned ? m_owned->logicalDpiY() / 1440.0 : 1.0) {}

PainterSurface::PainterSurface(QPagedPaintDevice* borrowed)
    : m_borrowed(borrowed), m_scaleX(borrowed ? borrowed->logicalDpiX() / 1440.0 : 1.0),
      m_scaleY(borrowed ? borrowed->logicalDpiY() / 1440.0 : 1.0) {}

PainterSurface::~PainterSurface() {
    // Ends a document that was never closed with endDocument, while the device still exists.
    finish();
}

void PainterSurface::finish() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
}

bool PainterSurface::beginDocument(const QString& title) {
    // A second call during a running document is refused and leaves that document untouched.
    if (!device() || m_painter)
        return false;
    // The title has to reach the device before begin() starts the output.
    prepareDocument(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device()))
        return false;
    painter->setTransform(QTransform::fromScale(m_scaleX, m_scaleY));
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The painter is stored only once begin() has succeeded, so after a failure the surface still
    // counts as having no document.
    m_painter = std::move(painter);
    m_pendingPages = 0;
    // begin() already opens the first page, so newPage is needed only from the second one on.
    m_pagesStarted = 1;
    m_pictures.clear();
    return true;
}

void PainterSurface::endPage() {
    if (m_painter)
        ++m_pendingPages;
}

bool PainterSurface::endDocument() {
    if (!m_painter)
        return false;
    // The last endPage closed the last page; any before it left empty pages.
    for (; m_pendingPages > 1; --m_pendingPages) {
        // Three endPage calls after the last drawing give two newPage calls here, hence two empty
        // pages; a single one gives none.
        device()->newPage();
        ++m_pagesStarted;
    }
    m_pendingPages = 0;
    const bool ok = m_painter->end();
    m_painter.reset();
    m_pictures.clear();
    return ok;
}

// Fetch the painter only when something is about to be drawn, since the call itself starts pages.
// With two endPage calls pending it opens two pages, and the first of them stays empty.
QPainter* PainterSurface::painter() {
    if (!m_painter || !m_painter->isActive())
        return nullptr;
    for (; m_pendingPages > 0; --m_pendingPages) {
        device()->newPage();
        ++m_pagesStarted;
    }
    return m_painter.get();
}

QSize PainterSurface::pageSize() const {
    if (!device())
        return QSize();
    // Device dots divided by dots per twip give twips, rounded to the nearest whole one.
    return QSize(static_cast<int>(std::lround(device()->width() / m_scaleX)),
                 static_cast<int>(std::lround(device()->height() / m_scaleY)));
}

void PainterSurface::paintLine(QPainter& p, int x, int top, const std::string& text, int width) {
    if (text.empty())
        return;
    const PageFonts& fonts = PageFonts::instance();
    const PageFont f = font();
    // An opaque background covers the whole cell: with top -567 and a line height of 200, y 567 to
    // 767 is painted white before the glyphs.
    if (!transparent())
        p.fillRect(deviceRect(x, top, x + width, top - PageFonts::lineHeight(f)), Qt::white);
    p.setPen(grey() ? kGreyText : QColor(Qt::black));
    // drawGlyphRun expects the baseline, while top is the cell's upper edge, so the ascent is
    // added in downward coordinates.
    p.drawGlyphRun(QPointF(x, -top + fonts.ascent(f)), fonts.glyphRun(f, text));
}

void PainterSurface::onTextOut(int x, int y, const std::string& text, int width) {
    if (QPainter* p = painter())
        paintLine(*p, x, y, text, width);
}

void PainterSurface::onDrawText(const TwipRect& box, const std::string&, TextAlign,
                                const TextLayout& layout) {
    QPainter* p = painter();
    if (!p || layout.lines.empty())
        return;
    const int lh = PageFonts::lineHeight(font());
    // Clipping is set up only if the last line reaches past the box: top -900 with line height 200
    // ends at -1100, below a bottom of -1000.
    const bool clip = layout.lines.back().top - lh < box.bottom;
    if (clip) {
        // Everything below the bottom edge is cut off; left, right and top stay open.
        p->save();
        constexpr double kFar = 1e7;
        p->setClipRect(QRectF(QPointF(-kFar, -kFar), QPointF(kFar, -box.bottom)), Qt::IntersectClip);
    }
    for (const PlacedLine& line : layout.lines) {
        // A line starting at or below the bottom edge would be invisible; stopping here relies on
        // the lines being ordered downwards.
        if (line.top <= box.bottom)
            break;
        paintLine(*p, line.x, line.top, line.text, line.width);
    }
    if (clip)
        p->restore();
}

void PainterSurface::whiteBox(const TwipRect& box) {
    if (QPainter* p = painter())
        p->fillRect(deviceRect(box.left, box.top, box.right, box.bottom), Qt::white);
}

void PainterSurface::rectangle(const TwipRect& box) {
    QPainter* p = painter();
    // A box without width or height draws nothing, not even a line.
    if (!p || box.left == box.right || box.top == box.bottom)
        return;
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // A non-cosmetic pen is scaled with the page, so its width is one twip and not one device dot.
    pen.setCosmetic(false);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(deviceRect(box.left, box.top, box.right, box.bottom));
}

void PainterSurface::line(int x1, int y1, int x2, int y2) {
    QPainter* p = painter();
    if (!p)
        return;
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(false);
    p->setPen(pen);
    p->drawLine(QPointF(x1, -y1), QPointF(x2, -y2));
}

void PainterSurface::fillBlack(double left, double top, double right, double bottom) {
    if (QPainter* p = painter())
        p->fillRect(deviceRect(left, top, right, bottom), Qt::black);
}

void PainterSurface::drawImage(const TwipRect& target, const QImage& image) {
    QPainter* p = painter();
    if (!p || image.isNull())
        return;
    // Save and restore keep the hints and the composition mode away from later text and shapes.
    p->save();
    // Pixels stay as they are: a PDF gets no smoothing between them and no lossy compression of
    // them (a 1-bit black and white image is stored losslessly anyway).
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setRenderHint(QPainter::LosslessImageRendering, true);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(deviceRect(target.left, target.top, target.right, target.bottom), drawnBefore(image));
    p->restore();
}

const QImage& PainterSurface::drawnBefore(const QImage& image) {
    // Line by line over the bytes the pixels take (QImage's own comparison reads 1-bit images
    // pixel by pixel); images that differ only in bits beyond their width go to the device twice.
    const auto same = [&](const QImage& drawn) {
        if (drawn.size() != image.size() || drawn.format() != image.format() ||
            drawn.colorTable() != image.colorTable())
            return false;
        // Bytes per pixel line, rounded up: 9 pixels of 1 bit take (9 + 7) / 8 = 2 bytes. The
        // padding QImage adds after them is not compared.
        const auto used = static_cast<std::size_t>((image.width() * image.depth() + 7) / 8);
        for (int y = 0; y < image.height(); ++y) {
            if (std::memcmp(drawn.constScanLine(y), image.constScanLine(y), used) != 0)
                return false;
        }
        return true;
    };
    for (const QImage& drawn : m_pictures) {
        if (same(drawn))
            return drawn;
    }
    // The stored QImage shares its pixels with the caller's. The returned reference lasts only
    // until the next push_back may move the vector's elements, so use it at once.
    m_pictures.push_back(image);
    return m_pictures.back();
}
