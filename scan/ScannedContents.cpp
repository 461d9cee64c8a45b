/*
 * Decrypts the scanned contents in the order read and sorts the resulting texts into the section
 * slots. UnpackScannedContents hands its texts to PlaceSectionTexts only after all of them have
 * unpacked. PlaceSectionTexts first notes which texts carry which section and writes the slots
 * only when each section has one text. Failures return false with a Russian message, or with none
 * when `error` is null.
 */
#include "scan/ScannedContents.h"

#include "packlib/Packing.h"
#include "scan/ScanReader.h"

#include <QStringList>

namespace scan {

namespace {

// Both patterns are UTF-8 with a single %1. Callers pass a non-empty list: an empty one would take
// the plural sentence with no names in it.
QString sectionList(const QStringList& names, const char* one, const char* many) {
    return names.size() == 1 ? QString::fromUtf8(one).arg(names.front())
                             : QString::fromUtf8(many).arg(names.join(QStringLiteral(", ")));
}

} // namespace

bool PlaceSectionTexts(const std::vector<std::string>& texts, std::array<std::string, kSectionCount>& placed,
                       QString* error) {
    std::array<std::vector<size_t>, kSectionCount> carriers;
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto section = SectionOfText(texts[i]);
        if (!section) {
            if (error)
                *error = QStringLiteral(
                             "Штрих-код, считанный %1-м, не содержит раздела справки. Форма не заполнена.")
                             .arg(i + 1);
            return false;
        }
        auto& carrier = carriers[static_cast<size_t>(*section)];
        // Comparing with the first carrier alone is enough. Texts A, B, A leave two entries and A,
        // B, B leave three; both exceed one and are reported, while A, A leaves one.
        if (carrier.empty() || texts[carrier.front()] != texts[i])
            carrier.push_back(i);
    }
    QStringList repeated, missing;
    for (int s = 0; s < kSectionCount; ++s) {
        const size_t count = carriers[static_cast<size_t>(s)].size();
        const QString name = QString::fromLatin1(SectionName(static_cast<Section>(s)));
        if (count == 0)
            missing << name;
        else if (count > 1)
            repeated << name;
    }
    // Repeated and missing sections are both gathered before failing, so one message names them
    // all.
    if (!repeated.isEmpty() || !missing.isEmpty()) {
        QStringList sentences;
        if (!repeated.isEmpty())
            sentences << sectionList(repeated, "Повторно считан штрих-код раздела %1.",
                                     "Повторно считаны штрих-коды разделов: %1.");
        if (!missing.isEmpty())
            sentences << sectionList(missing, "Не считан штрих-код раздела %1.",
                                     "Не считаны штрих-коды разделов: %1.");
        sentences << QStringLiteral("Форма не заполнена.");
        if (error)
            *error = sentences.join(QLatin1Char(' '));
        return false;
    }
    // Each list now holds exactly one index, so front() is valid. `placed` is not touched before
    // this point.
    for (int s = 0; s < kSectionCount; ++s)
        placed[static_cast<size_t>(s)] = texts[carriers[static_cast<size_t>(s)].front()];
    return true;
}

bool UnpackScannedContents(const std::vector<std::string>& contents, const packlib::PrivateKey& key,
                           std::array<std::string, kSectionCount>& texts, QString* error) {
    std::vector<std::string> unpacked;
    unpacked.reserve(contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        QString reason;
        auto text = packlib::UnpackBarcodeText(contents[i], key, &reason);
        if (!text) {
            // The number is filled in before the reason, because each arg() replaces the lowest
            // marker left: first %1, then %2.
            if (error)
                *error = QStringLiteral("Штрих-код, считанный %1-м, не удалось расшифровать: %2")
                             .arg(i + 1)
                             .arg(reason);
            return false;
        }
        unpacked.push_back(std::move(*text));
    }
    // With no contents at all the loop is skipped, and this call reports each section as missing.
    return PlaceSectionTexts(unpacked, texts, error);
}

} // namespace scan
