/*
 * Measures and lays out text in the selected font through PageFonts, then passes the result to the
 * subclass hooks.
 */
#include "surface/SurfaceBase.h"

QSize SurfaceBase::measure(const std::string& text) const {
    const PageFonts& fonts = PageFonts::instance();
    return QSize(fonts.width(m_font, text), PageFonts::lineHeight(m_font));
}

void SurfaceBase::textOut(int x, int y, const std::string& text) {
    onTextOut(x, y, text, PageFonts::instance().width(m_font, text));
}

int SurfaceBase::drawText(const TwipRect& box, const std::string& text, TextAlign align) {
    const TextLayout layout = PageFonts::instance().layout(m_font, box, text, align);
    onDrawText(box, text, align, layout);
    // Negated because y falls down the page: a layout 400 high returns -400.
    return -layout.height;
}
