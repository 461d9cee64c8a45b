/*
 * Turns page images into 8-bit grey, measures them, and makes filtered copies. Colour pages are
 * accepted by Grey, GreyInto, SpeckShare, ColourShare and InkRemoved; the other functions read one
 * byte a pixel without checking the format, so they must be given Format_Grayscale8. PrintLevels
 * has to run before SoftShare, Stretched and SymbolLikely, which take the levels it finds. The
 * filters leave their input untouched and return a null image when the output cannot be allocated,
 * so callers have to test for that. Nothing is remembered between calls except the buffer a caller
 * hands to GreyInto.
 */
#include "scan/PageFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace scan {
namespace {

constexpr uchar kWhite = 255;

// The weights zxing-cpp gives the colours itself, so that a grey copy reads as the colour page.
inline uchar luminance(unsigned r, unsigned g, unsigned b) {
    // The weights add up to 1024, so the shift by 10 divides by their sum and 0x200 rounds to
    // nearest. White stays exact: (255 * 1024 + 512) >> 10 is 255.
    return static_cast<uchar>((306 * r + 601 * g + 117 * b + 0x200) >> 10);
}

// Bilinear sample of a grey image at (x, y); white outside it.
inline uchar sample(const uchar* bits, qsizetype stride, int w, int h, double x, double y) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // A corner at -1 is let through because its right or lower neighbour may be pixel 0, which
    // still has a share. At x = -0.25 the weight is 0.75 on column 0 and 0.25 on white, so the
    // picture's edge fades instead of breaking off.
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

// Leaves the smaller value in a and the larger in b. It has no branches on the pixels in its own
// code, and the order of the arguments matters: Median3 also calls it with the higher-numbered
// variable first.
inline void sort2(uchar& a, uchar& b) {
    const uchar lo = std::min(a, b);
    b = std::max(a, b);
    a = lo;
}

} // namespace

namespace {

// One row of 32-bit pixels to grey, as zxing-cpp weighs them.
void greyRow32(const QRgb* in, uchar* out, int w, QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32: {
        // Byte by byte (B, G, R, X in memory on a little-endian machine), so that the compiler
        // takes several pixels at once.
        constexpr bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
        // Format_RGB32 is a 32-bit word 0xffRRGGBB, so the place of each colour in memory depends
        // on the byte order: B, G, R, X on a little-endian machine and X, R, G, B on a big-endian
        // one.
        constexpr int r = little ? 2 : 1, g = little ? 1 : 2, b = little ? 0 : 3;
        const uchar* bytes = reinterpret_cast<const uchar*>(in);
        for (int x = 0; x < w; ++x, bytes += 4)
            out[x] = luminance(bytes[r], bytes[g], bytes[b]);
        return;
    }
    case QImage::Format_ARGB32:
        for (int x = 0; x < w; ++x) {
            // Blends the pixel over white paper, each channel being (colour * a + 255 * (255 - a))
            // / 255. With alpha 0 every channel becomes 255 whatever colour is stored; black at
            // alpha 128 gives 127.
            const unsigned a = qAlpha(in[x]), white = kWhite * (255 - a);
            out[x] = luminance((qRed(in[x]) * a + white) / 255, (qGreen(in[x]) * a + white) / 255,
                               (qBlue(in[x]) * a + white) / 255);
        }
        return;
    default: // premultiplied: the paper shows through by what the alpha leaves
        for (int x = 0; x < w; ++x) {
            // The colours are already multiplied by alpha, so only the paper's part is added. A
            // valid premultiplied channel is no larger than its alpha, which keeps the sum within
            // 255; a fully transparent pixel is 0 + 255, white.
            const unsigned clear = 255 - qAlpha(in[x]);
            out[x] = luminance(qRed(in[x]) + clear, qGreen(in[x]) + clear, qBlue(in[x]) + clear);
        }
        return;
    }
}

void greyRow24(const uchar* in, uchar* out, int w, bool rgb) {
    // Green is the middle byte in both orders, so only the places of red and blue are swapped.
    const int r = rgb ? 0 : 2, b = rgb ? 2 : 0;
    for (int x = 0; x < w; ++x, in += 3)
        out[x] = luminance(in[r], in[1], in[b]);
}

} // namespace

QImage GreyInto(const QImage& image, QImage& into) {
    // The result here shares the caller's pixels and `into` is left as it was, so a caller must
    // use the returned image and not assume that `into` holds the page.
    if (image.isNull() || image.format() == QImage::Format_Grayscale8)
        return image;
    const QImage::Format f = image.format();
    const bool bits32 =
        f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    const bool bits24 = f == QImage::Format_RGB888 || f == QImage::Format_BGR888;
    // Handled before the general path because the pixels are single bits: each picks one of two
    // greys worked out once from the colour table, so a table with white first and one with black
    // first both come out right.
    if (f == QImage::Format_Mono || f == QImage::Format_MonoLSB) {
        // A 1-bit scan (a fax, a black-and-white scan): eight pixels a byte, by a table.
        const QList<QRgb> colours = image.colorTable();
        if (colours.size() < 2)
            return into = image.convertToFormat(QImage::Format_Grayscale8);
        const uchar shade[2] = {luminance(qRed(colours[0]), qGreen(colours[0]), qBlue(colours[0])),
                                luminance(qRed(colours[1]), qGreen(colours[1]), qBlue(colours[1]))};
        // The buffer is reused only when nobody else shares its pixels. If an image returned
        // earlier is still held, isDetached() is false and a new buffer is made; otherwise
        // scanLine() would detach and copy the old page first, only for it to be overwritten.
        if (into.size() != image.size() || into.format() != QImage::Format_Grayscale8 || !into.isDetached()) {
            // Lets go of the old buffer before the new one is requested, so that this function
            // does not hold two pages at once.
            into = QImage();
            into = QImage(image.size(), QImage::Format_Grayscale8);
            if (into.isNull())
                return {};
        }
        const bool msb = f == QImage::Format_Mono;
        const int w = image.width();
        for (int y = 0; y < image.height(); ++y) {
            const uchar* in = image.constScanLine(y);
            uchar* out = into.scanLine(y);
            for (int x = 0; x < w; ++x) {
                // Format_Mono keeps the leftmost pixel in the highest bit, Format_MonoLSB in the
                // lowest. Pixel 10 lies in byte 1, at bit 5 for the first and bit 2 for the
                // second.
                const int bit = msb ? 7 - (x & 7) : x & 7;
                out[x] = shade[(in[x >> 3] >> bit) & 1];
            }
        }
        return into;
    }
    if (!bits32 && !bits24) {
        // Palettes, 16 bits a channel: rare in scans, converted by Qt.
        if (!image.hasAlphaChannel())
            return into = image.convertToFormat(QImage::Format_Grayscale8);
        // Goes through premultiplied pixels so that the transparent parts are laid on white by
        // greyRow32. The recursion is one level deep, as the converted format is one of the 32-bit
        // formats handled below.
        const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return premultiplied.isNull() ? QImage() : GreyInto(premultiplied, into);
    }
    if (into.size() != image.size() || into.format() != QImage::Format_Grayscale8 || !into.isDetached()) {
        into = QImage();
        into = QImage(image.size(), QImage::Format_Grayscale8);
        if (into.isNull())
            return {};
    }
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        if (bits32)
            greyRow32(reinterpret_cast<const QRgb*>(image.constScanLine(y)), into.scanLine(y), w, f);
        else
            greyRow24(image.constScanLine(y), into.scanLine(y), w, f == QImage::Format_RGB888);
    }
    return into;
}

// For callers without a buffer to keep: the local one shares its pixels with the returned image,
// so they outlive this function.
QImage Grey(const QImage& image) {
    QImage into;
    return GreyInto(image, into);
}

namespace {

// Pixels of the row that stand alone, much darker or lighter than their four neighbours: in
// bytes, with the pixel's stride known, so that the compiler does the row many pixels at a time.
template <int Stride> unsigned aloneInRow(const uchar* up, const uchar* row, const uchar* down, int w) {
    constexpr int kApart = 96;
    unsigned alone = 0;
    // The first and last columns are left out because they lack a neighbour on one side; a row
    // narrower than three pixels gives 0.
    for (int x = 1; x + 1 < w; ++x) {
        const int i = x * Stride;
        const uchar p = row[i];
        const uchar lo = std::min(std::min(up[i], down[i]), std::min(row[i - Stride], row[i + Stride]));
        const uchar hi = std::max(std::max(up[i], down[i]), std::max(row[i - Stride], row[i + Stride]));
        // p + kApart < lo, p > hi + kApart, without leaving bytes.
        const uchar below = lo > kApart ? static_cast<uchar>(lo - kApart) : 0;
        // Both limits stop at the ends of the byte range, where the strict comparisons can no
        // longer be true. Neighbours no darker than 200 make a pixel below 104 count as a dark
        // speck; with a darkest neighbour of 96 or less, `below` is 0 and no pixel can be under
        // it.
        const uchar above = hi < 255 - kApart ? static_cast<uchar>(hi + kApart) : 255;
        alone += static_cast<unsigned>((p < below) | (p > above));
    }
    return alone;
}

// Stride is the bytes from one pixel to the next and offset the byte within a pixel that is
// compared. Rows 1, 9, 17 and so on are tested, each against the rows directly above and below it,
// so the first and last rows serve only as neighbours.
template <int Stride> double speckShare(const QImage& source, int offset) {
    constexpr int kRowStep = 8;
    const int w = source.width(), h = source.height();
    qint64 looked = 0, alone = 0;
    for (int y = 1; y + 1 < h; y += kRowStep) {
        alone += aloneInRow<Stride>(source.constScanLine(y - 1) + offset, source.constScanLine(y) + offset,
                                    source.constScanLine(y + 1) + offset, w);
        looked += w - 2;
    }
    // The test for more than zero also covers images one or two pixels wide, for which w - 2 is
    // not positive.
    return looked > 0 ? double(alone) / double(looked) : 0;
}

} // namespace

double SpeckShare(const QImage& image) {
    // The green channel stands for the grey level: no copy of the page is made for this.
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return speckShare<1>(image, 0);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // Green is byte 1 of a 32-bit QRgb on a little-endian machine and byte 2 on a big-endian
        // one. The RGBX8888 and RGBA8888 formats below have a fixed byte order, so their green is
        // at 1 on both.
        return speckShare<4>(image, QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 2);
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return speckShare<3>(image, 1);
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
        return speckShare<4>(image, 1);
    default:
        return speckShare<1>(Grey(image), 0);
    }
}

// Tries each angle in quarter degrees and keeps the one that gathers the dark points into the
// fewest, fullest rows. The answer is thus a multiple of 0.25 away from -most; Turned with the
// negated angle sets the page straight.
double PageSkew(const QImage& grey, double most) {
    // The dark pixels of a copy a quarter the size: enough for lines, few enough to count fast.
    constexpr int kShrink = 4;
    constexpr double kStep = 0.25;
    const int w = grey.width() / kShrink, h = grey.height() / kShrink;
    std::vector<std::pair<float, float>> dark;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = 0; dy < kShrink; ++dy) {
                const uchar* row = grey.constScanLine(y * kShrink + dy) + x * kShrink;
                for (int dx = 0; dx < kShrink; ++dx)
                    sum += row[dx];
            }
            // Compares the sum of the 16 pixels with 16 * 128, which is their mean against mid
            // grey without a division. Points are measured from the centre of the small copy, so
            // that turning them keeps them within half a diagonal of it.
            if (sum < 128 * kShrink * kShrink)
                dark.emplace_back(static_cast<float>(x - w / 2), static_cast<float>(y - h / 2));
        }
    }
    // Too few dark points to show lines; an empty or nearly blank page is reported as straight.
    if (dark.size() < 100)
        return 0;
    const int diagonal = static_cast<int>(std::hypot(w, h)) + 2;
    std::vector<int> profile(static_cast<size_t>(diagonal));
    double best = 0, bestScore = -1;
    for (double a = -most; a <= most + 1e-9; a += kStep) {
        // A point on a line turned clockwise by a lies at height y·cos a − x·sin a.
        const float c = static_cast<float>(std::cos(a * M_PI / 180)),
                    s = static_cast<float>(std::sin(a * M_PI / 180));
        std::fill(profile.begin(), profile.end(), 0);
        for (const auto& [x, y] : dark) {
            // The height may be negative, so half the diagonal is added to make it an index. The
            // bounds test guards the vector against points at the far ends.
            const int bin = static_cast<int>(y * c - x * s) + diagonal / 2;
            if (bin >= 0 && bin < diagonal)
                ++profile[static_cast<size_t>(bin)];
        }
        double score = 0;
        // The number of points is nearly the same at every angle, so the sum of squares grows as
        // they crowd together: 20 points in one row score 400, split over two rows only 200.
        for (int n : profile)
            score += double(n) * n;
        // Scores within a millionth of each other count as equal, and then the angle nearer to
        // zero wins. Without this, a page with no clear direction would be given the first angle
        // tried, -most. The start value of -1 lets that first angle in.
        if (score > bestScore + 1e-6 * score ||
            (std::abs(score - bestScore) <= 1e-6 * score && std::abs(a) < std::abs(best)))
            bestScore = score, best = a;
    }
    return best;
}

// Builds a histogram from every fourth row and every second column, then walks it upwards once.
// The print level is where 1 % of the samples is reached and the paper level where half is, so
// print is never above paper, but the two can be equal on a flat page.
Levels PrintLevels(const QImage& grey) {
    std::array<qint64, 256> counts{};
    qint64 all = 0;
    for (int y = 0; y < grey.height(); y += 4) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); x += 2)
            ++counts[row[x]];
        // Matches the number of columns visited, rounding up for odd widths: at width 5 the
        // columns 0, 2 and 4 are read, and (5 + 1) / 2 is 3.
        all += (grey.width() + 1) / 2;
    }
    Levels levels;
    qint64 below = 0;
    bool print = false;
    for (int v = 0; v < 256; ++v) {
        below += counts[static_cast<size_t>(v)];
        if (!print && below * 100 >= all) {
            levels.print = v;
            print = true;
        }
        if (below * 2 >= all) {
            levels.paper = v;
            break;
        }
    }
    return levels;
}

double SoftShare(const QImage& grey, const Levels& levels) {
    // The outer quarters of the range count as clear print or clear paper. With print 40 and paper
    // 240 the quarter is 50: levels below 190 are print, and those from 91 to 189 are mid grey. A
    // page without any print gives 0.
    const int quarter = std::max(1, levels.paper - levels.print) / 4;
    const int dark = levels.print + quarter, light = levels.paper - quarter;
    qint64 print = 0, mid = 0;
    for (int y = 0; y < grey.height(); y += 2) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            print += row[x] < light;
            mid += row[x] < light && row[x] > dark;
        }
    }
    return print > 0 ? double(mid) / double(print) : 0;
}

QImage Stretched(const QImage& grey, const Levels& levels) {
    QImage out(grey.size(), QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    std::array<uchar, 256> map;
    // At least 1, since print and paper may be equal and the span is a divisor. Such a page is
    // split in two: levels up to print become 0, those above it 255.
    const int span = std::max(1, levels.paper - levels.print);
    // One table entry for each level saves a division for each pixel. With print 100 and paper
    // 200, level 150 becomes 127, while 80 is clamped to 0 and 230 to 255.
    for (int v = 0; v < 256; ++v)
        map[static_cast<size_t>(v)] = static_cast<uchar>(std::clamp((v - levels.print) * 255 / span, 0, 255));
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            dst[x] = map[in[x]];
    }
    return out;
}

QImage Median3(const QImage& grey) {
    const int w = grey.width(), h = grey.height();
    // Starts from a full copy because the loop writes only the inner pixels; the outermost rows
    // and columns keep their values. Reading from `grey` and writing to `out` keeps medians
    // already written out of later neighbourhoods.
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
            // From here the ordered rows are reduced to three candidates: p6 gets the largest of
            // the row minima, p2 the smallest of the row maxima and p4 the median of the row
            // medians. The other six variables no longer matter.
            sort2(p0, p3);
            sort2(p5, p8);
            sort2(p4, p7);
            sort2(p3, p6);
            sort2(p1, p4);
            sort2(p2, p5);
            sort2(p4, p7);
            // The last three exchanges leave the median of p2, p4 and p6 in p4, which is the
            // median of all nine. From p4 = 40, p2 = 90 and p6 = 60 they leave 60 there.
            sort2(p4, p2);
            sort2(p6, p4);
            sort2(p4, p2);
            dst[x] = p4;
        }
    }
    return out;
}

// Works backwards: for each output pixel it finds the source point that lands there, so the result
// has no holes. The size stays the same, so corners that turn out of the frame are cut off.
QImage Turned(const QImage& grey, double degrees) {
    const int w = grey.width(), h = grey.height();
    QImage out(grey.size(), QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    // Source points in 16.16 fixed point, stepped along each row.
    constexpr double kOne = 65536;
    const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    const auto dx = static_cast<qint64>(std::llround(c * kOne)),
               dy = static_cast<qint64>(std::llround(-s * kOne));
    const uchar* bits = grey.constBits();
    const qsizetype stride = grey.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        uchar* dst = out.scanLine(y);
        // The source point of (0, y): the turn undone about the centre.
        const double ry = y - cy;
        // Worked out afresh for each row, so that the rounding of dx and dy adds up along one row
        // only: at most half of 1/65536 a pixel, about 0.04 pixels after 5000 steps.
        auto sx = static_cast<qint64>(std::llround((cx - cx * c + ry * s) * kOne));
        auto sy = static_cast<qint64>(std::llround((cy + cx * s + ry * c) * kOne));
        for (int x = 0; x < w; ++x, sx += dx, sy += dy) {
            const qint64 x0 = sx >> 16, y0 = sy >> 16;
            // The fast path needs all four neighbours inside the image. The shift rounds down, so
            // a point at -0.5 gives -1 and goes to sample(), as do points on the last row and
            // column, which have no neighbour beyond them.
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
                const auto fx = static_cast<unsigned>((sx >> 8) & 0xff),
                           fy = static_cast<unsigned>((sy >> 8) & 0xff);
                const uchar* p = bits + y0 * stride + x0;
                const unsigned top = p[0] * (256 - fx) + p[1] * fx;
                const unsigned bottom = p[stride] * (256 - fx) + p[stride + 1] * fx;
                // The two pairs of weights each add up to 256, so the total is in 1/65536; 32768
                // rounds it. The largest value, 255 * 65536 + 32768, fits 32 bits.
                dst[x] = static_cast<uchar>((top * (256 - fy) + bottom * fy + 32768) >> 16);
            } else {
                dst[x] = sample(bits, stride, w, h, sx / kOne, sy / kOne);
            }
        }
    }
    return out;
}

namespace {

// Lanczos' kernel of three lobes: the sharpest of the common ones, bars keep their edges.
constexpr int kTaps = 6;
double lanczos(double x) {
    x = std::abs(x);
    // The formula below would be 0 / 0 here; the kernel's limit at the centre is 1.
    if (x < 1e-9)
        return 1;
    if (x >= 3)
        return 0;
    const double px = M_PI * x;
    return 3 * std::sin(px) * std::sin(px / 3) / (px * px);
}

// For each target position along an axis of `from` source pixels resampled to `to`: the first
// source pixel of its kTaps and their weights in 1/4096.
struct Taps {
    std::vector<int> first;
    std::vector<std::array<int, kTaps>> weights;
};

// `first` may be negative or reach past the end near the borders; whoever uses the weights has to
// clamp the positions, as Resampled does. `to` must be at least 1.
Taps taps(int from, int to) {
    Taps t;
    t.first.resize(static_cast<size_t>(to));
    t.weights.resize(static_cast<size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        // Pixel centres are matched, not corners, which keeps the picture from shifting. Going
        // from 100 to 200 pixels, target 5 lies at 5.5 * 0.5 - 0.5 = 2.25 and uses source pixels 0
        // to 5; target 0 lies at -0.25 and starts at -3.
        const double p = (i + 0.5) * step - 0.5;
        const int base = static_cast<int>(std::floor(p)) - kTaps / 2 + 1;
        std::array<double, kTaps> w{};
        double sum = 0;
        for (int k = 0; k < kTaps; ++k)
            sum += w[static_cast<size_t>(k)] = lanczos(p - (base + k));
        auto& out = t.weights[static_cast<size_t>(i)];
        int given = 0;
        for (int k = 0; k < kTaps; ++k)
            given += out[static_cast<size_t>(k)] = static_cast<int>(std::lround(4096 * w[static_cast<size_t>(k)] / sum));
        // Rounding can leave the sum a little off 4096. The difference goes to the tap at or just
        // before the point, so that an even area keeps its exact grey.
        out[kTaps / 2 - 1] += 4096 - given;
        t.first[static_cast<size_t>(i)] = base;
    }
    return t;
}

} // namespace

// Filters across first and then down, which takes twelve products a pixel instead of 36. The
// across pass is neither rounded nor clamped, so its values stay in 1/4096 and may be negative.
QImage Resampled(const QImage& grey, int width, int height) {
    const int sw = grey.width(), sh = grey.height();
    if (grey.isNull() || width < 1 || height < 1)
        return {};
    QImage out(width, height, QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    const Taps across = taps(sw, width), down = taps(sh, height);
    // Rows resampled across once each, kept for the output rows that use them.
    std::vector<int> cache(static_cast<size_t>(kTaps) * static_cast<size_t>(width));
    std::array<int, kTaps> cachedRow;
    cachedRow.fill(-1);
    auto rowAcross = [&](int y, int* into) {
        const uchar* in = grey.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int f = across.first[static_cast<size_t>(x)];
            const auto& w = across.weights[static_cast<size_t>(x)];
            int v = 0;
            // Away from the borders all six taps are inside and need no clamping; near them the
            // edge pixel is repeated.
            if (f >= 0 && f + kTaps <= sw) {
                for (int k = 0; k < kTaps; ++k)
                    v += w[static_cast<size_t>(k)] * in[f + k];
            } else {
                for (int k = 0; k < kTaps; ++k)
                    v += w[static_cast<size_t>(k)] * in[std::clamp(f + k, 0, sw - 1)];
            }
            into[x] = v; // in 1/4096
        }
    };
    std::array<const int*, kTaps> rows;
    for (int y = 0; y < height; ++y) {
        const int f = down.first[static_cast<size_t>(y)];
        const auto& w = down.weights[static_cast<size_t>(y)];
        for (int k = 0; k < kTaps; ++k) {
            const int sy = std::clamp(f + k, 0, sh - 1);
            // An output row uses at most six consecutive source rows, and these have different
            // remainders by 6, so none overwrites another that `rows` already points to. Rows
            // repeated by the clamp share one slot. Changing the number of slots without kTaps
            // would break this.
            const auto slot = static_cast<size_t>(sy % kTaps);
            if (cachedRow[slot] != sy) {
                rowAcross(sy, cache.data() + slot * static_cast<size_t>(width));
                cachedRow[slot] = sy;
            }
            rows[static_cast<size_t>(k)] = cache.data() + slot * static_cast<size_t>(width);
        }
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            qint64 v = 0;
            for (int k = 0; k < kTaps; ++k)
                v += qint64(w[static_cast<size_t>(k)]) * rows[static_cast<size_t>(k)][x];
            // Two passes in 1/4096 make 1/2^24, hence the shift by 24 with 2^23 for rounding, and
            // a 64-bit sum. The clamp is needed because the kernel's negative lobes overshoot
            // beside sharp edges.
            dst[x] = static_cast<uchar>(std::clamp<qint64>((v + (qint64(1) << 23)) >> 24, 0, 255));
        }
    }
    return out;
}

QImage Enlarged(const QImage& grey, double factor) {
    // The sizes are cut to whole pixels and kept at 1 or more: 1001 pixels enlarged 1.5 times give
    // 1501. A null image stays null, as Resampled tests for it.
    return Resampled(grey, std::max(1, static_cast<int>(grey.width() * factor)),
                     std::max(1, static_cast<int>(grey.height() * factor)));
}

QImage Blurred(const QImage& grey, double sigma) {
    const int w = grey.width(), h = grey.height();
    // The kernel is cut off at 2.5 sigma, where little weight is left: a sigma of 1.2 gives r = 3
    // and seven taps. Sigma must be above zero, as it divides the exponent below.
    const int r = std::max(1, static_cast<int>(std::ceil(2.5 * sigma)));
    // Weights in 1/256: a row of sums fits 16 bits, a column of them 32.
    std::vector<int> kernel(static_cast<size_t>(2 * r + 1));
    double sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += std::exp(-i * i / (2 * sigma * sigma));
    int given = 0;
    for (int i = -r; i <= r; ++i)
        given += kernel[static_cast<size_t>(i + r)] =
            static_cast<int>(std::lround(256 * std::exp(-i * i / (2 * sigma * sigma)) / sum));
    // The centre takes up the rounding so that the weights add up to 256. For a sigma of 1.2 they
    // round to 4, 21, 60, 85, 60, 21, 4, which is 255, and the centre becomes 86.
    kernel[static_cast<size_t>(r)] += 256 - given;
    QImage out(grey.size(), QImage::Format_Grayscale8);
    if (out.isNull() || w < 1 || h < 1)
        return {};
    // Across each row into 16-bit rows kept in a ring of 2r + 1, then down.
    const int ring = 2 * r + 1;
    std::vector<quint16> rows(static_cast<size_t>(ring) * static_cast<size_t>(w));
    std::vector<int> cachedRow(static_cast<size_t>(ring), -1);
    std::vector<uchar> padded(static_cast<size_t>(w + 2 * r));
    auto across = [&](int y, quint16* into) {
        const uchar* in = grey.constScanLine(y);
        // The row is laid r places in, with its first and last pixels repeated on either side, so
        // the inner loop can read all its taps without a bounds test.
        std::copy(in, in + w, padded.begin() + r);
        std::fill(padded.begin(), padded.begin() + r, in[0]);
        std::fill(padded.end() - r, padded.end(), in[w - 1]);
        for (int x = 0; x < w; ++x) {
            int a = 0;
            for (int i = 0; i < ring; ++i)
                a += kernel[static_cast<size_t>(i)] * padded[static_cast<size_t>(x + i)];
            into[x] = static_cast<quint16>(a);
        }
    };
    std::vector<int> column(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        // Starts at half of 65536 so that the final shift by 16 rounds to nearest.
        std::fill(column.begin(), column.end(), 128 * 256);
        for (int i = -r; i <= r; ++i) {
            const int sy = std::clamp(y + i, 0, h - 1);
            // The 2r + 1 rows around y are consecutive and so fall into different slots; going
            // down one row, usually only one new source row has to be filtered across.
            const auto slot = static_cast<size_t>(sy % ring);
            quint16* row = rows.data() + slot * static_cast<size_t>(w);
            if (cachedRow[slot] != sy) {
                across(sy, row);
                cachedRow[slot] = sy;
            }
            const int k = kernel[static_cast<size_t>(i + r)];
            for (int x = 0; x < w; ++x)
                column[static_cast<size_t>(x)] += k * row[x];
        }
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            dst[x] = static_cast<uchar>(std::min(255, column[static_cast<size_t>(x)] >> 16));
    }
    return out;
}

// Cuts the page into 32-pixel blocks and counts those in which dark and light alternate along one
// direction only. Strips at the right and bottom too narrow for a whole block are not looked at.
bool SymbolLikely(const QImage& grey, const Levels& levels) {
    constexpr int kBlock = 32;
    // A symbol of the smallest kind at 150 dpi covers more blocks than this.
    constexpr int kEnough = 24;
    const int middle = (levels.print + levels.paper) / 2;
    const int bw = grey.width() / kBlock, bh = grey.height() / kBlock;
    int likely = 0;
    std::vector<int> across(static_cast<size_t>(std::max(bw, 0))), down(static_cast<size_t>(std::max(bw, 0)));
    for (int by = 0; by < bh; ++by) {
        std::fill(across.begin(), across.end(), 0);
        std::fill(down.begin(), down.end(), 0);
        // Every other row of the block, against the row below it and along itself.
        for (int y = by * kBlock; y < (by + 1) * kBlock - 1; y += 2) {
            const uchar* row = grey.constScanLine(y);
            const uchar* below = grey.constScanLine(y + 1);
            for (int b = 0; b < bw; ++b) {
                int a = 0, d = 0;
                for (int x = b * kBlock; x < (b + 1) * kBlock - 1; ++x) {
                    const bool dark = row[x] < middle;
                    a += dark != (row[x + 1] < middle);
                    d += dark != (below[x] < middle);
                }
                across[static_cast<size_t>(b)] += a;
                down[static_cast<size_t>(b)] += d;
            }
        }
        for (int b = 0; b < bw; ++b)
        {
            // A symbol's rows run across, or down on a page turned by a quarter.
            const int a = across[static_cast<size_t>(b)], d = down[static_cast<size_t>(b)];
            // 48 changes over 16 rows are three a row, enough to tell bars from a single edge.
            // Upright bars four pixels wide give 7 * 16 = 112 across and none down, which counts;
            // 80 across with 21 down does not, since 4 * 21 is more than 80.
            likely += (a >= 48 && a >= 4 * d) || (d >= 48 && d >= 4 * a);
        }
    }
    return likely >= kEnough;
}

bool Bilevel(const QImage& grey) {
    qint64 all = 0, extreme = 0;
    for (int y = 0; y < grey.height(); y += 7) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); x += 3) {
            ++all;
            // Levels within eight of either end count as black or white, so slight noise from an
            // earlier conversion does not hide a 1-bit scan. An empty image yields false.
            extreme += row[x] < 8 || row[x] > 247;
        }
    }
    return all > 0 && extreme * 100 >= all * 99;
}

double ColourShare(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_Grayscale8 || image.isGrayscale())
        return 0;
    const bool plain = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                       image.format() == QImage::Format_ARGB32_Premultiplied;
    qint64 all = 0, coloured = 0;
    for (int y = 0; y < image.height(); y += 5) {
        // The three 32-bit formats can be read in place as QRgb; other formats go through pixel(),
        // which converts each sample and is slower.
        const QRgb* row = plain ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
        for (int x = 0; x < image.width(); x += 3) {
            const QRgb c = row ? row[x] : image.pixel(x, y);
            const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
            ++all;
            // The spread between the strongest and weakest channel measures colour regardless of
            // brightness: (40, 60, 160) has 120 and counts, (90, 80, 70) has 20 and does not.
            coloured += hi - lo > 64;
        }
    }
    return all > 0 ? double(coloured) / double(all) : 0;
}

QImage InkRemoved(const QImage& colour) {
    if (colour.isNull() || colour.format() == QImage::Format_Grayscale8)
        return colour;
    const QImage rgb = colour.format() == QImage::Format_RGB32 ? colour : colour.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Grayscale8);
    if (rgb.isNull() || out.isNull())
        return {};
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            // Grey pixels have no spread and keep their level, so black at 30 stays 30. A blue of
            // (40, 60, 160) comes to 160 + 2 * 120 = 400 and is cut to white, while a dark (20,
            // 20, 60) rises only to 140.
            dst[x] = static_cast<uchar>(std::min(255, hi + 2 * (hi - lo)));
        }
    }
    return out;
}

} // namespace scan
