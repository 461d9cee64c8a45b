#pragma once
// The measuring surface: a page with the same mapping and font as the printer page that
// keeps nothing. A section drawn on it returns where it would end.

#include "surface/SurfaceBase.h"

class MeasuringSurface final : public SurfaceBase {
public:
    // pageSize: the page of the surface it measures for, in twips.
    explicit MeasuringSurface(QSize pageSize = kA4PageTwips) : m_pageSize(pageSize) {}

    bool beginDocument(const QString&) override { return true; }
    void endPage() override {}
    bool endDocument() override { return true; }

    void whiteBox(const TwipRect&) override {}
    void rectangle(const TwipRect&) override {}
    void line(int, int, int, int) override {}
    void fillBlack(double, double, double, double) override {}
    void drawImage(const TwipRect&, const QImage&) override {}

    QSize pageSize() const override { return m_pageSize; }

private:
    void onTextOut(int, int, const std::string&, int) override {}
    void onDrawText(const TwipRect&, const std::string&, TextAlign, const TextLayout&) override {}

    QSize m_pageSize;
};
