/*
 * Works in two stages over one local list: each content is unpacked in scan order, then the whole
 * list goes to PlaceSectionTexts, so a failed unpacking returns with texts untouched.
 */
#include "barcode/ScannedContents.h"

#include "packlib/Packing.h"

#include <vector>

bool UnpackScannedContents(const std::array<std::string, kSectionCount>& contents,
                           const packlib::PrivateKey& key, std::array<std::string, kSectionCount>& texts,
                           QString* error) {
    std::vector<std::string> unpacked;
    unpacked.reserve(contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        QString reason;
        auto text = packlib::UnpackBarcodeText(contents[i], key, &reason);
        if (!text) {
            // The place is counted from one: a failure at index 2 is reported as 3.
            if (error)
                *error = QStringLiteral("Штрих-код, считанный %1-м, не удалось расшифровать: %2")
                             .arg(i + 1)
                             .arg(reason);
            return false;
        }
        unpacked.push_back(std::move(*text));
    }
    return PlaceSectionTexts(unpacked, texts, error);
}
