#pragma once
// What an image file says of its own resolution, read from its header without decoding it:
// a JPEG's JFIF density, a PNG's pHYs chunk, a TIFF page's X and Y resolution. Scanners write
// it; a fax page's rows are often twice as far apart as its columns (204 × 98 dpi).

#include <QByteArray>
#include <QString>
#include <vector>

namespace scan {

struct Resolution {
    double x = 0, y = 0; // dots per inch; 0 when the file does not say, or says nonsense
    bool known() const { return x > 0 && y > 0; }
};

// `format` is "png", "jpeg" or "tiff": one resolution for each page of the file (a TIFF's
// pages read once, in order), as many as it has pages or fewer.
std::vector<Resolution> StoredResolutions(const QString& path, const QByteArray& format);

} // namespace scan
