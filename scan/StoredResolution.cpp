/*
 * Finds the resolution an image file states, in dots per inch. StoredResolutions picks the reader
 * by format: libtiff goes through a TIFF page by page, while PNG and JPEG are walked by hand
 * within the first 64 KiB of the file. The readers convert centimetres or metres and pass the pair
 * through checked(); a default Resolution stands for "not known".
 */
#include "scan/StoredResolution.h"

#include <QFile>
#include <tiffio.h>

#include <memory>

namespace scan {
namespace {

// Resolutions outside this range are taken for a header's placeholder (72, 1, 0), not a scan's.
constexpr double kLeast = 90, kMost = 2400;

// One axis out of range discards both: 204 × 98 is kept, 204 × 72 becomes unknown.
Resolution checked(double x, double y) {
    if (x < kLeast || y < kLeast || x > kMost || y > kMost)
        return {};
    return {x, y};
}

// The bytes are widened before shifting; as an int, a first byte of 0x80 or more would shift into
// the sign bit.
quint32 bigEndian(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

Resolution jpeg(const QByteArray& head) {
    const auto* d = reinterpret_cast<const uchar*>(head.constData());
    // Markers from the start of the file; the JFIF segment comes first when there is one.
    for (qsizetype at = 2; at + 4 <= head.size();) {
        if (d[at] != 0xff)
            return {};
        const int marker = d[at + 1];
        const int length = d[at + 2] << 8 | d[at + 3];
        if (marker == 0xe0 && length >= 16 && at + 4 + 12 <= head.size() && head.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            // After the five identifier bytes come two of version, the unit at 7 and the two
            // densities at 8 and 10. The bound of 12 bytes above covers the last one read, j[11].
            const uchar* j = d + at + 4;
            const int units = j[7];
            const double x = j[8] << 8 | j[9], y = j[10] << 8 | j[11];
            if (units == 1)
                return checked(x, y);
            // Per centimetre: 118 becomes 299.72. Unit 0 gives only the pixels' aspect ratio, so
            // it falls through to unknown.
            if (units == 2)
                return checked(x * 2.54, y * 2.54);
            return {};
        }
        // Compressed data or the end of the image: no further header segments can be walked from
        // here.
        if (marker == 0xda || marker == 0xd9)
            return {};
        // The length counts its own two bytes but not the marker's two. A segment at 2 with length
        // 16 is followed by one at 20.
        at += 2 + length;
    }
    return {};
}

Resolution png(const QByteArray& head) {
    const auto* d = reinterpret_cast<const uchar*>(head.constData());
    // Starts after the 8-byte signature. A chunk is length, type, data and checksum, so it takes
    // 12 bytes besides its data.
    for (qsizetype at = 8; at + 12 <= head.size();) {
        const quint32 length = bigEndian(d + at);
        const QByteArray type = head.mid(at + 4, 4);
        if (type == "pHYs" && length == 9 && at + 8 + 9 <= head.size()) {
            const uchar* p = d + at + 8;
            if (p[8] != 1) // not in metres
                return {};
            // Pixels per metre to dots per inch: 11811 gives 299.9994.
            return checked(bigEndian(p) * 0.0254, bigEndian(p + 4) * 0.0254);
        }
        // pHYs has to stand before the image data, so IDAT ends the search. A length beyond the
        // bytes read would lead past them.
        if (type == "IDAT" || type == "IEND" || length > quint32(head.size()))
            return {};
        at += 12 + qsizetype(length);
    }
    return {};
}

struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

Resolution tiffPage(TIFF* t) {
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(t, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(t, TIFFTAG_YRESOLUTION, &y))
        return {};
    // A page with densities but no unit tag gets the TIFF default, inches.
    TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_CENTIMETER)
        return checked(x * 2.54, y * 2.54);
    if (unit != RESUNIT_INCH)
        return {};
    return checked(x, y);
}

std::vector<Resolution> tiff(const QString& path) {
    std::vector<Resolution> out;
    const std::unique_ptr<TIFF, TiffCloser> t(TIFFOpen(QFile::encodeName(path).constData(), "rm"));
    if (!t)
        return out;
    // TIFFOpen has already loaded the first page, so it is read before moving on. A page without a
    // resolution still adds an entry, which keeps indices equal to page numbers. The cap bounds
    // the loop on a file with endless directories.
    do
        out.push_back(tiffPage(t.get()));
    while (out.size() < 100000 && TIFFReadDirectory(t.get()));
    return out;
}

} // namespace

std::vector<Resolution> StoredResolutions(const QString& path, const QByteArray& format) {
    if (format == "tiff")
        return tiff(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(64 * 1024);
    // An unrecognised format gives one unknown resolution, whereas a file that cannot be opened
    // gives an empty list.
    return {format == "png" ? png(head) : format == "jpeg" ? jpeg(head) : Resolution{}};
}

} // namespace scan
