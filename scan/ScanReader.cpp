#include "scan/ScanReader.h"

#include "model/StackGrouping.h"
#include "packlib/Base64.h"
#include "packlib/Packing.h"
#include "packlib/RsaBlocks.h"
#include "scan/PageLooks.h"
#include "scan/ScanPages.h"
#include "scan/ThreadTime.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace scan {

const char* const kReadCancelled = "Чтение штрих-кодов прервано.";

std::optional<Section> SectionOfText(const std::string& text) {
    const std::string body = SplitPersonBlock(text).second;
    const size_t close = body.find('}');
    if (body.empty() || body[0] != '{' || close == std::string::npos)
        return std::nullopt;
    return SectionOfFirstTag(body.substr(1, close - 1));
}

namespace {

QString sectionName(Section s) {
    return QString::fromLatin1(SectionName(s));
}

QString sectionList(const std::vector<Section>& sections) {
    QStringList names;
    for (Section s : sections)
        names << sectionName(s);
    return names.join(QStringLiteral(", "));
}

// A symbol's content as a thread made it out.
struct Finding {
    std::string content;
    std::optional<std::string> text; // the section text, when the content unpacked
    std::optional<Section> section;  // its section, when it is a section text
    QString reason;                  // why the content is no section text
    // The content is no whole base64 text of whole blocks, or some of its blocks decrypt with
    // the key: the symbol was misread (damaged), not printed for another key.
    bool damaged = false;
    double skew = 0;
};

// Whether a content that does not unpack is a misread one rather than one made for another
// key: a content printed for another key is clean base64 of whole blocks none of which decrypts.
bool misread(const std::string& content, const packlib::PrivateKey& key) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    if (content.empty() || content.find_first_not_of(alphabet) != std::string::npos)
        return true;
    const std::string bytes = packlib::DecodeBarcodeText(content);
    if (bytes.empty() || bytes.size() % packlib::kBlockSize != 0)
        return true;
    for (size_t at = 0; at < bytes.size(); at += packlib::kBlockSize) {
        if (packlib::DecryptBlocks(bytes.substr(at, packlib::kBlockSize), key, nullptr))
            return true;
    }
    return false;
}

// What a thread tells the reading about a page: symbols found, or that the page is done.
struct Report {
    int page = 0;
    std::vector<Finding> findings;
    bool done = false;
    QString error;
};

// The second look at a page may take this many times what its first look took on the average,
// and at least kSecondLookAtLeast seconds, of the thread's processor time: a page that no look
// can read then costs a bounded few first looks, while the troubled pages that the second look
// does read (turned, skewed, speckled, pale) are read within it with room to spare. A turned
// page's reading step ends at about twice a first look: a limit of twice left its reading to the
// noise of the clock.
constexpr double kSecondLookPerPage = 3;
constexpr double kSecondLookAtLeast = 0.02;

struct PageRef {
    int file = 0;
    int index = 0;
};

// What a thread needs to look at one page.
struct Task {
    int page = 0;
    bool second = false;
    SecondLookHints hints;
    std::set<std::string> known; // contents already found on the page
};

class Reading {
public:
    Reading(const QStringList& scans, const packlib::PrivateKey& key, ScanReading& out,
            const ReadOptions& options)
        : m_scans(scans), m_key(key), m_out(out), m_options(options), m_budget(options.memory) {}

    bool run(QString* error);

private:
    class TaskSink;
    using Files = std::vector<std::unique_ptr<ScanFile>>;

    bool open(QString* error);
    void runPass(std::vector<Task> tasks);
    void worker(std::deque<Task>& queue);
    void lookAt(Task& task, Files& files, PageBuffers& buffers);
    void post(Report report);
    void handle(Report& report);
    std::vector<Task> secondLookTasks() const;
    std::pair<int, int> window(int section) const;
    PageRequest pageRequest();
    bool complete() const {
        return std::all_of(m_found.begin(), m_found.end(), [](const auto& t) { return t.has_value(); });
    }
    bool cancelled() const { return m_options.cancel && m_options.cancel->load(); }
    bool stopping() const { return m_stop.load() || cancelled(); }
    QString where(int page) const;
    bool fail(QString* error) const;

    const QStringList& m_scans;
    const packlib::PrivateKey& m_key;
    ScanReading& m_out;
    const ReadOptions& m_options;
    MemoryBudget m_budget;

    // Opened to count the pages and kept open to the end: Poppler keeps its shared state while
    // a document of it is open. Each thread reads through files it opens itself.
    Files m_files;
    std::vector<PageRef> m_pages;
    std::vector<std::set<std::string>> m_contents; // per page, every content found on it
    std::array<std::optional<std::string>, kSectionCount> m_found;
    std::array<int, kSectionCount> m_foundOn{};
    std::vector<std::vector<double>> m_skews; // per page, of the symbols read on it
    bool m_unpacked = false;                  // some content unpacked with the key
    int m_damaged = 0;                        // contents misread, of those that did not unpack
    QString m_refusal;
    int m_done = 0, m_total = 0; // pages looked at, of those to look at, in both passes
    int m_firstPages = 0;        // looked at in the first

    std::atomic<bool> m_stop{false};
    bool m_stopWhenComplete = false; // the second look ends when every section is there
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<Report> m_reports;
    int m_running = 0; // threads still at work
    int m_threadsUsed = 0;
    // The processor time the first looks took, all pages together.
    std::atomic<long long> m_firstLookNanos{0};
};

// Every content read on a page is unpacked once; new ones go to the reading at once, so that
// it can stop the other threads as soon as every section is there.
class Reading::TaskSink final : public SymbolSink {
public:
    TaskSink(Reading& reading, Task& task) : m_reading(reading), m_task(task) {}

    Taken take(std::vector<FoundSymbol> symbols) override {
        Report found{m_task.page, {}, false, {}};
        Taken taken;
        for (size_t i = 0; i < symbols.size(); ++i) {
            FoundSymbol& symbol = symbols[i];
            if (!m_task.known.insert(symbol.content).second)
                continue;
            Finding f;
            f.skew = symbol.skew;
            f.text = packlib::UnpackBarcodeText(symbol.content, m_reading.m_key, &f.reason);
            if (f.text) {
                f.section = SectionOfText(*f.text);
                if (!f.section)
                    f.reason = QStringLiteral("штрих-код не содержит раздела справки");
            } else {
                f.damaged = misread(symbol.content, m_reading.m_key);
                // One printed for another key reads the same however it is looked at.
                if (f.damaged)
                    taken.failed.push_back(i);
            }
            taken.gained = taken.gained || f.section.has_value();
            f.content = std::move(symbol.content);
            found.findings.push_back(std::move(f));
        }
        if (!found.findings.empty())
            m_reading.post(std::move(found));
        return taken;
    }
    bool stopping() const override { return m_reading.stopping(); }

private:
    Reading& m_reading;
    Task& m_task;
};

bool Reading::open(QString* error) {
    int total = 0;
    for (const QString& scan : m_scans) {
        auto file = ScanFile::open(scan, error);
        if (!file)
            return false;
        total += file->pageCount();
        if (total > kMaxScanPages) {
            if (error)
                *error = QStringLiteral("Слишком много страниц: %1 (в одно чтение не более %2). Считывайте "
                                        "справки по одной.")
                             .arg(total)
                             .arg(kMaxScanPages);
            return false;
        }
        for (int i = 0; i < file->pageCount(); ++i)
            m_pages.push_back({static_cast<int>(m_files.size()), i});
        m_files.push_back(std::move(file));
    }
    m_contents.resize(m_pages.size());
    m_skews.resize(m_pages.size());
    m_out.pages.resize(m_pages.size());
    for (size_t p = 0; p < m_pages.size(); ++p) {
        PageReport& report = m_out.pages[p];
        report.file = m_scans.at(m_pages[p].file);
        report.page = m_pages[p].index + 1;
        report.pages = m_files[static_cast<size_t>(m_pages[p].file)]->pageCount();
    }
    return true;
}

QString Reading::where(int page) const {
    const PageReport& report = m_out.pages[static_cast<size_t>(page)];
    return report.pages > 1 ? QStringLiteral("%1, страница %2").arg(report.file).arg(report.page)
                            : report.file;
}

void Reading::post(Report report) {
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(std::move(report));
    }
    m_posted.notify_one();
}

PageRequest Reading::pageRequest() {
    PageRequest request;
    request.budget = &m_budget;
    request.cancel = &m_stop;
    return request;
}

void Reading::lookAt(Task& task, Files& files, PageBuffers& buffers) {
    const PageRef ref = m_pages[static_cast<size_t>(task.page)];
    auto& file = files[static_cast<size_t>(ref.file)];
    Report report{task.page, {}, true, {}};
    if (!file)
        file = ScanFile::open(m_scans.at(ref.file), &report.error);
    if (file) {
        TaskSink sink(*this, task);
        PageRequest request = pageRequest();
        request.buffers = &buffers;
        PageLooks looks(*file, ref.index, request, sink);
        if (task.second) {
            looks.second(task.hints, &report.error);
        } else {
            const double started = ThreadSeconds();
            looks.first(&report.error);
            m_firstLookNanos += static_cast<long long>((ThreadSeconds() - started) * 1e9);
        }
    }
    post(std::move(report));
}

void Reading::worker(std::deque<Task>& queue) {
    Files files(m_files.size());
    PageBuffers buffers;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (queue.empty() || stopping())
                break;
            task = std::move(queue.front());
            queue.pop_front();
        }
        try {
            lookAt(task, files, buffers);
        } catch (const std::bad_alloc&) {
            post({task.page, {}, true, QStringLiteral("%1: не хватает памяти.").arg(where(task.page))});
        } catch (const std::exception& e) {
            post({task.page,
                  {},
                  true,
                  QStringLiteral("%1: %2").arg(where(task.page), QString::fromLocal8Bit(e.what()))});
        } catch (...) {
            post({task.page, {}, true, QStringLiteral("%1: ошибка чтения.").arg(where(task.page))});
        }
    }
    {
        std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_posted.notify_one();
}

void Reading::handle(Report& report) {
    PageReport& page = m_out.pages[static_cast<size_t>(report.page)];
    for (Finding& f : report.findings) {
        m_contents[static_cast<size_t>(report.page)].insert(f.content);
        m_unpacked = m_unpacked || f.text.has_value();
        if (!f.section) {
            if (page.undecryptable++ == 0)
                page.reason = f.reason;
            ++m_out.undecryptable;
            if (f.damaged) {
                ++page.damaged;
                ++m_damaged;
            }
            continue;
        }
        const auto s = static_cast<size_t>(*f.section);
        if (std::find(page.texts.begin(), page.texts.end(), *f.text) == page.texts.end())
            page.texts.push_back(*f.text);
        if (m_options.stack) {
            if (std::find(page.sections.begin(), page.sections.end(), *f.section) == page.sections.end())
                page.sections.push_back(*f.section);
            m_skews[static_cast<size_t>(report.page)].push_back(f.skew);
            continue;
        }
        if (m_found[s] && *m_found[s] != *f.text) {
            if (m_refusal.isEmpty())
                m_refusal = QStringLiteral("%1: раздел %2 встречается дважды с разными сведениями.")
                                .arg(where(report.page), sectionName(*f.section));
            m_stop = true;
            continue;
        }
        if (!m_found[s]) {
            m_found[s] = std::move(*f.text);
            m_foundOn[s] = report.page;
        }
        if (std::find(page.sections.begin(), page.sections.end(), *f.section) == page.sections.end())
            page.sections.push_back(*f.section);
        m_skews[static_cast<size_t>(report.page)].push_back(f.skew);
    }
    if (report.done) {
        if (!report.error.isEmpty() && page.error.isEmpty())
            page.error = report.error;
        ++m_done;
        const bool again = m_stopWhenComplete; // the second pass
        const auto& progress = again ? m_options.secondLookProgress : m_options.progress;
        if (progress)
            progress(again ? m_done - m_firstPages : m_done, again ? m_total - m_firstPages : m_total);
    }
    if (m_stopWhenComplete && complete())
        m_stop = true;
}

void Reading::runPass(std::vector<Task> tasks) {
    std::deque<Task> queue(std::make_move_iterator(tasks.begin()), std::make_move_iterator(tasks.end()));
    // No more threads than pages fit in the budget at once, by the largest first page of the
    // files: a thread that only waits for its share would hold memory of its own all the same.
    const PageRequest request =
        PageLooks::firstScaleRequest(pageRequest(), !queue.empty() && queue.front().second);
    qint64 share = 0;
    for (const auto& file : m_files)
        share = std::max(share, file->pageShare(0, request));
    const int fit = share > 0 ? static_cast<int>(std::max<qint64>(1, m_budget.total() / share)) : 1;
    const int threads =
        std::clamp(std::min(m_options.threads > 0 ? m_options.threads : QThread::idealThreadCount(), fit), 1,
                   static_cast<int>(std::max<size_t>(queue.size(), 1)));
    m_running = threads;
    m_threadsUsed = threads;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        try {
            pool.emplace_back([this, &queue] { worker(queue); });
        } catch (const std::system_error&) {
            break; // fewer threads than asked for still do the work
        }
    }
    if (pool.size() < static_cast<size_t>(threads)) {
        std::lock_guard lock(m_mutex);
        m_running -= threads - static_cast<int>(pool.size());
    }
    if (pool.empty()) {
        m_running = 1;
        worker(queue);
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_posted.wait_for(lock, std::chrono::milliseconds(100),
                          [this] { return !m_reports.empty() || m_running == 0; });
        std::vector<Report> reports = std::move(m_reports);
        m_reports.clear();
        const bool finished = m_running == 0;
        lock.unlock();
        if (m_options.cancel && m_options.cancel->load())
            m_stop = true;
        for (Report& r : reports)
            handle(r);
        lock.lock();
        if (finished && m_reports.empty())
            break;
    }
    lock.unlock();
    for (std::thread& t : pool)
        t.join();
}

// Sections are printed in their order: a missing one lies between the last page of an earlier
// section and the first page of a later one, unless the scans are out of order.
std::pair<int, int> Reading::window(int section) const {
    int from = 0, to = static_cast<int>(m_pages.size()) - 1;
    for (int e = 0; e < kSectionCount; ++e) {
        if (!m_found[static_cast<size_t>(e)])
            continue;
        if (e < section)
            from = std::max(from, m_foundOn[static_cast<size_t>(e)]);
        else
            to = std::min(to, m_foundOn[static_cast<size_t>(e)]);
    }
    if (from > to)
        return {0, static_cast<int>(m_pages.size()) - 1};
    return {from, to};
}

std::vector<Task> Reading::secondLookTasks() const {
    const int n = static_cast<int>(m_pages.size());
    auto symbols = [&](int p) {
        const PageReport& r = m_out.pages[static_cast<size_t>(p)];
        return static_cast<int>(r.sections.size()) + r.undecryptable;
    };
    std::vector<int> rank(m_pages.size(), -1); // lower first; -1: no second look
    for (int p = 0; p < n; ++p) {
        const PageReport& r = m_out.pages[static_cast<size_t>(p)];
        if (!r.error.isEmpty())
            continue;
        if (r.undecryptable > 0)
            rank[p] = 0;
        else if (symbols(p) == 0)
            rank[p] = 1;
        else if ((p > 0 && symbols(p - 1) > symbols(p)) || (p + 1 < n && symbols(p + 1) > symbols(p)))
            rank[p] = 2;
    }
    // A stack whose declarations are all whole, with no symbol left unread, is done; otherwise
    // pages where nothing was read are looked at again only when some declaration lacks a
    // section (a title page has no symbol).
    if (m_options.stack) {
        std::vector<PageSectionText> texts;
        for (int p = 0; p < n; ++p) {
            for (const std::string& t : m_out.pages[static_cast<size_t>(p)].texts)
                texts.push_back({p, t});
        }
        const StackGrouping grouping = GroupByPersonBlock(texts);
        // A stack of which nothing was read has no declaration whole.
        const bool whole = !grouping.declarations.empty() &&
                           std::all_of(grouping.declarations.begin(), grouping.declarations.end(),
                                       [](const StackDeclaration& d) { return d.complete(); });
        for (int p = 0; p < n; ++p) {
            if (whole && (m_out.undecryptable == 0 || rank[p] == 1))
                rank[p] = -1;
        }
    }
    // One declaration: only the pages where a missing section can lie are looked at again (a
    // title page, or a page of other sections, with nothing more to give are not); there every
    // page is.
    if (!m_options.stack) {
        std::vector<char> wanted(m_pages.size(), 0);
        for (int s = 0; s < kSectionCount; ++s) {
            if (m_found[static_cast<size_t>(s)])
                continue;
            const auto [from, to] = window(s);
            for (int p = from; p <= to; ++p)
                wanted[static_cast<size_t>(p)] = 1;
        }
        for (int p = 0; p < n; ++p) {
            if (!wanted[static_cast<size_t>(p)])
                rank[p] = -1;
            else if (m_out.pages[static_cast<size_t>(p)].error.isEmpty() && rank[p] < 0)
                rank[p] = 3;
        }
    }
    // Pages of one scanner: those of a file of several pages, or the files of one page each
    // all together. Where none of them gave a symbol at the first look, the trouble is the
    // scanner's, not the page's.
    auto scanner = [&](int p) {
        const int file = m_pages[static_cast<size_t>(p)].file;
        return m_files[static_cast<size_t>(file)]->pageCount() > 1 ? file : -1;
    };
    std::set<int> read;
    for (int p = 0; p < n; ++p) {
        if (symbols(p) > 0)
            read.insert(scanner(p));
    }
    std::vector<Task> tasks;
    for (int r = 0; r <= 3; ++r) {
        for (int p = 0; p < n; ++p) {
            if (rank[p] != r)
                continue;
            Task task;
            task.page = p;
            task.second = true;
            task.hints.systematic = read.count(scanner(p)) == 0;
            task.hints.skews = m_skews[static_cast<size_t>(p)];
            task.known = m_contents[static_cast<size_t>(p)];
            tasks.push_back(std::move(task));
        }
    }
    return tasks;
}

bool Reading::fail(QString* error) const {
    if (!error)
        return false;
    std::vector<Section> unreadable, undecryptable, damaged;
    QString firstReason, firstDamage;
    for (Section s : m_out.missing) {
        const auto [from, to] = window(static_cast<int>(s));
        // A symbol for another key in the section's pages tells more than a misread one.
        QString reason, damage;
        for (int p = from; p <= to && reason.isEmpty(); ++p) {
            const PageReport& r = m_out.pages[static_cast<size_t>(p)];
            if (r.undecryptable > r.damaged)
                reason = QStringLiteral("%1: %2").arg(where(p), r.reason);
            else if (r.damaged > 0 && damage.isEmpty())
                damage = QStringLiteral("%1: %2").arg(where(p), r.reason);
        }
        if (!reason.isEmpty()) {
            undecryptable.push_back(s);
            if (firstReason.isEmpty())
                firstReason = reason;
        } else if (!damage.isEmpty()) {
            damaged.push_back(s);
            if (firstDamage.isEmpty())
                firstDamage = damage;
        } else {
            unreadable.push_back(s);
        }
    }
    // "штрих-коды разделов 1, 3 не найдены ...", "штрих-код раздела 3 не найден ..."
    auto unreadableWhy = [](const std::vector<Section>& sections, bool named) {
        const QString which =
            named ? QLatin1Char(' ') +
                        (sections.size() == 1 ? QStringLiteral("раздела ") : QStringLiteral("разделов ")) +
                        sectionList(sections)
                  : QString();
        return sections.size() == 1 ? QStringLiteral("штрих-код%1 не найден или не читается").arg(which)
                                    : QStringLiteral("штрих-коды%1 не найдены или не читаются").arg(which);
    };
    auto undecryptableWhy = [&](const std::vector<Section>& sections, bool named) {
        const QString which =
            named ? QLatin1Char(' ') +
                        (sections.size() == 1 ? QStringLiteral("раздела ") : QStringLiteral("разделов ")) +
                        sectionList(sections)
                  : QString();
        return (sections.size() == 1 ? QStringLiteral("штрих-код%1 не расшифровывается ключом (%2)")
                                     : QStringLiteral("штрих-коды%1 не расшифровываются ключом (%2)"))
            .arg(which, firstReason);
    };
    auto damagedWhy = [&](const std::vector<Section>& sections, bool named) {
        const QString which =
            named ? QLatin1Char(' ') +
                        (sections.size() == 1 ? QStringLiteral("раздела ") : QStringLiteral("разделов ")) +
                        sectionList(sections)
                  : QString();
        return (sections.size() == 1
                    ? QStringLiteral("штрих-код%1 поврежден: прочитан, но не распаковывается (%2)")
                    : QStringLiteral("штрих-коды%1 повреждены: прочитаны, но не распаковываются (%2)"))
            .arg(which, firstDamage);
    };
    // Each kind named with its sections when there are several kinds.
    const int kinds = !unreadable.empty() + !undecryptable.empty() + !damaged.empty();
    QStringList whys;
    if (!unreadable.empty())
        whys << unreadableWhy(unreadable, kinds > 1);
    if (!undecryptable.empty())
        whys << undecryptableWhy(undecryptable, kinds > 1);
    if (!damaged.empty())
        whys << damagedWhy(damaged, kinds > 1);
    const QString why = whys.join(QStringLiteral("; "));
    *error = m_out.missing.size() == 1
                 ? QStringLiteral("Не считан раздел %1: %2.").arg(sectionList(m_out.missing), why)
                 : QStringLiteral("Не считаны разделы %1: %2.").arg(sectionList(m_out.missing), why);
    QStringList pageErrors;
    for (const PageReport& r : m_out.pages) {
        if (!r.error.isEmpty())
            pageErrors << r.error;
    }
    if (!pageErrors.isEmpty()) {
        *error += QLatin1Char(' ') + pageErrors.join(QStringLiteral("; "));
        if (!error->endsWith(QLatin1Char('.')))
            *error += QLatin1Char('.');
    }
    return false;
}

bool Reading::run(QString* error) {
    AllowPageImages();
    if (!open(error))
        return false;
    std::vector<Task> first;
    for (int p = 0; p < static_cast<int>(m_pages.size()); ++p)
        first.emplace_back().page = p;
    m_total = m_firstPages = static_cast<int>(first.size());
    runPass(std::move(first));
    // What a page's first look took, on the average, of a thread's processor time.
    const double perPage = static_cast<double>(m_firstLookNanos.load()) * 1e-9 / std::max(1, m_firstPages);

    // Symbols read of which none unpacks were printed for another key: looking again would
    // only read them again.
    const bool otherKey = m_out.undecryptable > m_damaged && !m_unpacked;
    if ((m_options.stack || !complete()) && !otherKey && m_refusal.isEmpty() && !(m_options.cancel && m_options.cancel->load())) {
        std::vector<Task> second = secondLookTasks();
        // A page among good ones is the one in trouble, and has a bounded time; where most
        // pages need another look, or no page of a scanner read, the trouble is the scans',
        // and every page gets its whole second look.
        const bool widespread = second.size() * 2 > static_cast<size_t>(m_firstPages);
        const double bounded = std::max(kSecondLookPerPage * perPage, kSecondLookAtLeast);
        for (Task& t : second) {
            t.hints.seconds = widespread || t.hints.systematic ? 0 : bounded;
            t.hints.barrenSeconds = bounded;
            t.hints.firstLook = perPage;
        }
        for (const Task& t : second)
            m_out.pages[static_cast<size_t>(t.page)].secondLook = true;
        m_total += static_cast<int>(second.size());
        m_stopWhenComplete = !m_options.stack;
        runPass(std::move(second));
    }

    if (m_options.cancel && m_options.cancel->load()) {
        m_out.cancelled = true;
        if (error)
            *error = QString::fromUtf8(kReadCancelled);
        return false;
    }
    if (!m_refusal.isEmpty()) {
        if (error)
            *error = m_refusal;
        return false;
    }
    if (m_options.stack)
        return true;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!m_found[static_cast<size_t>(s)])
            m_out.missing.push_back(static_cast<Section>(s));
    }
    if (!m_out.missing.empty())
        return fail(error);
    const std::string person = SplitPersonBlock(*m_found[0]).first;
    for (int s = 1; s < kSectionCount; ++s) {
        if (SplitPersonBlock(*m_found[static_cast<size_t>(s)]).first != person) {
            if (error)
                *error = QStringLiteral("Штрих-коды относятся к разным справкам (разделы 1 и %1).")
                             .arg(sectionName(static_cast<Section>(s)));
            return false;
        }
    }
    for (int s = 0; s < kSectionCount; ++s)
        m_out.texts[static_cast<size_t>(s)] = *m_found[static_cast<size_t>(s)];
    return true;
}

} // namespace

bool ReadDeclaration(const QStringList& scans, const packlib::PrivateKey& key, ScanReading& reading,
                     QString* error, const ReadOptions& options) {
    reading = ScanReading();
    try {
        Reading r(scans, key, reading, options);
        return r.run(error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("Не хватает памяти для чтения штрих-кодов.");
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("Ошибка чтения штрих-кодов: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace scan
