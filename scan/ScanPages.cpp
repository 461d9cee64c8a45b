#include "scan/ScanPages.h"

#include "model/SystemErrors.h"
#include "scan/GreyDecoding.h"
#include "scan/PageFilters.h"
#include "scan/PdfPages.h"
#include "scan/ReducedPng.h"
#include "scan/StoredResolution.h"
#include "scan/SymbolSearch.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QVariant>
#include <QtMath>
#include <poppler-qt6.h>

#include <chrono>
#include <cmath>
#include <sys/stat.h>

namespace scan {
namespace {

constexpr double kMmPerInch = 25.4;
// A PNG is reduced while it is decoded by at most this many pixels each way: an A3 page at
// 1200 dpi comes out at 300.
constexpr int kMostReduction = 4;
constexpr double kA4LongSideInches = 297 / kMmPerInch;
// The long side of an A3 sheet with a margin: no scan of a declaration is larger.
constexpr double kLargestSheetInches = 440 / kMmPerInch;

// Qt counts its allocation limit in whole MiB.
constexpr int kAllocationLimitMb = static_cast<int>((kMaxPageBytes + (1 << 20) - 1) >> 20);

bool renderAborted(const QVariant& closure) {
    const auto* cancel = reinterpret_cast<const std::atomic<bool>*>(closure.value<quintptr>());
    return cancel && cancel->load();
}

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load();
}

// The page's share of the reading's memory, waited for; false when the reading was cancelled
// meanwhile.
bool takeShare(const PageRequest& request, qint64 bytes, PageImage& page) {
    if (request.budget)
        page.share = request.budget->take(bytes, request.cancel);
    return !(request.budget && cancelled(request.cancel));
}

// Why an image could not be read, in the user's words: Qt's image readers say it in English.
QString imageReaderReason(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("файл не найден");
    case QImageReader::DeviceError:
        return QStringLiteral("ошибка чтения файла");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("это не PDF-файл и не изображение известного программе формата");
    case QImageReader::InvalidDataError:
        return QStringLiteral("файл поврежден");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("неизвестная ошибка");
}

QString pageName(int index, const QString& path) {
    return QStringLiteral("Страница %1 файла \"%2\"").arg(index + 1).arg(path);
}

class PdfScan final : public ScanFile {
public:
    PdfScan(const QString& path, std::unique_ptr<Poppler::Document> document)
        : ScanFile(path), m_document(std::move(document)) {}

    int pageCount() const override { return m_document->numPages(); }
    std::vector<double> otherScales() const override { return {2.0 / 3, 2}; }

    qint64 pageShare(int index, const PageRequest& request) override {
        const std::unique_ptr<Poppler::Page> pdfPage = m_document->page(index);
        Plan plan;
        return pdfPage && this->plan(*pdfPage, index, request, plan, nullptr) ? plan.share : 0;
    }

    bool readPage(int index, const PageRequest& request, PageImage& page, QString* error) override {
        const std::unique_ptr<Poppler::Page> pdfPage = m_document->page(index);
        Plan plan;
        if (!pdfPage) {
            if (error)
                *error = QStringLiteral("Не удалось прочитать страницу %1 файла \"%2\".")
                             .arg(index + 1)
                             .arg(path());
            return false;
        }
        if (!this->plan(*pdfPage, index, request, plan, error))
            return false;
        if (!takeShare(request, plan.share, page))
            return false;
        PageBuffers& buffers = request.buffers ? *request.buffers : m_buffers;
        QString why;
        if (!render(index, plan.dpi, !request.quick, request.cancel, buffers.page, &why)) {
            if (!cancelled(request.cancel) && error)
                *error = why.isEmpty() ? QStringLiteral("Не удалось прочитать страницу %1 файла \"%2\".")
                                             .arg(index + 1)
                                             .arg(path())
                                       : QStringLiteral("%1: %2.").arg(pageName(index, path()), why);
            return false;
        }
        page.image = buffers.page;
        return true;
    }

private:
    struct Plan {
        double dpi = kPdfDpi;
        qint64 share = 0;
    };

    // Painted by the helper process where it is there (quick, and a hostile page cannot take
    // the reader down); by Splash here otherwise (slower, but within bounded memory).
    bool render(int index, double dpi, bool splash, const std::atomic<bool>* cancel, QImage& kept,
                QString* why) {
        if (!m_renderer && PdfPageRenderer::available())
            m_renderer = std::make_unique<PdfPageRenderer>(path());
        if (m_renderer) {
            kept = QImage(); // a page of the helper's memory is not written here
            return m_renderer->render(index, dpi, splash, cancel, kept, why);
        }
        const std::unique_ptr<Poppler::Page> pdfPage = m_document->page(index);
        return pdfPage && renderSplash(*pdfPage, dpi, cancel, kept);
    }

    bool renderSplash(const Poppler::Page& pdfPage, double dpi, const std::atomic<bool>* cancel,
                      QImage& kept) {
        kept = QImage();
        m_document->setRenderBackend(Poppler::Document::SplashBackend);
        kept = pdfPage.renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr, nullptr,
                                     renderAborted, QVariant::fromValue(reinterpret_cast<quintptr>(cancel)));
        // Splash paints the page on opaque paper: its pixels are the plain ones zxing-cpp
        // takes as they are.
        if (kept.format() == QImage::Format_ARGB32 || kept.format() == QImage::Format_ARGB32_Premultiplied)
            kept.reinterpretAsFormat(QImage::Format_RGB32);
        return !kept.isNull();
    }

    // The resolution the page is rendered at and the bytes that takes.
    bool plan(const Poppler::Page& pdfPage, int index, const PageRequest& request, Plan& plan,
              QString* error) {
        const QSizeF points = pdfPage.pageSizeF();
        const double inches = points.width() / 72 * points.height() / 72;
        plan.dpi = kPdfDpi * request.scale;
        if (inches * plan.dpi * plan.dpi * 4 > kMaxPageBytes)
            plan.dpi = std::floor(std::sqrt(kMaxPageBytes / (inches * 4)));
        if (plan.dpi < kMinDpi) {
            if (error)
                *error = QStringLiteral("%1 слишком велика (%2 × %3 мм): её штрих-коды не прочитать.")
                             .arg(pageName(index, path()))
                             .arg(qRound(points.width() / 72 * kMmPerInch))
                             .arg(qRound(points.height() / 72 * kMmPerInch));
            return false;
        }
        // Poppler holds a scanned page's image, scaled to the page, besides the page.
        plan.share = static_cast<qint64>(inches * plan.dpi * plan.dpi) * (4 + 3 + request.workBytesPerPixel);
        return true;
    }

    std::unique_ptr<Poppler::Document> m_document;
    std::unique_ptr<PdfPageRenderer> m_renderer;
    PageBuffers m_buffers;
};

class ImageScan final : public ScanFile {
public:
    ImageScan(const QString& path, QByteArray format, int count)
        : ScanFile(path), m_format(std::move(format)), m_count(count) {}

    int pageCount() const override { return m_count; }
    std::vector<double> otherScales() const override { return {1.5, 2}; }

    qint64 pageShare(int index, const PageRequest& request) override {
        Plan plan;
        return this->plan(index, request, plan, nullptr) ? plan.share : 0;
    }

    bool readPage(int index, const PageRequest& request, PageImage& page, QString* error) override {
        Plan plan;
        if (!this->plan(index, request, plan, error))
            return false;
        if (!takeShare(request, plan.share, page))
            return false;
        // Into the image kept from the page before, when it has the same size and format; the
        // reader is then at the page's end, and a multi-page file goes on from the next page.
        PageBuffers& buffers = request.buffers ? *request.buffers : m_buffers;
        // PNG and JPEG pages go straight to grey, at their stored size or, a PNG too large for
        // that, reduced while it is decoded.
        if (plan.greyPath) {
            QString why;
            GreyDecode decoded = GreyDecode::Done;
            if (plan.reduce > 1)
                decoded = DecodePngGreyReduced(path(), plan.reduce, buffers.grey, &why) ? GreyDecode::Done
                                                                                         : GreyDecode::Failed;
            else
                decoded = m_format == "png" ? DecodePngGrey(path(), buffers.grey, &why, plan.decoding)
                                            : DecodeJpegGrey(path(), buffers.grey, &why);
            if (decoded == GreyDecode::Failed) {
                if (error)
                    *error = QStringLiteral("Не удалось прочитать страницу %1 файла \"%2\": %3")
                                 .arg(index + 1)
                                 .arg(path(), why);
                return false;
            }
            if (decoded == GreyDecode::Done) {
                page.image = plan.resampled() ? resampled(buffers.grey, plan) : buffers.grey;
                page.enlarged = plan.enlarge > 1.01;
                if (page.image.isNull())
                    throw std::bad_alloc();
                return true;
            }
        }
        QImage& image = buffers.page;
        if (!image.isDetached())
            image = QImage();
        const bool read = m_reader->read(&image);
        m_readAt = m_at;
        if (!read) {
            if (error)
                *error = QStringLiteral("Не удалось прочитать страницу %1 файла \"%2\": %3")
                             .arg(index + 1)
                             .arg(path(), imageReaderReason(*m_reader));
            image = QImage();
            return false;
        }
        page.enlarged = plan.enlarge > 1.01;
        if (plan.resampled()) {
            page.image = resampled(GreyInto(image, buffers.grey), plan);
            if (page.image.isNull()) {
                if (error)
                    *error = QStringLiteral("%1: не хватает памяти.").arg(pageName(index, path()));
                return false;
            }
        } else {
            page.image = image;
        }
        return true;
    }

private:
    struct Plan {
        double factor = 1;  // the stored image read scaled by this (Qt's JPEG reader)
        int reduce = 1;     // or a PNG decoded this many times smaller each way
        bool greyPath = false; // decoded straight to grey
        // Then resampled: each axis stretched to the finer of the two resolutions (non-square
        // pixels made square), and enlarged by `enlarge`.
        double stretchX = 1, stretchY = 1;
        double enlarge = 1;
        qint64 share = 0;
        bool resampled() const { return enlarge > 1.01 || stretchX > 1.01 || stretchY > 1.01; }
        qint64 decoding = 0; // of the share, what the image's decoding may hold
    };

    static QImage resampled(const QImage& grey, const Plan& plan) {
        return Resampled(grey, std::max(1, int(grey.width() * plan.stretchX * plan.enlarge)),
                         std::max(1, int(grey.height() * plan.stretchY * plan.enlarge)));
    }

    // What the file says of its pages' resolution, asked once.
    Resolution resolution(int index) {
        if (!m_resolutionsRead) {
            m_resolutions = StoredResolutions(path(), m_format);
            m_resolutionsRead = true;
        }
        return index < static_cast<int>(m_resolutions.size()) ? m_resolutions[static_cast<size_t>(index)]
                                                               : Resolution{};
    }

    // Puts the reader on the page, going forward from where it is when it can: a multi-page
    // TIFF is read from its first page to its last once, not from the first page again for
    // every page. False when the file has no such page.
    bool seek(int index) {
        if (!m_reader || index < m_at || (index == m_at && m_readAt == m_at)) {
            m_reader = std::make_unique<QImageReader>(path(), m_format);
            m_reader->setAutoDetectImageFormat(false);
            m_at = 0;
            m_readAt = -1;
        }
        while (m_at < index) {
            if (!m_reader->jumpToNextImage())
                return false;
            ++m_at;
        }
        m_reader->setScaledSize(QSize());
        return true;
    }

    // Puts the reader on the page and decides how the page is read, by its stored size.
    bool plan(int index, const PageRequest& request, Plan& plan, QString* error) {
        if (!seek(index)) {
            m_reader.reset();
            if (error)
                *error = QStringLiteral("Не удалось прочитать страницу %1 файла \"%2\".")
                             .arg(index + 1)
                             .arg(path());
            return false;
        }
        QImageReader& reader = *m_reader;
        const QSize size = reader.size();
        // An image that does not tell its size counts as an A4 page at 300 dpi.
        qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : qint64(2480) * 3508;
        // Qt's JPEG reader can tell a format that is none on a damaged file: taken as a number
        // and checked, an unknown one counts as unknown.
        const int told = static_cast<int>(reader.imageFormat());
        const QImage::Format format = told > QImage::Format_Invalid && told < QImage::NImageFormats
                                          ? static_cast<QImage::Format>(told)
                                          : QImage::Format_Invalid;
        const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
        // Formats zxing-cpp cannot take as they are get a grey copy.
        const bool asIs = format != QImage::Format_Invalid && TakenAsIs(format);
        // The page's resolution: the one its file states, else the one its size tells as an A4
        // page. Non-square pixels are made square at the finer of the two.
        // A stated resolution that would make the sheet larger than A3 is a placeholder (72 or
        // 96 dpi, written by software that does not know the scan's), not the scan's own.
        Resolution stated = resolution(index);
        if (stated.known() && size.isValid() &&
            std::max(size.width() / stated.x, size.height() / stated.y) > kLargestSheetInches)
            stated = {};
        const double dpi = stated.known() ? std::max(stated.x, stated.y)
                           : size.isValid() ? EstimatedDpi(size)
                                            : kPdfDpi;
        if (stated.known() && std::abs(stated.x - stated.y) > 0.03 * dpi) {
            plan.stretchX = dpi / stated.x;
            plan.stretchY = dpi / stated.y;
        }
        plan.greyPath = (m_format == "png" || m_format == "jpeg") && !request.colour;
        // What the page takes as it is stored: grey when it goes straight to grey.
        const qint64 bytes = plan.greyPath ? pixels : pixels * bits / 8 + (asIs ? 0 : pixels);
        // A high resolution is first read at about kPdfDpi where the format can be read scaled:
        // a JPEG by Qt's reader, a PNG reduced while it is decoded (TIFF is read as stored).
        const bool scalable =
            m_format == "jpeg" && reader.supportsOption(QImageIOHandler::ScaledSize) && size.isValid();
        const bool reducible = m_format == "png" && plan.greyPath && size.isValid();
        // A low resolution is enlarged before the first look.
        const double low = dpi < kEnlargeBelowDpi ? 2.0 : 1.0;
        const double wanted =
            request.scale * low * (scalable && dpi > kReduceAboveDpi ? kPdfDpi / dpi : 1.0);
        plan.factor = std::min(wanted, 1.0);
        // A scaled read gives 4 bytes a pixel at most.
        if (plan.factor < 1 && pixels * plan.factor * plan.factor * 4 > kMaxPageBytes)
            plan.factor = std::sqrt(double(kMaxPageBytes) / (pixels * 4)) * 0.999;
        // Reduced by whole steps to no less than kPdfDpi, and to what a page may hold; a PNG
        // that would need more than kMostReduction steps is no scan of a page.
        int step = reducible && dpi > kReduceAboveDpi ? std::max(1, int(dpi / (kPdfDpi * request.scale))) : 1;
        while (reducible && step <= kMostReduction && pixels / (qint64(step) * step) > kMaxPageBytes)
            ++step;
        if (reducible && step <= kMostReduction) {
            plan.reduce = step;
            if (step > 1)
                pixels = qint64(size.width() / step) * (size.height() / step);
        } else if (plan.factor == 1 && bytes > kMaxPageBytes) {
            if (!scalable) {
                if (error)
                    *error = QStringLiteral("%1 слишком велика (%2 × %3 точек): отсканируйте её с "
                                            "разрешением не выше 600 точек на дюйм.")
                                 .arg(pageName(index, path()))
                                 .arg(size.width())
                                 .arg(size.height());
                return false;
            }
            plan.factor = std::sqrt(double(kMaxPageBytes) / (pixels * 4)) * 0.999;
        }
        if (plan.factor < 1) {
            const QSize scaled(std::max(1, int(size.width() * plan.factor)),
                               std::max(1, int(size.height() * plan.factor)));
            reader.setScaledSize(scaled);
            pixels = qint64(scaled.width()) * scaled.height();
            plan.greyPath = false;
        }
        // Only an image read as it is stored is enlarged, in grey, within a page's bytes.
        const double stretch = plan.stretchX * plan.stretchY;
        plan.enlarge = wanted > 1.01 && plan.factor == 1 && plan.reduce == 1
                           ? std::min(wanted, std::sqrt(double(kMaxPageBytes) / (double(pixels) * stretch)))
                           : 1.0;
        // The image as read, a grey copy unless it is grey (or resampled: the resampled image
        // is the grey one), and the work on what is looked at.
        const auto looked = static_cast<qint64>(pixels * stretch * plan.enlarge * plan.enlarge);
        const int perPixel = plan.greyPath ? 1 : plan.factor < 1 ? 4 : std::max(1, bits / 8);
        const bool grey = plan.greyPath || (format == QImage::Format_Grayscale8 && plan.factor == 1);
        plan.decoding = pixels * (perPixel + (grey || plan.resampled() ? 0 : 1));
        // A PNG read as stored may be inflated whole, beside its grey page and its compressed
        // data (at most the file), when that stays within a page's bytes.
        if (m_format == "png" && plan.greyPath && plan.reduce == 1) {
            const int channels = format == QImage::Format_Grayscale8 || format == QImage::Format_Indexed8 ? 1 : 3;
            const qint64 whole = pixels * (channels + 1) + size.height() + QFileInfo(path()).size();
            if (whole <= kMaxPageBytes)
                plan.decoding = std::max(plan.decoding, whole);
        }
        plan.share = plan.decoding + looked * ((plan.resampled() ? 1 : 0) + request.workBytesPerPixel);
        return true;
    }

    QByteArray m_format; // "png", "jpeg" or "tiff", by the file's content
    int m_count;
    std::unique_ptr<QImageReader> m_reader;
    int m_at = 0;      // the page the reader is on
    int m_readAt = -1; // the page it last read (a reader reads a page once)
    PageBuffers m_buffers;
    bool m_resolutionsRead = false;
    std::vector<Resolution> m_resolutions;
};

} // namespace

void AllowPageImages() {
    const int current = QImageReader::allocationLimit();
    if (current != 0 && current < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
}

double EstimatedDpi(const QSize& size) {
    return std::max(size.width(), size.height()) / kA4LongSideInches;
}

MemoryBudget::Share& MemoryBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

void MemoryBudget::Share::release() {
    if (m_budget)
        m_budget->give(m_bytes);
    m_budget = nullptr;
    m_bytes = 0;
}

MemoryBudget::Share MemoryBudget::take(qint64 bytes, const std::atomic<bool>* cancel) {
    bytes = std::min(bytes, m_total);
    std::unique_lock lock(m_mutex);
    while (m_used + bytes > m_total) {
        if (cancelled(cancel))
            return {};
        m_freed.wait_for(lock, std::chrono::milliseconds(50));
    }
    m_used += bytes;
    Share share;
    share.m_budget = this;
    share.m_bytes = bytes;
    return share;
}

void MemoryBudget::give(qint64 bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_used -= bytes;
    }
    m_freed.notify_all();
}

namespace {

enum class Kind { Pdf, Png, Jpeg, Tiff, Other };

// What a file is, by its first bytes: the four kinds of scan read, whatever the file is named.
// Other formats Qt has readers for are not taken: an SVG, say, may make its reader open other
// files named in it.
Kind kindOf(const QByteArray& head) {
    // A PDF file's header may come after up to 1024 bytes of something else.
    if (head.contains("%PDF-"))
        return Kind::Pdf;
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return Kind::Png;
    if (head.startsWith("\xff\xd8\xff"))
        return Kind::Jpeg;
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)) ||
        head.startsWith(QByteArray("II+\0", 4)) || head.startsWith(QByteArray("MM\0+", 4)))
        return Kind::Tiff;
    return Kind::Other;
}

// Why a path that is there is no file to read, when it is none: a folder, a pipe, a device.
QString notAFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("\"%1\" - это папка, а не файл скана.").arg(path);
    return QStringLiteral(
               "\"%1\" - не обычный файл (канал, устройство или сокет), сканы из него не читаются.")
        .arg(path);
}

} // namespace

std::unique_ptr<ScanFile> ScanFile::open(const QString& path, QString* error) {
    if (const QString why = notAFile(path); !why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Файл \"%1\" не найден.").arg(path);
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(path, OpenErrorText(file, errno));
        return nullptr;
    }
    const Kind kind = kindOf(file.read(1024));
    file.close();
    if (kind == Kind::Other) {
        if (error)
            *error = QStringLiteral("Файл \"%1\" - не PDF, PNG, JPEG или TIFF: сканы читаются только из этих "
                                    "форматов.")
                         .arg(path);
        return nullptr;
    }
    if (kind == Kind::Pdf) {
        auto document = Poppler::Document::load(path);
        if (!document || document->isLocked()) {
            if (error)
                *error = QStringLiteral("Не удалось открыть PDF-файл \"%1\".").arg(path);
            return nullptr;
        }
        return std::make_unique<PdfScan>(path, std::move(document));
    }
    const QByteArray format = kind == Kind::Png ? "png" : kind == Kind::Jpeg ? "jpeg" : "tiff";
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать изображение \"%1\": %2")
                         .arg(path, imageReaderReason(reader));
        return nullptr;
    }
    // Multi-page files (TIFF) tell their page count; others hold one page.
    return std::make_unique<ImageScan>(path, format, std::max(1, reader.imageCount()));
}

} // namespace scan
