#pragma once
// Page surfaces for the PDF417 tests: one that draws nothing, and one that rasterises what a
// symbol draws onto a grey image at a scanner's resolution.

#include "surface/PageSurface.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <memory>
#include <string>
#include <vector>

// Accepts everything and draws nothing.
class NullSurface : public PageSurface {
public:
    bool beginDocument(const QString&) override { return true; }
    void endPage() override {}
    bool endDocument() override { return true; }
    void setFont(const PageFont& font) override { font_ = font; }
    PageFont font() const override { return font_; }
    QSize measure(const std::string&) const override { return {1, 1}; }
    void textOut(int, int, const std::string&) override {}
    int drawText(const TwipRect&, const std::string&, TextAlign) override { return 0; }
    void setTransparent(bool) override {}
    void setGrey(bool) override {}
    void whiteBox(const TwipRect&) override {}
    void rectangle(const TwipRect&) override {}
    void line(int, int, int, int) override {}
    void fillBlack(double, double, double, double) override {}
    void drawImage(const TwipRect&, const QImage&) override {}
    QSize pageSize() const override { return {11906, 16838}; }

private:
    PageFont font_ = kBaseFont;
};

// Rasterises the page area `area` (twips, top > bottom) at `dpi` dots per inch onto a white
// Format_Grayscale8 image; the area's top-left corner is the image's origin. Antialiased, edges
// that cover part of a pixel make it grey and a picture is averaged under each pixel; otherwise
// every pixel is black or white.
class RasterSurface : public NullSurface {
public:
    RasterSurface(const TwipRect& area, int dpi, bool antialiased = true);
    ~RasterSurface() override;
    QImage image();

    void whiteBox(const TwipRect& box) override;
    void fillBlack(double left, double top, double right, double bottom) override;
    void drawImage(const TwipRect& target, const QImage& picture) override;

private:
    QRectF toPixels(double left, double top, double right, double bottom) const;
    TwipRect area_;
    double scale_;
    bool antialiased_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};
