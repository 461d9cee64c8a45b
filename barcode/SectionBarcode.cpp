/*
 * Turns a section text into a drawn or merely measured PDF417 symbol. Packing and printing are
 * separate steps joined by PackedBarcode, whose row count decides whether printing goes ahead.
 * Both steps first return to the recorded working directory.
 */
#include "barcode/SectionBarcode.h"

#include "barcode/WorkingDirectory.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "pdf417lib/Pdf417Encoder.h"
#include "pdf417lib/Pdf417Exports.h"

#include <cmath>
#include <variant>

namespace {

constexpr int kBarcodeLeft = 3500;
constexpr int kWidthArgument = 655;  // accepted by the encoder, no effect
constexpr int kHeightArgument = 400; // accepted by the encoder, no effect
constexpr int kPictureRowHeight = 40;

// R x 0.53, halves to even (the default rounding mode).
int scaled(int r) {
    // Ten rows measure -400 on the picture, and -400 x 0.53 gives -212.
    return static_cast<int>(std::nearbyint(r * 0.53));
}

QString tooLongForASymbol() {
    return QStringLiteral("Сведения раздела не помещаются в штрих-код.");
}

} // namespace

PackedBarcode PackSectionBarcode(const std::string& sectionText) {
    ReturnToWorkingDirectory();
    PackedBarcode packed;
    const auto key = packlib::builtInPublicKey(&packed.error);
    if (!key)
        return packed;
    auto content = packlib::pack(sectionText, *key, &packed.error);
    if (!content)
        return packed;
    packed.content = std::move(*content);
    const auto rows = pdf417::symbolRows(packed.content.size());
    // Content stays filled when no row count comes back, so rows, not content, tells whether there
    // is a symbol.
    if (const int* count = std::get_if<int>(&rows))
        packed.rows = *count;
    else
        packed.error = tooLongForASymbol();
    return packed;
}

int PrintSectionBarcode(PageSurface& surface, int y, const PackedBarcode& barcode, BarcodePass pass,
                        QString* error) {
    ReturnToWorkingDirectory();
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return 0;
    };
    if (barcode.rows <= 0)
        return fail(barcode.error);
    // The encoder is not called here; the result matches the drawn height only while the encoder's
    // picture takes 40 units a row.
    if (pass == BarcodePass::Measure)
        return scaled(-kPictureRowHeight * barcode.rows);
    const int r = printPDF4172(barcode.content.data(), static_cast<int>(barcode.content.size()), &surface,
                               kBarcodeLeft, y, kWidthArgument, kHeightArgument);
    // The sign tells the outcomes apart: a drawn symbol gives a negative height, which must reach
    // scaled() with its sign kept.
    if (r >= 0) // an encoding error number: the content is too long for one symbol
        return fail(tooLongForASymbol());
    return scaled(r);
}

int PrintSectionBarcode(PageSurface& surface, int y, const std::string& sectionText, QString* error) {
    return PrintSectionBarcode(surface, y, PackSectionBarcode(sectionText), BarcodePass::Draw, error);
}
