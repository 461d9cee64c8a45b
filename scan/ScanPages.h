#pragma once
// The pages of scan files, made one at a time: a PDF page rendered by Poppler, an image file
// (PNG, JPEG, TIFF with all its pages, ...) decoded by Qt. A page image exists only while its
// barcodes are looked for, so a reading holds no more pages than it works on at once.
//
// A ScanFile is used by one thread at a time; threads that read the same file each open it.

#include <QImage>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace scan {

// Pages that one reading takes at most: a declaration has about ten, an office's batch of
// declarations is read one declaration at a time.
inline constexpr int kMaxScanPages = 200;

// The largest page image made whole: an A4 page (210 × 297 mm) at 600 dpi, 4 bytes a pixel.
// Larger pages are made smaller (a PDF page rendered at a lower resolution, an image read
// scaled down); Qt's image allocation limit is raised to this and no further.
inline constexpr qint64 kMaxPageBytes = qint64(4961) * 7016 * 4;

// PDF pages are rendered at this resolution, and image pages of more than kReduceAboveDpi are
// first read scaled down to it: a module of the printed symbols is then 2.3 pixels wide, which
// is enough for a quick first look.
inline constexpr double kPdfDpi = 300;
inline constexpr double kReduceAboveDpi = 400;

// Below this resolution no printed symbol can be read: a PDF page that would have to be
// rendered lower (a page of more than about A0) is refused.
inline constexpr double kMinDpi = 150;

// Raises Qt's image allocation limit (128 MB by default, too little for a 600-dpi colour A4
// page) to what kMaxPageBytes needs. Never lowers a limit set higher.
void AllowPageImages();

// Bytes of page images that the threads of one reading may hold at once: a thread takes its
// page's share before the page is made and gives it back when it drops the page. A page larger
// than the whole budget waits until it is alone.
class MemoryBudget {
public:
    explicit MemoryBudget(qint64 bytes) : m_total(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    class Share {
    public:
        Share() = default;
        Share(Share&& other) noexcept { *this = std::move(other); }
        Share& operator=(Share&& other) noexcept;
        ~Share() { release(); }
        void release();

    private:
        friend class MemoryBudget;
        MemoryBudget* m_budget = nullptr;
        qint64 m_bytes = 0;
    };

    // Waits for room for `bytes`; an empty share when `cancel` became true meanwhile.
    Share take(qint64 bytes, const std::atomic<bool>* cancel);
    qint64 total() const { return m_total; }

private:
    void give(qint64 bytes);
    const qint64 m_total;
    qint64 m_used = 0;
    std::mutex m_mutex;
    std::condition_variable m_freed;
};

// The images a thread makes its pages in, kept from page to page and from file to file: a
// page of the size of the one before costs no allocation and no fresh memory to fault in.
struct PageBuffers {
    QImage page; // as made: rendered or decoded
    QImage grey; // in grey, where the page is not
};

struct PageRequest {
    double scale = 1; // times the resolution of the first look
    // A PDF page rendered by Poppler's Qt painter: three times quicker than its Splash renderer
    // on pages of scanned images. Otherwise Splash, Poppler's tested renderer, renders it.
    bool quick = true;
    MemoryBudget* budget = nullptr; // where the page takes its share, when given
    int workBytesPerPixel = 0;      // what looking at the page takes besides its image
    // Where the page is made; the file's own when not given.
    PageBuffers* buffers = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    // The page in its colours where it has any, for a look that takes coloured ink out; grey
    // otherwise (a colour image file is then decoded straight to grey).
    bool colour = false;
};

struct PageImage {
    QImage image;
    bool enlarged = false; // made larger than the file holds it (a low resolution)
    MemoryBudget::Share share;
};

class ScanFile {
public:
    virtual ~ScanFile() = default;

    // Opens a scan file, by its content: PDF or an image format Qt reads. Nothing with a
    // message when it is neither or cannot be opened.
    static std::unique_ptr<ScanFile> open(const QString& path, QString* error);

    const QString& path() const { return m_path; }
    virtual int pageCount() const = 0;

    // Page `index` (from 0) at `request.scale` times the resolution it is read at first (1):
    // PDF pages at kPdfDpi, images as they are stored or, above kReduceAboveDpi, at about
    // kPdfDpi where the format can be read scaled. Pages above kMaxPageBytes are made smaller. False with a
    // message when the page cannot be made (damaged data, a page too large, no memory); false with no message
    // when the request was cancelled.
    virtual bool readPage(int index, const PageRequest& request, PageImage& page, QString* error) = 0;

    // The bytes readPage takes from the budget for the page, before it is made; 0 when the
    // page cannot be read.
    virtual qint64 pageShare(int index, const PageRequest& request) = 0;

    // Other scales at which a second look may see more. A PDF page at 200 and 600 dpi, where a
    // scanned image of 200 or 300 dpi in it is not resampled by an uneven factor (at 300 dpi a
    // 200-dpi scan's modules come out one and two pixels wide by turns). An image at twice the
    // scale (and first at one and a half: the cheaper, and often enough): as stored where it was
    // read smaller, enlarged otherwise (a low resolution, a scan resampled from one, two pages to
    // a sheet read better enlarged).
    virtual std::vector<double> otherScales() const = 0;

protected:
    explicit ScanFile(QString path) : m_path(std::move(path)) {}

private:
    QString m_path;
};

// A page whose resolution is below this has its modules under 1.4 pixels wide (a 150-dpi scan):
// it is enlarged twice, with a sharp kernel, before its first look.
inline constexpr double kEnlargeBelowDpi = 180;

// A4 page images tell their resolution by their size (the stored resolution is often missing
// or wrong): the long side against 297 mm.
double EstimatedDpi(const QSize& size);

} // namespace scan
