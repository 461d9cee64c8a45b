#pragma once
// The one font of all printing and the text layout every surface shares.
//
// "Times New Roman" is drawn with the embedded Liberation Serif, which has its metrics and
// carries Cyrillic. A font of n points has a cell height (ascent + descent of the font's
// Windows metrics) of exactly 20 * n twips, as a positive font height asks of the system's
// font mapper. Widths come from the font's design advances (no hinting, no kerning), so they
// do not depend on any device: a text measured on one surface has the same width, the same
// line breaks and the same height on every other.
//
// Texts are code page 1251 bytes, so the tables here are indexed by byte.

#include "surface/PageSurface.h"

#include <QGlyphRun>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One line of a text laid out in a box: its bytes and the top-left of its cell, in twips.
struct PlacedLine {
    std::string text;
    int x = 0;
    int top = 0;
    int width = 0;
};

// A text laid out in a box: its lines and its total height (> 0, 0 for an empty text).
struct TextLayout {
    std::vector<PlacedLine> lines;
    int height = 0;
};

class PageFonts {
public:
    // The fonts, loaded on first use from the program's resources. Needs a QGuiApplication.
    static const PageFonts& instance();

    // Cell height (line height) of the font in twips: 20 * size.
    static int lineHeight(const PageFont& font) { return 20 * font.size; }
    // Distance from the top of the cell to the baseline, in twips (fractional).
    double ascent(const PageFont& font) const;

    // Width of a single line in twips, rounded to the nearest twip.
    int width(const PageFont& font, const std::string& text) const;
    // Width in font design units (the sum of the advances).
    std::int64_t widthUnits(const PageFont& font, const std::string& text) const;

    // Word-wrapped layout in the box: lines break at blanks before a word that would pass
    // the right edge (the blanks at a break are dropped; a word wider than the box stays
    // whole on its own line) and at line feeds (CR LF, LF or CR). Lines are placed from the
    // box's top down, aligned between its left and right edges. Nothing is clipped here.
    TextLayout layout(const PageFont& font, const TwipRect& box, const std::string& text,
                      TextAlign align) const;

    // The glyphs of a single line with their positions, for a painter whose device units
    // are twips and whose y grows downwards; origin is the line's baseline start.
    QGlyphRun glyphRun(const PageFont& font, const std::string& text) const;

    // Whether glyphs are drawn with a font the PDF output can embed (else as outlines).
    bool drawsAsText() const;

private:
    PageFonts();

    struct Face {
        QRawFont raw;                     // the embedded font itself: its tables give the metrics
        QRawFont draw;                    // the same font as the application's font database has it
        bool embeddable = false;          // draw came from the font database (else it is raw)
        std::array<quint32, 256> glyph{}; // glyph index per code page 1251 byte
        std::array<int, 256> advance{};   // advance width in design units per byte
        int ascentUnits = 0;              // usWinAscent
        int descentUnits = 0;             // usWinDescent
    };
    static Face loadFace(const QString& resource, bool bold);
    const Face& face(const PageFont& font) const { return font.bold ? m_bold : m_regular; }
    // Design units to twips for this font: twips = units * cell / (ascent + descent).
    double scale(const PageFont& font) const;

    Face m_regular;
    Face m_bold;
    mutable std::map<std::pair<bool, int>, QRawFont> m_sized; // drawing fonts by weight and size
};
