#pragma once
// The drawing target of all printing: an A4 portrait page in twips (1/1440 inch).
// x grows to the right from the left edge of the printable area; y is 0 at its top edge
// and grows upwards, so every point on the page has y <= 0. Every page starts at y = -567.
//
// Texts are code page 1251 bytes, as the declaration holds them; a surface converts them
// when it draws. Every implementation measures with the same font and metrics, so a
// section measured on one surface lands at the same place on another.

#include <QImage>
#include <QSize>
#include <QString>
#include <string>

// A font as the page code names it: "Times New Roman" (drawn with the embedded Liberation
// Serif) with a cell height (ascent + descent) of 20 * size twips.
struct PageFont {
    int size = 10;
    bool bold = false;
    friend bool operator==(const PageFont&, const PageFont&) = default;
};

// The base font, selected for the whole job; operations that take no font use it.
inline constexpr PageFont kBaseFont{10, false};

// An A4 portrait page in twips as a PDF page has it (595 x 842 points).
inline constexpr QSize kA4PageTwips{11900, 16840};

// A box in twips, edges as on the page: top > bottom since y grows upwards.
struct TwipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class PageSurface {
public:
    virtual ~PageSurface() = default;

    // Document and pages. beginDocument returns false when the device cannot start a
    // document (then nothing else is drawn).
    virtual bool beginDocument(const QString& title) = 0;
    virtual void endPage() = 0;
    virtual bool endDocument() = 0;

    // The selected font; a new surface has the base font selected.
    virtual void setFont(const PageFont& font) = 0;
    virtual PageFont font() const = 0;

    // Width and line height of a single line in the selected font, both positive.
    virtual QSize measure(const std::string& text) const = 0;

    // Text with the top-left of its cell at (x, y).
    virtual void textOut(int x, int y, const std::string& text) = 0;

    // Text wrapped between words at the box's right edge, aligned; output below the bottom
    // edge is clipped. Returns the text's height as a negative number, 0 for "".
    virtual int drawText(const TwipRect& box, const std::string& text, TextAlign align) = 0;

    // Drawing state: transparent text background, grey text RGB(192,192,192).
    virtual void setTransparent(bool transparent) = 0;
    virtual void setGrey(bool grey) = 0;

    // Boxes and lines, solid black pen of width 1.
    virtual void whiteBox(const TwipRect& box) = 0;
    virtual void rectangle(const TwipRect& box) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;

    // A black filled area (barcode bars); edges in twips as in TwipRect, may be fractional.
    virtual void fillBlack(double left, double top, double right, double bottom) = 0;
    // A picture stretched into the target box, replacing what was there.
    virtual void drawImage(const TwipRect& target, const QImage& image) = 0;

    // The page's size in device pixels, which are twips on every surface here.
    virtual QSize pageSize() const = 0;
};
