/*
 * Runs zxing-cpp over an image and turns its valid PDF417 results into FoundSymbol values.
 * FindSymbols lets the library view the pixels in place when zxingFormat knows their layout, the
 * same test TakenAsIs offers to callers, and otherwise works on a grey copy. The Look passed in
 * sets the threshold method and the turning.
 */
#include "scan/SymbolSearch.h"

#include "scan/PageFilters.h"

#include <QtEndian>
#include <ZXing/ReadBarcode.h>

#include <cmath>
#include <optional>

namespace scan {
namespace {

std::optional<ZXing::ImageFormat> zxingFormat(QImage::Format format) {
    switch (format) {
    case QImage::Format_Grayscale8:
        return ZXing::ImageFormat::Lum;
    case QImage::Format_RGB32: // 0xffRRGGBB in the machine's byte order
        return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ZXing::ImageFormat::BGRX
                                                             : ZXing::ImageFormat::XRGB;
    case QImage::Format_RGB888:
        return ZXing::ImageFormat::RGB;
    case QImage::Format_BGR888:
        return ZXing::ImageFormat::BGR;
    case QImage::Format_RGBX8888:
        return ZXing::ImageFormat::RGBX;
    default:
        return std::nullopt;
    }
}

ZXing::Binarizer binarizer(Threshold threshold) {
    switch (threshold) {
    case Threshold::LocalAverage:
        return ZXing::Binarizer::LocalAverage;
    case Threshold::GlobalHistogram:
        return ZXing::Binarizer::GlobalHistogram;
    case Threshold::Fixed:
        break;
    }
    return ZXing::Binarizer::FixedThreshold;
}

// Folds the angle into [-45, 45), so a symbol lying on its side counts only its deviation: 93
// gives 3. The second fmod is needed because fmod keeps the sign: for -50 the inner one gives -5,
// adding 90 makes 85, and the result is 40.
double skewOf(const ZXing::Position& position) {
    const double degrees = position.orientation() * 180 / M_PI;
    return std::fmod(std::fmod(degrees + 45, 90) + 90, 90) - 45;
}

} // namespace

bool TakenAsIs(QImage::Format format) {
    return zxingFormat(format).has_value();
}

std::vector<FoundSymbol> FindSymbols(const QImage& image, const Look& look) {
    std::vector<FoundSymbol> out;
    if (image.isNull())
        return out;
    // Other formats (1 bit, 16 bit, palettes, transparency) are made grey first.
    QImage grey;
    // The view made below only refers to pixels. Whichever image `source` points at must therefore
    // outlive the reading, which is why `grey` is declared outside the branch.
    const QImage* source = &image;
    auto format = zxingFormat(image.format());
    if (!format) {
        grey = Grey(image);
        // The input is known not to be null, so a null copy is treated as memory running out.
        if (grey.isNull())
            throw std::bad_alloc();
        source = &grey;
        format = ZXing::ImageFormat::Lum;
    }
    // The row stride is passed because QImage pads its rows to four bytes; width times pixel size
    // may fall short of it.
    ZXing::ImageView view(source->constBits(), source->width(), source->height(), *format,
                          static_cast<int>(source->bytesPerLine()));
    // Turns the view, not the pixels. The corners found then count in the turned view. With 0
    // neither this nor the library's own turning applies; a negative value leaves the turning to
    // the library.
    if (look.turn > 0)
        view = view.rotated(look.turn);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417)
        .setBinarizer(binarizer(look.threshold))
        .setTryRotate(look.turn < 0)
        // The page is looked at in the resolution it has; the symbols are too fine for the
        // downscaled copies.
        .setTryDownscale(false);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        // The raw bytes are kept rather than the decoded text, so no character set conversion
        // alters the content.
        FoundSymbol found{std::string(result.bytes().begin(), result.bytes().end()), skewOf(result.position()), {}};
        for (int i = 0; i < 4; ++i)
            found.corners[static_cast<size_t>(i)] = QPointF(result.position()[i].x, result.position()[i].y);
        out.push_back(std::move(found));
    }
    return out;
}

} // namespace scan
