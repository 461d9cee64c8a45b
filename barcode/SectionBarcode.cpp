#include "barcode/SectionBarcode.h"

#include "barcode/WorkingDirectory.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "pdf417lib/Pdf417Exports.h"

#include <cmath>

namespace {

constexpr int kBarcodeLeft = 3500;
constexpr int kWidthArgument = 655;  // accepted by the encoder, no effect
constexpr int kHeightArgument = 400; // accepted by the encoder, no effect

} // namespace

int PrintSectionBarcode(PageSurface& surface, int y, const std::string& sectionText, QString* error) {
    ReturnToWorkingDirectory();
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return 0;
    };
    QString reason;
    const auto key = packlib::builtInPublicKey(&reason);
    if (!key)
        return fail(reason);
    const auto content = packlib::pack(sectionText, *key, &reason);
    if (!content)
        return fail(reason);
    const int r = printPDF4172(content->data(), static_cast<int>(content->size()), &surface, kBarcodeLeft, y,
                               kWidthArgument, kHeightArgument);
    if (r >= 0) // an encoding error number: the content is too long for one symbol
        return fail(QStringLiteral("Сведения раздела не помещаются в штрих-код."));
    // R x 0.53, halves to even (the default rounding mode).
    return static_cast<int>(std::nearbyint(r * 0.53));
}
