/*
 * Searches an image for PDF417 only and returns raw bytes, not decoded text, so binary content
 * compares exactly; the single-symbol reader filters the general one's result.
 */
#include "tests/pdf417/Zxing.h"

#include <ZXing/ReadBarcode.h>

std::vector<std::string> readPdf417(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows grey's pixels, so grey must outlive the read. QImage pads lines to four
    // bytes, hence the explicit stride: 2550 pixels take 2552 bytes.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    // The image is read at the resolution it was scanned at; downscaled copies would only repeat
    // the search.
    hints.setTryDownscale(false);
    std::vector<std::string> out;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            out.emplace_back(result.bytes().begin(), result.bytes().end());
    }
    return out;
}

std::optional<std::string> readSinglePdf417(const QImage& image) {
    auto found = readPdf417(image);
    if (found.size() != 1)
        return std::nullopt;
    return std::move(found.front());
}
