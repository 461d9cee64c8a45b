/*
 * Paints PDF pages in a helper process and hands them back as images over memory both processes
 * map. PdfPageRenderer starts the helper at the first render, sends one request line over a
 * socket, waits for one answer line and then maps the pixels; ServePdfPages is the helper's loop
 * at the other end. The memory descriptor outlives any one helper, so after a crash, a timeout or
 * a cancel only the process is replaced, at the next render. The two sides share the line formats,
 * the descriptor number and the rule that a request gets exactly one answer.
 */
#include "scan/PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtMath>
#include <poppler-qt6.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#ifndef DEKLARIS_PDF_PAGES_INSTALLED
#define DEKLARIS_PDF_PAGES_INSTALLED ""
#endif
#ifndef DEKLARIS_PDF_PAGES_RELATIVE
#define DEKLARIS_PDF_PAGES_RELATIVE ""
#endif

namespace scan {
namespace {

// The descriptor number on which both sides agree: start() places the shared memory there and
// ServePdfPages maps it from there.
constexpr int kMemoryFd = 3;
const char* const kHelperName = "deklaris-pdf-pages";
// One limit for all renderers; answer() reads it on each turn of its loop, so a change reaches a
// page already being waited for.
std::atomic<int> timeLimit{kRenderSeconds};

// Where the helper is: named by DEKLARIS_PDF_PAGES (the test suite's build), beside the
// program (the build tree), in the libexec folder beside the program's bin folder (the
// package), or where it was installed.
QString helperPath() {
    const QString named = qEnvironmentVariable("DEKLARIS_PDF_PAGES");
    QStringList candidates;
    if (!named.isEmpty())
        candidates << named;
    // applicationDirPath() needs an application object, so without one only the named and the
    // installed paths are tried.
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        candidates << bin + QLatin1String(kHelperName);
        if (*DEKLARIS_PDF_PAGES_RELATIVE)
            candidates << QDir::cleanPath(bin + QString::fromUtf8(DEKLARIS_PDF_PAGES_RELATIVE));
    }
    candidates << QString::fromUtf8(DEKLARIS_PDF_PAGES_INSTALLED);
    for (const QString& c : candidates) {
        const QFileInfo info(c);
        if (!c.isEmpty() && info.isFile() && info.isExecutable())
            return c;
    }
    return {};
}

// Page sizes come in points, 72 to the inch. Rounding up keeps a partly covered last pixel: 595 ×
// 842 points at 300 dpi give 2479.2 × 3508.3, so 2480 × 3509 pixels.
QSize pageSize(const Poppler::Page& page, double dpi) {
    const QSizeF points = page.pageSizeF();
    return {qCeil(points.width() / 72 * dpi), qCeil(points.height() / 72 * dpi)};
}

// send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a dead helper an
// error return here; a plain write would raise SIGPIPE and by default end the whole program.
bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

PdfPageRenderer::PdfPageRenderer(QString path) : m_path(std::move(path)) {}

// Images from render() point into these mappings without owning them, so none may be used after
// the renderer is gone.
PdfPageRenderer::~PdfPageRenderer() {
    stop();
    if (m_map)
        munmap(m_map, m_mapped);
    for (const auto& [map, size] : m_retired)
        munmap(map, size);
    if (m_memory >= 0)
        ::close(m_memory);
}

void PdfPageRenderer::setTimeLimit(int seconds) {
    timeLimit = seconds;
}

bool PdfPageRenderer::available() {
    return !helperPath().isEmpty();
}

bool PdfPageRenderer::start(QString* error) {
    const QString helper = helperPath();
    if (helper.isEmpty()) {
        if (error)
            *error = QStringLiteral("не найдена программа отрисовки PDF %1").arg(QLatin1String(kHelperName));
        return false;
    }
    // Created once and kept over restarts: a new helper paints into the same memory, and the
    // mapping in m_map stays usable.
    if (m_memory < 0) {
        m_memory = memfd_create("deklaris-page", MFD_CLOEXEC);
        if (m_memory < 0)
            throw std::bad_alloc();
    }
    int ends[2];
    // Close-on-exec keeps the originals out of the helper, while the copies made by dup2 stay
    // open. If the helper inherited the reader's end, it would never see end of file when the
    // reader closes it.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::bad_alloc();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, m_memory, kMemoryFd);
    // What Poppler and Qt say in English goes nowhere: the reader says it in the user's words.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const QByteArray program = QFile::encodeName(helper), file = QFile::encodeName(m_path);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(file.constData()), nullptr};
    std::vector<QByteArray> env;
    // Any platform setting of the user's is dropped and replaced below, so that the helper paints
    // without a display.
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    // The pointers lead into the arrays of env, which must stay unchanged until the spawn is done.
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        // After a failed spawn the value of m_pid is unspecified; -1 makes the next render() try
        // again.
        m_pid = -1;
        if (error)
            *error = QStringLiteral("не удалось запустить программу отрисовки PDF");
        return false;
    }
    // The socket works both ways, so both members hold one descriptor and stop() closes it once.
    m_toChild = m_fromChild = ends[0];
    return true;
}

// Can be called in any state, also twice. The wait after the kill collects the process, which
// would otherwise remain as a zombie.
void PdfPageRenderer::stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = -1;
    if (m_toChild >= 0)
        ::close(m_toChild);
    m_toChild = m_fromChild = -1;
}

// The helper's answer, one line; false when it died, overran its time or the reading was
// cancelled (the helper is stopped then).
bool PdfPageRenderer::answer(const std::atomic<bool>* cancel, QByteArray& line, QString* error) {
    QElapsedTimer clock;
    clock.start();
    line.clear();
    for (;;) {
        if (cancel && cancel->load()) {
            stop();
            return false;
        }
        if (clock.elapsed() > timeLimit.load() * 1000) {
            stop();
            if (error)
                *error = QStringLiteral("её отрисовка заняла больше %1 с").arg(timeLimit.load());
            return false;
        }
        // Waiting in slices of 50 ms lets a cancel or an overrun be noticed soon, even while the
        // helper sends nothing.
        pollfd wait{m_fromChild, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0)
            continue;
        char buffer[128];
        const ssize_t n = ::read(m_fromChild, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // End of file means the helper has gone. Its status is collected here and m_pid
            // cleared before stop(), which then only closes the socket: a kill on a collected
            // process number could hit an unrelated process.
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            stop();
            if (error)
                *error = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                             ? QStringLiteral("её не удалось отрисовать: программа отрисовки PDF аварийно "
                                              "завершилась (страница требует больше памяти, чем ей отведено)")
                             : QStringLiteral("её не удалось отрисовать");
            return false;
        }
        // A line may arrive in pieces. Nothing follows the newline, as the next request is sent
        // only after this answer.
        line.append(buffer, n);
        if (line.endsWith('\n'))
            return true;
    }
}

bool PdfPageRenderer::render(int index, double dpi, bool splash, const std::atomic<bool>* cancel,
                             QImage& page, QString* error) {
    // The caller's image may still show the shared memory that the helper is about to paint over.
    page = QImage();
    if (m_pid < 0 && !start(error))
        return false;
    // The resolution travels as whole thousandths: page 0 at 200.5 dpi by the Qt painter is "0
    // 200500 0".
    const QByteArray request = QByteArray::number(index) + ' ' + QByteArray::number(qRound(dpi * 1000)) +
                               ' ' + (splash ? "1" : "0") + '\n';
    QByteArray line;
    if (!writeAll(m_toChild, request)) {
        stop();
        if (error)
            *error = QStringLiteral("её не удалось отрисовать");
        return false;
    }
    if (!answer(cancel, line, error))
        return false;
    int width = 0, height = 0, stride = 0;
    // The helper's "fail" ends here too, but the helper keeps running and can take the next page.
    if (std::sscanf(line.constData(), "ok %d %d %d", &width, &height, &stride) != 3 || width <= 0 ||
        height <= 0 || stride < width * 4) {
        if (error)
            *error = QStringLiteral("её не удалось отрисовать");
        return false;
    }
    const size_t bytes = size_t(stride) * size_t(height);
    // Pages of equal byte size reuse the mapping, so the new pixels replace the old ones in place.
    if (bytes != m_mapped) {
        // A page image made before may still show the old mapping: it goes at the end.
        if (m_map)
            m_retired.emplace_back(m_map, m_mapped);
        void* map = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, m_memory, 0);
        m_map = map == MAP_FAILED ? nullptr : static_cast<uchar*>(map);
        m_mapped = m_map ? bytes : 0;
        if (!m_map)
            throw std::bad_alloc();
    }
    // The const pointer makes QImage copy the pixels before any change; writing straight into the
    // read-only mapping would crash.
    page = QImage(static_cast<const uchar*>(m_map), width, height, stride, QImage::Format_RGB32);
    return true;
}

// ---------------------------------------------------------------------------------------
// The helper

int ServePdfPages(const QString& path) {
    // Set before the document is loaded, so that parsing is bounded too. The soft limit may not
    // exceed the hard one, hence the minimum.
    rlimit space{};
    getrlimit(RLIMIT_AS, &space);
    space.rlim_cur = std::min<rlim_t>(static_cast<rlim_t>(kRendererAddressSpace), space.rlim_max);
    setrlimit(RLIMIT_AS, &space);
    auto document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return 3;
    uchar* map = nullptr;
    size_t mapped = 0;
    char request[128];
    // Ends when the reader closes its end of the socket. A malformed request is answered with
    // "fail" as well, since the reader would otherwise wait until its time limit.
    while (std::fgets(request, sizeof request, stdin)) {
        int index = 0, milliDpi = 0, splash = 0;
        std::unique_ptr<Poppler::Page> page;
        if (std::sscanf(request, "%d %d %d", &index, &milliDpi, &splash) == 3 && milliDpi > 0)
            page = document->page(index);
        const double dpi = milliDpi / 1000.0;
        const QSize size = page ? pageSize(*page, dpi) : QSize();
        // Without a page the size is -1 × -1, which the maxima turn into 0 bytes.
        const size_t bytes = size_t(std::max(0, size.width())) * 4 * size_t(std::max(0, size.height()));
        // The memory gets its length before either side touches it, because access to a mapping
        // beyond the end of the file raises SIGBUS.
        bool ok = page && bytes > 0 && ftruncate(kMemoryFd, static_cast<off_t>(bytes)) == 0;
        // No image outlives a request here, so the old mapping can go at once, unlike in render().
        if (ok && bytes != mapped) {
            if (map)
                munmap(map, mapped);
            void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, kMemoryFd, 0);
            map = m == MAP_FAILED ? nullptr : static_cast<uchar*>(m);
            mapped = map ? bytes : 0;
            ok = map != nullptr;
        }
        if (ok) {
            QImage target(map, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
            if (splash) {
                document->setRenderBackend(Poppler::Document::SplashBackend);
                const QImage rendered = page->renderToImage(dpi, dpi)
                                            .convertToFormat(QImage::Format_RGB32)
                                            .copy(QRect(QPoint(), size));
                ok = !rendered.isNull();
                target.fill(Qt::white);
                if (ok) {
                    QPainter painter(&target);
                    painter.drawImage(0, 0, rendered);
                }
            } else {
                document->setRenderBackend(Poppler::Document::QPainterBackend);
                // The memory still holds the page painted before.
                target.fill(Qt::white);
                // The painter ends with this block, so the painting is finished before the answer
                // goes out.
                QPainter painter(&target);
                ok = page->renderToPainter(&painter, dpi, dpi);
            }
        }
        if (ok)
            std::printf("ok %d %d %d\n", size.width(), size.height(), size.width() * 4);
        else
            std::printf("fail\n");
        // Output to a socket is buffered in full; unflushed, the answer would stay here while the
        // reader waits.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace scan
