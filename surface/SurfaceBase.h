#pragma once
// What every surface of this program shares: the selected font, the text colour and
// background mode, and measuring and laying out text with PageFonts. A surface only decides
// what to do with the laid-out text and the shapes.

#include "surface/PageFonts.h"
#include "surface/PageSurface.h"

class SurfaceBase : public PageSurface {
public:
    void setFont(const PageFont& font) override { m_font = font; }
    PageFont font() const override { return m_font; }
    QSize measure(const std::string& text) const override;

    void textOut(int x, int y, const std::string& text) final;
    int drawText(const TwipRect& box, const std::string& text, TextAlign align) final;

    void setTransparent(bool transparent) override { m_transparent = transparent; }
    void setGrey(bool grey) override { m_grey = grey; }
    bool transparent() const { return m_transparent; }
    bool grey() const { return m_grey; }

protected:
    // A single line with its cell's top-left at (x, y); width is its measured width.
    virtual void onTextOut(int x, int y, const std::string& text, int width) = 0;
    // A text laid out in a box; lines below the box's bottom edge are to be clipped.
    virtual void onDrawText(const TwipRect& box, const std::string& text, TextAlign align,
                            const TextLayout& layout) = 0;

private:
    PageFont m_font = kBaseFont;
    bool m_transparent = false;
    bool m_grey = false;
};
