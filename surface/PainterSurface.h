#pragma once
// A surface that paints on a paged Qt device (a PDF writer or a printer). The page code's
// twips, y growing upwards from the top of the printable area, become device coordinates
// through a scale (device dots per twip) and a flip of y.
//
// Pages are opened lazily: endPage only notes that the next drawing starts a new page, so
// the endPage that closes the last page does not leave an empty page behind; endPage twice
// in a row still gives an empty page, as a printer would.

#include "surface/SurfaceBase.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <vector>

class PainterSurface : public SurfaceBase {
public:
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    bool beginDocument(const QString& title) override;
    void endPage() override;
    bool endDocument() override;

    void whiteBox(const TwipRect& box) override;
    void rectangle(const TwipRect& box) override;
    void line(int x1, int y1, int x2, int y2) override;
    void fillBlack(double left, double top, double right, double bottom) override;
    void drawImage(const TwipRect& target, const QImage& image) override;

    // The printable area in twips.
    QSize pageSize() const override;

    // Pages output so far, the one being drawn included.
    int pageCount() const { return m_pagesStarted; }
    bool active() const { return m_painter && m_painter->isActive(); }

protected:
    // device: where to paint, set up for A4 portrait with its resolution; may be null, the
    // surface then draws nothing and beginDocument fails.
    explicit PainterSurface(std::unique_ptr<QPagedPaintDevice> device);
    // A device the caller owns and keeps alive longer than the surface (a print preview's).
    explicit PainterSurface(QPagedPaintDevice* borrowed);
    // Called by beginDocument before painting starts (e.g. to name the document).
    virtual void prepareDocument(const QString& title) { (void)title; }
    QPagedPaintDevice* device() const { return m_owned ? m_owned.get() : m_borrowed; }

private:
    void onTextOut(int x, int y, const std::string& text, int width) override;
    void onDrawText(const TwipRect& box, const std::string& text, TextAlign align,
                    const TextLayout& layout) override;
    // The painter, on the right page; null when nothing can be drawn.
    QPainter* painter();
    void paintLine(QPainter& p, int x, int top, const std::string& text, int width);
    void finish();
    // The picture as first drawn in this document when an equal one was drawn before.
    const QImage& drawnBefore(const QImage& image);

    std::unique_ptr<QPagedPaintDevice> m_owned;
    QPagedPaintDevice* m_borrowed = nullptr;
    std::unique_ptr<QPainter> m_painter;
    double m_scaleX;
    double m_scaleY;
    int m_pendingPages = 0;
    int m_pagesStarted = 0;
    // The pictures drawn in this document. A picture drawn again goes to the device as the very
    // image drawn before, which a PDF stores once (section 1's barcode stands on two pages).
    std::vector<QImage> m_pictures;
};
