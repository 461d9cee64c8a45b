#include "barcode/ScanReader.h"

#include "packlib/Packing.h"

#include <QFileInfo>
#include <QImageReader>
#include <ZXing/ReadBarcode.h>
#include <poppler-qt6.h>

namespace scan {

bool LoadScanPages(const QString& path, std::vector<QImage>& pages, QString& error, int pdfDpi) {
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("Файл \"%1\" не найден.").arg(path);
        return false;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        auto document = Poppler::Document::load(path);
        if (!document || document->isLocked()) {
            error = QStringLiteral("Не удалось открыть PDF-файл \"%1\".").arg(path);
            return false;
        }
        for (int p = 0; p < document->numPages(); ++p) {
            auto page = document->page(p);
            QImage image = page ? page->renderToImage(pdfDpi, pdfDpi) : QImage();
            if (image.isNull()) {
                error = QStringLiteral("Не удалось прочитать страницу %1 файла \"%2\".").arg(p + 1).arg(path);
                return false;
            }
            pages.push_back(std::move(image));
        }
        return true;
    }
    QImageReader reader(path);
    const size_t before = pages.size();
    // Multi-page files (TIFF) tell their page count; asking past the last page would make
    // the decoder complain on stderr.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        QImage image = reader.read();
        if (image.isNull())
            break;
        pages.push_back(std::move(image));
    }
    if (pages.size() == before) {
        error = QStringLiteral("Не удалось прочитать изображение \"%1\": %2").arg(path, reader.errorString());
        return false;
    }
    return true;
}

std::vector<std::string> ReadPdf417Contents(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    std::vector<std::string> out;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            out.emplace_back(result.bytes().begin(), result.bytes().end());
    }
    return out;
}

std::optional<Section> SectionOfText(const std::string& text) {
    const std::string body = SplitPersonBlock(text).second;
    const size_t close = body.find('}');
    if (body.empty() || body[0] != '{' || close == std::string::npos)
        return std::nullopt;
    return SectionOfFirstTag(body.substr(1, close - 1));
}

bool ReadDeclaration(const QStringList& scans, const packlib::PrivateKey& key,
                     std::array<std::string, kSectionCount>& texts, QString& error) {
    std::array<std::optional<std::string>, kSectionCount> found;
    for (const QString& scan : scans) {
        std::vector<QImage> pages;
        if (!LoadScanPages(scan, pages, error))
            return false;
        for (size_t p = 0; p < pages.size(); ++p) {
            const QString where =
                pages.size() > 1 ? QStringLiteral("%1, страница %2").arg(scan).arg(p + 1) : scan;
            for (const std::string& content : ReadPdf417Contents(pages[p])) {
                QString reason;
                const auto text = packlib::UnpackBarcodeText(content, key, &reason);
                if (!text) {
                    error = QStringLiteral("%1: штрих-код не удалось расшифровать: %2").arg(where, reason);
                    return false;
                }
                const auto section = SectionOfText(*text);
                if (!section) {
                    error = QStringLiteral("%1: штрих-код не содержит раздела справки.").arg(where);
                    return false;
                }
                auto& slot = found[static_cast<size_t>(*section)];
                if (slot && *slot != *text) {
                    error = QStringLiteral("%1: раздел %2 встречается дважды с разными сведениями.")
                                .arg(where, QString::fromLatin1(SectionName(*section)));
                    return false;
                }
                slot = *text;
            }
        }
    }
    QStringList missing;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!found[static_cast<size_t>(s)])
            missing << QString::fromLatin1(SectionName(static_cast<Section>(s)));
    }
    if (!missing.isEmpty()) {
        error = QStringLiteral("Не найдены штрих-коды разделов: %1.").arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    const std::string person = SplitPersonBlock(*found[0]).first;
    for (int s = 1; s < kSectionCount; ++s) {
        if (SplitPersonBlock(*found[static_cast<size_t>(s)]).first != person) {
            error = QStringLiteral("Штрих-коды относятся к разным справкам (разделы 1 и %1).")
                        .arg(QString::fromLatin1(SectionName(static_cast<Section>(s))));
            return false;
        }
    }
    for (int s = 0; s < kSectionCount; ++s)
        texts[static_cast<size_t>(s)] = *found[static_cast<size_t>(s)];
    return true;
}

} // namespace scan
