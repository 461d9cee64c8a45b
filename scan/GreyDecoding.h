#pragma once
// PNG and JPEG scans decoded straight to grey, row by row, into an image kept from page to page:
// a colour page never exists as a colour image. A JPEG decoder gives its luma channel alone,
// skipping the colour conversion; a colour PNG's rows are weighed to grey as they come, with
// the weights zxing-cpp gives colours itself. The common PNG files (8-bit grey, RGB or palette,
// not interlaced, opaque) are inflated whole by libdeflate when that fits the page's memory,
// the others row by row by libpng. The libraries' own messages go nowhere: a failure comes back
// as a result with the reason in the user's words.

#include <QImage>
#include <QString>

namespace scan {

enum class GreyDecode {
    Done,
    NotTaken, // a kind of file these decoders leave to Qt's (transparency, interlace, CMYK)
    Failed,   // damaged data; the reason in `error`
};

// The file's page at its stored size, into `into` (reused when it has the size already).
// `room`: the bytes a PNG's decoding may hold; a PNG whose quick path would take more is read
// row by row, holding only the grey page.
GreyDecode DecodePngGrey(const QString& path, QImage& into, QString* error, qint64 room);
GreyDecode DecodeJpegGrey(const QString& path, QImage& into, QString* error);

} // namespace scan
