/*
 * Draws an encoded symbol through the library's own drawing code onto a raster and hands that
 * picture to zxing-cpp, so content can be compared before and after; content that does not encode
 * ends the round trip before anything is drawn.
 */
#include "tests/pdf417/ScanSupport.h"

#include "tests/pdf417/TestSurfaces.h"
#include "tests/pdf417/Zxing.h"

QImage renderSymbol(const pdf417::Symbol& symbol, int dpi, bool antialiased, const pdf417::Layout& layout) {
    const int height = pdf417::printedHeight(symbol, layout);
    // y grows upwards and the printed height is negative, so the margin is added at the top and
    // subtracted at the bottom.
    RasterSurface surface(
        TwipRect{-kQuietZone, kQuietZone, pdf417::kPrintedWidth + kQuietZone, height - kQuietZone}, dpi,
        antialiased);
    pdf417::draw(surface, symbol, 0, 0, layout);
    return surface.image();
}

std::optional<std::string> roundTrip(const std::string& content, int dpi, bool antialiased) {
    const auto encoded = pdf417::encode(content);
    const auto* symbol = std::get_if<pdf417::Symbol>(&encoded);
    if (!symbol)
        return std::nullopt;
    return readSinglePdf417(renderSymbol(*symbol, dpi, antialiased));
}

std::string randomBytes(std::mt19937& rng, std::size_t length) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(length, '\0');
    for (char& c : out)
        c = static_cast<char>(byte(rng));
    return out;
}
