#include "surface/PageFonts.h"

#include "model/Cp1251.h"
#include "resources/EmbeddedResources.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointF>
#include <cmath>

namespace {

quint16 be16(const QByteArray& table, int offset) {
    if (offset < 0 || offset + 2 > table.size())
        return 0;
    return static_cast<quint16>((static_cast<quint8>(table[offset]) << 8) |
                                static_cast<quint8>(table[offset + 1]));
}

const char* const kRegularResource = ":/fonts/LiberationSerif-Regular.ttf";
const char* const kBoldResource = ":/fonts/LiberationSerif-Bold.ttf";

// Paragraphs at line feeds (CR LF, LF or CR); a final line feed opens no empty line.
std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            paragraphs.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        paragraphs.push_back(std::move(current));
    return paragraphs;
}

// The lines of a paragraph that is not empty, as [start, end) of each: a line ends before the
// word that would pass the width, the blanks at the break dropped; the first word of a line
// (with any blanks before it) is always taken, and trailing blanks stay with the last line.
// `fits(from, to)` tells whether p[from, to) fits the width.
template <typename Fits>
std::vector<std::pair<size_t, size_t>> LineBreaks(const std::string& p, const Fits& fits) {
    std::vector<std::pair<size_t, size_t>> lines;
    const size_t n = p.size();
    size_t pos = 0;
    while (pos < n) {
        const size_t start = pos;
        size_t end = start;
        while (end < n && p[end] == ' ')
            ++end;
        while (end < n && p[end] != ' ')
            ++end;
        size_t next = n;
        for (;;) {
            size_t wordStart = end;
            while (wordStart < n && p[wordStart] == ' ')
                ++wordStart;
            if (wordStart == n) {
                end = n;
                next = n;
                break;
            }
            size_t wordEnd = wordStart;
            while (wordEnd < n && p[wordEnd] != ' ')
                ++wordEnd;
            if (!fits(start, wordEnd)) {
                next = wordStart;
                break;
            }
            end = wordEnd;
        }
        lines.emplace_back(start, end);
        pos = next;
    }
    return lines;
}

} // namespace

PageFonts::Face PageFonts::loadFace(const QString& resource, bool bold) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The print font %s is missing from the program's resources", qPrintable(resource));
    const QByteArray data = file.readAll();

    Face face;
    face.raw = QRawFont(data, 16.0, QFont::PreferNoHinting);
    if (!face.raw.isValid())
        qFatal("The print font %s cannot be loaded", qPrintable(resource));

    // Glyphs are drawn through the application font database: only a font known there by
    // name is embedded in a PDF as a font (text stays text); a raw font made from bytes
    // would be drawn as outlines. The database must have given us our very font, else the
    // glyph indexes would not match and the outlines are the safe way.
    face.draw = face.raw;
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (!families.isEmpty()) {
        QFont qfont(families.front());
        qfont.setBold(bold);
        qfont.setItalic(false);
        qfont.setPixelSize(100);
        qfont.setHintingPreference(QFont::PreferNoHinting);
        qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
        const QRawFont named = QRawFont::fromFont(qfont);
        bool same = named.isValid();
        for (const char* table : {"head", "hmtx", "cmap", "glyf"})
            same = same && named.fontTable(table) == face.raw.fontTable(table);
        if (same) {
            face.draw = named;
            face.embeddable = true;
        }
    }

    // The cell of the font mapper is usWinAscent + usWinDescent; hhea only if OS/2 lacks them.
    const QByteArray os2 = face.raw.fontTable("OS/2");
    const QByteArray hhea = face.raw.fontTable("hhea");
    face.ascentUnits = be16(os2, 74);
    face.descentUnits = be16(os2, 76);
    if (face.ascentUnits + face.descentUnits <= 0) {
        face.ascentUnits = static_cast<qint16>(be16(hhea, 4));
        face.descentUnits = -static_cast<qint16>(be16(hhea, 6));
    }

    // Advances straight from the horizontal metrics: design units, independent of hinting.
    const QByteArray hmtx = face.raw.fontTable("hmtx");
    const int metricCount = be16(hhea, 34);
    auto advanceOf = [&](quint32 glyph) -> int {
        if (metricCount <= 0)
            return 0;
        const int index =
            glyph < static_cast<quint32>(metricCount) ? static_cast<int>(glyph) : metricCount - 1;
        return be16(hmtx, index * 4);
    };

    for (int b = 0; b < 256; ++b) {
        if (b < 0x20)
            continue; // control bytes draw nothing and take no room
        const QString ch = cp1251::decode(std::string(1, static_cast<char>(b)));
        const QList<quint32> glyphs = face.raw.glyphIndexesForString(ch);
        const quint32 glyph = glyphs.isEmpty() ? 0 : glyphs.front();
        face.glyph[static_cast<size_t>(b)] = glyph;
        face.advance[static_cast<size_t>(b)] = advanceOf(glyph);
    }
    return face;
}

PageFonts::PageFonts() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        qFatal("Printing needs a QGuiApplication");
    ensureEmbeddedResources();
    m_regular = loadFace(QString::fromLatin1(kRegularResource), false);
    m_bold = loadFace(QString::fromLatin1(kBoldResource), true);
}

namespace {
// The fonts hold font engines of the application, so they go with it.
PageFonts* g_fonts = nullptr;
void dropFonts() {
    delete g_fonts;
    g_fonts = nullptr;
}
} // namespace

const PageFonts& PageFonts::instance() {
    if (!g_fonts) {
        g_fonts = new PageFonts;
        qAddPostRoutine(dropFonts);
    }
    return *g_fonts;
}

double PageFonts::scale(const PageFont& font) const {
    const Face& f = face(font);
    return static_cast<double>(lineHeight(font)) / (f.ascentUnits + f.descentUnits);
}

double PageFonts::ascent(const PageFont& font) const {
    return face(font).ascentUnits * scale(font);
}

std::int64_t PageFonts::widthUnits(const PageFont& font, const std::string& text) const {
    const Face& f = face(font);
    std::int64_t units = 0;
    for (const char c : text)
        units += f.advance[static_cast<unsigned char>(c)];
    return units;
}

int PageFonts::width(const PageFont& font, const std::string& text) const {
    return static_cast<int>(std::llround(widthUnits(font, text) * scale(font)));
}

TextLayout PageFonts::layout(const PageFont& font, const TwipRect& box, const std::string& text,
                             TextAlign align) const {
    TextLayout result;
    const Face& f = face(font);
    const double k = scale(font);
    const int boxWidth = box.right - box.left;
    const int lh = lineHeight(font);

    auto place = [&](std::string line, std::int64_t units) {
        PlacedLine placed;
        placed.width = static_cast<int>(std::llround(units * k));
        switch (align) {
        case TextAlign::Left:
            placed.x = box.left;
            break;
        case TextAlign::Center:
            placed.x = box.left + (boxWidth - placed.width) / 2;
            break;
        case TextAlign::Right:
            placed.x = box.right - placed.width;
            break;
        }
        placed.top = box.top - static_cast<int>(result.lines.size()) * lh;
        placed.text = std::move(line);
        result.lines.push_back(std::move(placed));
    };

    for (const std::string& p : Paragraphs(text)) {
        if (p.empty()) {
            place(std::string(), 0);
            continue;
        }
        // prefix[i] = design units of p[0, i)
        std::vector<std::int64_t> prefix(p.size() + 1, 0);
        for (size_t i = 0; i < p.size(); ++i)
            prefix[i + 1] = prefix[i] + f.advance[static_cast<unsigned char>(p[i])];
        const auto fits = [&](size_t from, size_t to) {
            return std::llround((prefix[to] - prefix[from]) * k) <= boxWidth;
        };
        for (const auto& [start, end] : LineBreaks(p, fits))
            place(p.substr(start, end - start), prefix[end] - prefix[start]);
    }
    result.height = static_cast<int>(result.lines.size()) * lh;
    return result;
}

QGlyphRun PageFonts::glyphRun(const PageFont& font, const std::string& text) const {
    const Face& f = face(font);
    const double k = scale(font);

    auto it = m_sized.find({font.bold, font.size});
    if (it == m_sized.end()) {
        QRawFont raw = f.draw;
        raw.setPixelSize(raw.unitsPerEm() * k);
        it = m_sized.emplace(std::make_pair(font.bold, font.size), raw).first;
    }

    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(text.size()));
    positions.reserve(static_cast<qsizetype>(text.size()));
    std::int64_t units = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20) {
            glyphs.push_back(f.glyph[b]);
            positions.push_back(QPointF(units * k, 0.0));
        }
        units += f.advance[b];
    }
    QGlyphRun run;
    run.setRawFont(it->second);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

bool PageFonts::drawsAsText() const {
    return m_regular.embeddable && m_bold.embeddable;
}
