#pragma once
// PDF pages rendered in a process of their own. Poppler's Qt painter paints a page three times
// quicker than its Splash renderer, but it copies every image the page draws at the size the
// image declares (4 bytes a pixel): a PDF of a few hundred bytes that declares an image of
// 100000 × 100000 pixels takes it down, and 30000 × 30000 takes gigabytes. Splash bounds the
// memory but not the time (seconds per 10^10 declared pixels). So the pages are painted by a
// helper process (deklaris-pdf-pages) with a limit on its address space and a watchdog on its
// time, into memory it shares with the reader: a page it cannot paint, or that kills it, is a
// page error, never the reader's end. The pixels cross without a copy.

#include <QImage>
#include <QString>
#include <atomic>
#include <sys/types.h>
#include <vector>

namespace scan {

// The helper's address space: enough for a page at 600 dpi and Poppler's copies of its images,
// far below what a hostile image declares.
inline constexpr qint64 kRendererAddressSpace = qint64(3) << 30;
// The longest a page may take by default; a page still not painted then is given up.
inline constexpr int kRenderSeconds = 60;

class PdfPageRenderer {
public:
    explicit PdfPageRenderer(QString path);
    ~PdfPageRenderer();
    PdfPageRenderer(const PdfPageRenderer&) = delete;
    PdfPageRenderer& operator=(const PdfPageRenderer&) = delete;

    // Whether the helper program is there to be started.
    static bool available();
    // The longest a page may take from now on (kRenderSeconds unless set).
    static void setTimeLimit(int seconds);

    // Page `index` (from 0) at `dpi`, painted by Poppler's Qt painter or by Splash, as a
    // Format_RGB32 image over the shared memory: valid until the next call. False with the
    // reason (Russian) when the page could not be rendered; false without one when `cancel`
    // was set meanwhile (the helper is stopped at once, mid-page).
    bool render(int index, double dpi, bool splash, const std::atomic<bool>* cancel, QImage& page,
                QString* error);

private:
    bool start(QString* error);
    void stop();
    bool answer(const std::atomic<bool>* cancel, QByteArray& line, QString* error);

    QString m_path;
    pid_t m_pid = -1;
    int m_toChild = -1, m_fromChild = -1, m_memory = -1;
    uchar* m_map = nullptr;
    size_t m_mapped = 0;
    std::vector<std::pair<uchar*, size_t>> m_retired; // mappings pages may still show
};

// The helper's side: serves render requests for `path` on stdin and stdout, painting into the
// shared memory given as file descriptor 3. Returns the process's exit status.
int ServePdfPages(const QString& path);

} // namespace scan
