/*
 * Makes grey, cleaned, turned and enlarged copies of a page image, and measures how speckled a
 * page is. Grey comes first: Median3, Turned and Enlarged read one byte a pixel, while SpeckShare
 * also takes colour pages. The source stays untouched, and a copy that cannot be allocated comes
 * back as a null image, which callers have to test.
 */
#include "barcode/PageFilters.h"

#include <algorithm>
#include <cmath>

namespace scan {
namespace {

constexpr uchar kWhite = 255;

// The weights zxing-cpp gives the colours itself, so that a grey copy reads as the colour page.
inline uchar luminance(unsigned r, unsigned g, unsigned b) {
    // The weights add up to 1024, hence the shift by 10; 0x200 rounds to the nearest. White gives
    // (261120 + 512) >> 10 = 255.
    return static_cast<uchar>((306 * r + 601 * g + 117 * b + 0x200) >> 10);
}

// Bilinear sample of a grey image at (x, y); white outside it.
inline uchar sample(const uchar* bits, qsizetype stride, int w, int h, double x, double y) {
    // Floor, as a plain cast would turn -0.5 into 0: the cell has to start at column -1 with ax =
    // 0.5, so that the edge fades half into white.
    const double fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h)
        return kWhite;
    const double ax = x - fx, ay = y - fy;
    auto at = [&](int px, int py) -> double {
        return px < 0 || py < 0 || px >= w || py >= h ? kWhite : bits[py * stride + px];
    };
    const double top = at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax;
    const double bottom = at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax;
    return static_cast<uchar>(std::lround(top * (1 - ay) + bottom * ay));
}

inline void sort2(uchar& a, uchar& b) {
    const uchar lo = std::min(a, b);
    b = std::max(a, b);
    a = lo;
}

} // namespace

QImage Grey(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_Grayscale8)
        return image;
    QImage source = image;
    const QImage::Format f = image.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) {
        if (!image.hasAlphaChannel())
            return image.convertToFormat(QImage::Format_Grayscale8);
        source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (source.isNull())
            return {};
    }
    QImage out(source.size(), QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    const QImage::Format sf = source.format();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = in[x];
            unsigned r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (sf != QImage::Format_RGB32) {
                const unsigned a = qAlpha(p);
                if (sf == QImage::Format_ARGB32) {
                    // Laid on white: black at alpha 128 gives 255 * 127 / 255 = 127.
                    r = (r * a + kWhite * (255 - a)) / 255;
                    g = (g * a + kWhite * (255 - a)) / 255;
                    b = (b * a + kWhite * (255 - a)) / 255;
                } else {
                    // Premultiplied colours are at most a, so adding the white share cannot pass
                    // 255.
                    r += 255 - a;
                    g += 255 - a;
                    b += 255 - a;
                }
            }
            dst[x] = luminance(r, g, b);
        }
    }
    return out;
}

// Share of the looked-at pixels that are darker than all four neighbours, or lighter than all
// four, by more than kApart. Only one row in four is looked at, and no border pixel, which would
// lack a neighbour. A speck two pixels wide does not count: each half has a neighbour like itself.
double SpeckShare(const QImage& image) {
    constexpr int kRowStep = 4, kApart = 96;
    // The green channel stands for the grey level: no copy of the page is made for this.
    int stride, offset;
    QImage grey;
    const QImage* source = &image;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        stride = 1, offset = 0;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // These pixels are 0xAARRGGBB words, so green is byte 1 in little-endian memory and byte 2
        // in big-endian.
        stride = 4, offset = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 2;
        break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        stride = 3, offset = 1;
        break;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        stride = 4, offset = 1;
        break;
    default:
        // If this fails, the null image has height 0, the loop is skipped and the share is 0.
        grey = Grey(image);
        source = &grey;
        stride = 1, offset = 0;
        break;
    }
    const int w = source->width(), h = source->height();
    qint64 looked = 0, alone = 0;
    for (int y = 1; y + 1 < h; y += kRowStep) {
        const uchar* up = source->constScanLine(y - 1) + offset;
        const uchar* row = source->constScanLine(y) + offset;
        const uchar* down = source->constScanLine(y + 1) + offset;
        for (int x = 1; x + 1 < w; ++x) {
            const int i = x * stride;
            const int p = row[i];
            const int lo = std::min({up[i], down[i], row[i - stride], row[i + stride]});
            const int hi = std::max({up[i], down[i], row[i - stride], row[i + stride]});
            // With neighbours from 130 to 250, a 20 counts (20 + 96 < 130) and a 40 does not.
            alone += p + kApart < lo || p > hi + kApart;
        }
        looked += w - 2;
    }
    return looked > 0 ? double(alone) / double(looked) : 0;
}

// Replaces each inner pixel by the median of its 3x3 square. A lone speck goes, but so does a line
// one pixel wide (3 dark of 9); one two pixels wide stays (6 of 9). The border is kept as copied,
// and results go to a separate image so that no filtered pixel feeds its neighbours.
QImage Median3(const QImage& grey) {
    const int w = grey.width(), h = grey.height();
    QImage out = grey.copy();
    if (out.isNull() || w < 3 || h < 3)
        return out;
    for (int y = 1; y + 1 < h; ++y) {
        const uchar* r0 = grey.constScanLine(y - 1);
        const uchar* r1 = grey.constScanLine(y);
        const uchar* r2 = grey.constScanLine(y + 1);
        uchar* dst = out.scanLine(y);
        for (int x = 1; x + 1 < w; ++x) {
            uchar p0 = r0[x - 1], p1 = r0[x], p2 = r0[x + 1];
            uchar p3 = r1[x - 1], p4 = r1[x], p5 = r1[x + 1];
            uchar p6 = r2[x - 1], p7 = r2[x], p8 = r2[x + 1];
            // The median of nine by the classic 19 exchanges; straight-line code the
            // compiler turns into vector instructions across x.
            sort2(p1, p2);
            sort2(p4, p5);
            sort2(p7, p8);
            sort2(p0, p1);
            sort2(p3, p4);
            sort2(p6, p7);
            sort2(p1, p2);
            sort2(p4, p5);
            sort2(p7, p8);
            // Each row of three is now sorted. The next exchanges leave the largest minimum in p6,
            // the smallest maximum in p2 and the median of the medians in p4.
            sort2(p0, p3);
            sort2(p5, p8);
            sort2(p4, p7);
            sort2(p3, p6);
            sort2(p1, p4);
            sort2(p2, p5);
            sort2(p4, p7);
            // The median of these three is that of all nine; it ends in p4.
            sort2(p4, p2);
            sort2(p6, p4);
            sort2(p4, p2);
            dst[x] = p4;
        }
    }
    return out;
}

// Positive degrees turn clockwise. The size is kept, so corners turned out of the frame are cut
// off.
QImage Turned(const QImage& grey, double degrees) {
    const int w = grey.width(), h = grey.height();
    QImage out(grey.size(), QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const uchar* bits = grey.constBits();
    const qsizetype stride = grey.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        uchar* dst = out.scanLine(y);
        // The source point of (x, y): the turn undone about the centre.
        const double dy = y - cy;
        // On a 3x3 page turned by 90, row 1 starts at (1, 2); two steps on, x = 2 reads (1, 0),
        // the top middle.
        double sx = cx - cx * c + dy * s, sy = cy + cx * s + dy * c;
        for (int x = 0; x < w; ++x, sx += c, sy -= s)
            dst[x] = sample(bits, stride, w, h, sx, sy);
    }
    return out;
}

QImage Enlarged(const QImage& grey, double factor) {
    const int w = static_cast<int>(grey.width() * factor), h = static_cast<int>(grey.height() * factor);
    QImage out(w, h, QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    const uchar* bits = grey.constBits();
    const qsizetype stride = grey.bytesPerLine();
    const int sw = grey.width(), sh = grey.height();
    for (int y = 0; y < h; ++y) {
        uchar* dst = out.scanLine(y);
        // Pixel centres are matched: at factor 2, rows 1 and 2 read 0.25 and 0.75. The clamp keeps
        // row 0, at -0.25, from mixing in the white outside.
        const double sy = std::clamp((y + 0.5) / factor - 0.5, 0.0, sh - 1.0);
        for (int x = 0; x < w; ++x)
            dst[x] = sample(bits, stride, sw, sh, std::clamp((x + 0.5) / factor - 0.5, 0.0, sw - 1.0), sy);
    }
    return out;
}

} // namespace scan
