#include "barcode/ScanReader.h"

#include "barcode/PageFilters.h"
#include "barcode/ScanPages.h"
#include "barcode/SymbolSearch.h"
#include "model/StackGrouping.h"
#include "packlib/Packing.h"

#include <QThread>

#include <algorithm>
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
    double skew = 0;
};

// What a thread tells the reading about a page: symbols found, or that the page is done.
struct Report {
    int page = 0;
    std::vector<Finding> findings;
    bool done = false;
    QString error;
};

struct PageRef {
    int file = 0;
    int index = 0;
};

// What a thread needs to look at one page.
struct Task {
    int page = 0;
    bool second = false;
    bool systematic = false;     // the first look read no symbol on any page of its scanner
    std::set<std::string> known; // contents already found on the page
    std::vector<double> skews;   // of the symbols the first look read on the page
};

// The second look at a page, step by step, likeliest and cheapest first; it ends as soon as
// every section is there. Each step is one reading of the page by zxing-cpp; `image` says what
// it reads: the page as it was made for the first look, or a copy made over.
enum class Made { AsIs, Stretched, Despeckled, Deskewed };
struct Step {
    Made image;
    Look look;
};
constexpr Step kSecondLook[] = {
    {Made::Stretched, {Threshold::Fixed, -1}},
    {Made::AsIs, {Threshold::LocalAverage, -1}},
    {Made::AsIs, {Threshold::Fixed, 180}},
    {Made::AsIs, {Threshold::Fixed, 90}},
    {Made::AsIs, {Threshold::Fixed, 270}},
    {Made::Despeckled, {Threshold::Fixed, -1}},
    {Made::Despeckled, {Threshold::LocalAverage, -1}},
    {Made::Deskewed, {Threshold::Fixed, -1}},
    {Made::Deskewed, {Threshold::LocalAverage, -1}},
    {Made::AsIs, {Threshold::GlobalHistogram, -1}},
};
// Then, where it shows more, the page made at other scales.
// They look at the page upright only: zxing-cpp's turned copies of a page that large would
// not fit the reading's memory, and a turned page has had its turned looks at the first scale.
constexpr Look kScaledLook[] = {{Threshold::Fixed, 0}, {Threshold::LocalAverage, 0}};
// The scaled page, black and white, and perhaps turned back: what the scaled looks take a
// pixel besides the page.
constexpr int kScaledWorkBytesPerPixel = 2;

// A page whose print is paler than this, or whose paper is darker, has its levels stretched
// first; other pages are not.
constexpr int kPalePrint = 90, kGreyPaper = 170;
// A page whose print is softer than this (blurred, or resampled from a lower resolution) is
// looked at at its other scales first.
constexpr double kSoft = 0.4;
// A page with more lone specks than this is despeckled first.
constexpr double kSpeckled = 0.001;
// Skew the first look leaves: below it turning the page back brings nothing. From kSkewed
// on, zxing-cpp's row search no longer follows the symbols' rows: such a page is turned back
// first.
constexpr double kDeskewFrom = 0.3;
constexpr double kSkewed = 1.5;

class Reading {
public:
    Reading(const QStringList& scans, const packlib::PrivateKey& key, ScanReading& out,
            const ReadOptions& options)
        : scans_(scans), key_(key), out_(out), options_(options), budget_(options.memory) {}

    bool run(QString* error);

private:
    bool open(QString* error);
    void runPass(std::vector<Task> tasks);
    void worker(std::deque<Task>& queue);
    void lookAt(Task& task, std::vector<std::unique_ptr<ScanFile>>& files);
    void post(Report report);
    void handle(Report& report);
    std::vector<Task> secondLookTasks() const;
    std::pair<int, int> window(int section) const;
    PageRequest requestFor(bool second);
    bool complete() const {
        return std::all_of(found_.begin(), found_.end(), [](const auto& t) { return t.has_value(); });
    }
    bool stopping() const { return stop_.load() || (options_.cancel && options_.cancel->load()); }
    QString where(int page) const;
    bool fail(QString* error) const;

    const QStringList& scans_;
    const packlib::PrivateKey& key_;
    ScanReading& out_;
    const ReadOptions& options_;
    MemoryBudget budget_;

    // Opened to count the pages and kept open to the end: Poppler keeps its shared state while
    // a document of it is open. Each thread reads through files it opens itself.
    std::vector<std::unique_ptr<ScanFile>> files_;
    std::vector<PageRef> pages_;
    std::vector<std::set<std::string>> contents_; // per page, every content found on it
    std::array<std::optional<std::string>, kSectionCount> found_;
    std::array<int, kSectionCount> foundOn_{};
    std::vector<std::vector<double>> skews_; // per page, of the symbols read on it
    bool unpacked_ = false;                  // some content unpacked with the key
    QString refusal_;
    int done_ = 0, total_ = 0;

    std::atomic<bool> stop_{false};
    bool stopWhenComplete_ = false; // the second look ends when every section is there
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Report> reports_;
    int running_ = 0; // threads still at work
};

bool Reading::open(QString* error) {
    int total = 0;
    for (const QString& scan : scans_) {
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
            pages_.push_back({static_cast<int>(files_.size()), i});
        files_.push_back(std::move(file));
    }
    contents_.resize(pages_.size());
    skews_.resize(pages_.size());
    out_.pages.resize(pages_.size());
    for (size_t p = 0; p < pages_.size(); ++p) {
        PageReport& report = out_.pages[p];
        report.file = scans_.at(pages_[p].file);
        report.page = pages_[p].index + 1;
        report.pages = files_[static_cast<size_t>(pages_[p].file)]->pageCount();
    }
    return true;
}

QString Reading::where(int page) const {
    const PageReport& report = out_.pages[static_cast<size_t>(page)];
    return report.pages > 1 ? QStringLiteral("%1, страница %2").arg(report.file).arg(report.page)
                            : report.file;
}

void Reading::post(Report report) {
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(std::move(report));
    }
    posted_.notify_one();
}

PageRequest Reading::requestFor(bool second) {
    PageRequest request;
    request.budget = &budget_;
    // zxing-cpp's black and white copies of the page; for the second look also the grey copy
    // and one made over.
    request.workBytesPerPixel = second ? 5 : 2;
    request.quick = !second;
    request.cancel = &stop_;
    return request;
}

void Reading::lookAt(Task& task, std::vector<std::unique_ptr<ScanFile>>& files) {
    const PageRef ref = pages_[static_cast<size_t>(task.page)];
    auto& file = files[static_cast<size_t>(ref.file)];
    Report report{task.page, {}, false, {}};
    auto done = [&] {
        report.done = true;
        post(std::move(report));
    };
    if (!file) {
        file = ScanFile::open(scans_.at(ref.file), &report.error);
        if (!file)
            return done();
    }

    // Every content read on the page is unpacked once; new ones go to the reading at once, so
    // that it can stop the other threads as soon as every section is there. A step of the
    // second look that reads a new section on the page has found what troubled it: the look
    // at the page ends there.
    bool gained = false;
    auto read = [&](const QImage& image, const Look& look) {
        Report found{task.page, {}, false, {}};
        for (FoundSymbol& symbol : FindSymbols(image, look)) {
            if (!task.known.insert(symbol.content).second)
                continue;
            Finding f;
            f.skew = symbol.skew;
            f.text = packlib::UnpackBarcodeText(symbol.content, key_, &f.reason);
            if (f.text) {
                f.section = SectionOfText(*f.text);
                if (!f.section)
                    f.reason = QStringLiteral("штрих-код не содержит раздела справки");
            }
            gained = gained || f.section.has_value();
            f.content = std::move(symbol.content);
            found.findings.push_back(std::move(f));
        }
        if (!found.findings.empty())
            post(std::move(found));
    };
    auto over = [&] { return stopping() || gained; };

    // The page made at a scale. Poppler's painter renders the first look's pages and the
    // other scales of the second look: it is the quicker on pages of scanned images. Splash,
    // Poppler's tested renderer, renders the pages for the second look's steps.
    PageRequest request = requestFor(task.second);
    PageImage page;
    auto make = [&](double scale, bool quick, QString* error) {
        page = PageImage(); // its memory back before the next is made
        request.scale = scale;
        request.workBytesPerPixel =
            scale == 1 ? requestFor(task.second).workBytesPerPixel : kScaledWorkBytesPerPixel;
        request.quick = quick;
        return file->readPage(ref.index, request, page, error);
    };
    // The page as the looks take it: specks make zxing-cpp slow and blind alike, so a speckled
    // page is looked at despeckled only; the second look works on a grey copy.
    QImage grey, base;
    bool speckled = false;
    auto prepare = [&] {
        speckled = SpeckShare(page.image) > kSpeckled;
        grey = base = QImage();
        if (speckled || task.second) {
            grey = Grey(page.image);
            if (grey.isNull())
                throw std::bad_alloc();
        }
        if (speckled) {
            base = grey = Median3(grey);
            page.image = QImage();
            if (base.isNull())
                throw std::bad_alloc();
        } else {
            base = page.image;
        }
    };

    if (!task.second) {
        if (make(1, true, &report.error)) {
            prepare();
            read(base, {Threshold::Fixed, -1});
        }
        return done();
    }

    // The page's skew: that of the symbols read on it, else that of its lines once it is made.
    double skew = 0;
    if (!task.skews.empty()) {
        std::nth_element(task.skews.begin(), task.skews.begin() + task.skews.size() / 2, task.skews.end());
        skew = task.skews[task.skews.size() / 2];
    }
    // The page made at another scale, its skew undone when it is too large for zxing-cpp. A
    // scale whose page would not fit in the reading's memory is left out. The page was made
    // once: a failure now (no memory at the other size) only ends this look.
    std::vector<double> scales = file->otherScales();
    auto scaledLooks = [&](double scale) {
        scales.erase(std::remove(scales.begin(), scales.end(), scale), scales.end());
        if (over())
            return;
        request.scale = scale;
        request.workBytesPerPixel = kScaledWorkBytesPerPixel;
        const qint64 share = file->pageShare(ref.index, request);
        if (share <= 0 || share > budget_.total() || !make(scale, true, nullptr))
            return;
        prepare();
        const QImage image = std::abs(skew) >= kSkewed ? Turned(grey, -skew) : base;
        for (const Look& look : kScaledLook) {
            if (over())
                break;
            read(image, look);
        }
    };
    auto otherScales = [&] {
        for (double scale : std::vector<double>(scales))
            scaledLooks(scale);
    };
    // A scanner of which no page read at the first look's scale may suffer from that scale (a
    // PDF of 200-dpi page images, resampled unevenly to 300 dpi): its pages are looked at at
    // the smaller scales first, the quickest looks of all.
    if (task.systematic) {
        for (double scale : std::vector<double>(scales)) {
            if (scale < 1)
                scaledLooks(scale);
        }
        if (over())
            return done();
    }
    if (!make(1, false, &report.error))
        return done();
    prepare();
    if (task.skews.empty())
        skew = PageSkew(grey);
    const Levels levels = PrintLevels(grey);
    const bool pale = levels.print > kPalePrint || levels.paper < kGreyPaper;

    // Every step at the scale of the first look, ordered by what troubles the page.
    auto allSteps = [&] {
        std::vector<Step> steps(std::begin(kSecondLook), std::end(kSecondLook));
        if (std::abs(skew) >= kSkewed)
            std::stable_partition(steps.begin(), steps.end(),
                                  [](const Step& step) { return step.image == Made::Deskewed; });
        QImage made;
        Made madeAs = Made::AsIs;
        for (const Step& step : steps) {
            if (over())
                break;
            if ((step.image == Made::Deskewed && std::abs(skew) < kDeskewFrom) ||
                (step.image == Made::Despeckled && speckled) || (step.image == Made::Stretched && !pale))
                continue;
            if (step.image != madeAs) {
                made = step.image == Made::Stretched    ? Stretched(grey, levels)
                       : step.image == Made::Despeckled ? Median3(grey)
                                                        : Turned(grey, -skew);
                if (made.isNull())
                    throw std::bad_alloc();
                madeAs = step.image;
            }
            read(step.image == Made::AsIs ? base : made, step.look);
        }
    };
    // A page that shows its trouble (pale, skewed, speckled) is helped at the first look's
    // scale. Otherwise a page of a scanner that failed there, and a soft page (blurred, or
    // resampled from a lower resolution), are looked at at the other scales first.
    const bool diagnosed = pale || speckled || std::abs(skew) >= kSkewed;
    if (!diagnosed && (task.systematic || SoftShare(grey, levels) > kSoft)) {
        grey = base = QImage();
        otherScales();
        if (!over() && make(1, false, nullptr)) {
            prepare();
            allSteps();
        }
    } else {
        allSteps();
        grey = base = QImage();
        otherScales();
    }
    done();
}

void Reading::worker(std::deque<Task>& queue) {
    std::vector<std::unique_ptr<ScanFile>> files(files_.size());
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (queue.empty() || stopping())
                break;
            task = std::move(queue.front());
            queue.pop_front();
        }
        try {
            lookAt(task, files);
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
        std::lock_guard lock(mutex_);
        --running_;
    }
    posted_.notify_one();
}

void Reading::handle(Report& report) {
    PageReport& page = out_.pages[static_cast<size_t>(report.page)];
    for (Finding& f : report.findings) {
        contents_[static_cast<size_t>(report.page)].insert(f.content);
        unpacked_ = unpacked_ || f.text.has_value();
        if (!f.section) {
            if (page.undecryptable++ == 0)
                page.reason = f.reason;
            ++out_.undecryptable;
            continue;
        }
        const auto s = static_cast<size_t>(*f.section);
        if (std::find(page.texts.begin(), page.texts.end(), *f.text) == page.texts.end())
            page.texts.push_back(*f.text);
        if (options_.stack) {
            if (std::find(page.sections.begin(), page.sections.end(), *f.section) == page.sections.end())
                page.sections.push_back(*f.section);
            skews_[static_cast<size_t>(report.page)].push_back(f.skew);
            continue;
        }
        if (found_[s] && *found_[s] != *f.text) {
            if (refusal_.isEmpty())
                refusal_ = QStringLiteral("%1: раздел %2 встречается дважды с разными сведениями.")
                               .arg(where(report.page), sectionName(*f.section));
            stop_ = true;
            continue;
        }
        if (!found_[s]) {
            found_[s] = std::move(*f.text);
            foundOn_[s] = report.page;
        }
        if (std::find(page.sections.begin(), page.sections.end(), *f.section) == page.sections.end())
            page.sections.push_back(*f.section);
        skews_[static_cast<size_t>(report.page)].push_back(f.skew);
    }
    if (report.done) {
        if (!report.error.isEmpty() && page.error.isEmpty())
            page.error = report.error;
        ++done_;
        if (options_.progress)
            options_.progress(done_, total_);
    }
    if (stopWhenComplete_ && complete())
        stop_ = true;
}

void Reading::runPass(std::vector<Task> tasks) {
    std::deque<Task> queue(std::make_move_iterator(tasks.begin()), std::make_move_iterator(tasks.end()));
    // No more threads than pages fit in the budget at once, by the largest first page of the
    // files: a thread that only waits for its share would hold memory of its own all the same.
    const PageRequest request = requestFor(!queue.empty() && queue.front().second);
    qint64 share = 0;
    for (const auto& file : files_)
        share = std::max(share, file->pageShare(0, request));
    const int fit = share > 0 ? static_cast<int>(std::max<qint64>(1, budget_.total() / share)) : 1;
    const int threads =
        std::clamp(std::min(options_.threads > 0 ? options_.threads : QThread::idealThreadCount(), fit), 1,
                   static_cast<int>(std::max<size_t>(queue.size(), 1)));
    running_ = threads;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        try {
            pool.emplace_back([this, &queue] { worker(queue); });
        } catch (const std::system_error&) {
            break; // fewer threads than asked for still do the work
        }
    }
    if (pool.size() < static_cast<size_t>(threads)) {
        std::lock_guard lock(mutex_);
        running_ -= threads - static_cast<int>(pool.size());
    }
    if (pool.empty()) {
        running_ = 1;
        worker(queue);
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait_for(lock, std::chrono::milliseconds(100),
                         [this] { return !reports_.empty() || running_ == 0; });
        std::vector<Report> reports = std::move(reports_);
        reports_.clear();
        const bool finished = running_ == 0;
        lock.unlock();
        if (options_.cancel && options_.cancel->load())
            stop_ = true;
        for (Report& r : reports)
            handle(r);
        lock.lock();
        if (finished && reports_.empty())
            break;
    }
    lock.unlock();
    for (std::thread& t : pool)
        t.join();
}

// Sections are printed in their order: a missing one lies between the last page of an earlier
// section and the first page of a later one, unless the scans are out of order.
std::pair<int, int> Reading::window(int section) const {
    int from = 0, to = static_cast<int>(pages_.size()) - 1;
    for (int e = 0; e < kSectionCount; ++e) {
        if (!found_[static_cast<size_t>(e)])
            continue;
        if (e < section)
            from = std::max(from, foundOn_[static_cast<size_t>(e)]);
        else
            to = std::min(to, foundOn_[static_cast<size_t>(e)]);
    }
    if (from > to)
        return {0, static_cast<int>(pages_.size()) - 1};
    return {from, to};
}

std::vector<Task> Reading::secondLookTasks() const {
    const int n = static_cast<int>(pages_.size());
    auto symbols = [&](int p) {
        const PageReport& r = out_.pages[static_cast<size_t>(p)];
        return static_cast<int>(r.sections.size()) + r.undecryptable;
    };
    std::vector<int> rank(pages_.size(), -1); // lower first; -1: no second look
    for (int p = 0; p < n; ++p) {
        const PageReport& r = out_.pages[static_cast<size_t>(p)];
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
    if (options_.stack) {
        std::vector<PageSectionText> texts;
        for (int p = 0; p < n; ++p) {
            for (const std::string& t : out_.pages[static_cast<size_t>(p)].texts)
                texts.push_back({p, t});
        }
        const StackGrouping grouping = GroupByPersonBlock(texts);
        const bool whole = std::all_of(grouping.declarations.begin(), grouping.declarations.end(),
                                       [](const StackDeclaration& d) { return d.complete(); });
        for (int p = 0; p < n; ++p) {
            if (whole && (out_.undecryptable == 0 || rank[p] == 1))
                rank[p] = -1;
        }
    }
    for (int s = 0; s < kSectionCount && !options_.stack; ++s) {
        if (found_[static_cast<size_t>(s)])
            continue;
        const auto [from, to] = window(s);
        for (int p = from; p <= to; ++p) {
            if (out_.pages[static_cast<size_t>(p)].error.isEmpty() && rank[p] < 0)
                rank[p] = 3;
        }
    }
    // Pages of one scanner: those of a file of several pages, or the files of one page each
    // all together. Where none of them gave a symbol at the first look, the trouble is the
    // scanner's, not the page's.
    auto scanner = [&](int p) {
        const int file = pages_[static_cast<size_t>(p)].file;
        return files_[static_cast<size_t>(file)]->pageCount() > 1 ? file : -1;
    };
    std::set<int> read;
    for (int p = 0; p < n; ++p) {
        if (symbols(p) > 0)
            read.insert(scanner(p));
    }
    std::vector<Task> tasks;
    for (int r = 0; r <= 3; ++r) {
        for (int p = 0; p < n; ++p) {
            if (rank[p] == r)
                tasks.push_back({p, true, read.count(scanner(p)) == 0, contents_[static_cast<size_t>(p)],
                                 skews_[static_cast<size_t>(p)]});
        }
    }
    return tasks;
}

bool Reading::fail(QString* error) const {
    if (!error)
        return false;
    std::vector<Section> unreadable, undecryptable;
    QString firstReason;
    for (Section s : out_.missing) {
        const auto [from, to] = window(static_cast<int>(s));
        QString reason;
        for (int p = from; p <= to && reason.isEmpty(); ++p) {
            const PageReport& r = out_.pages[static_cast<size_t>(p)];
            if (r.undecryptable > 0)
                reason = QStringLiteral("%1: %2").arg(where(p), r.reason);
        }
        if (reason.isEmpty()) {
            unreadable.push_back(s);
        } else {
            undecryptable.push_back(s);
            if (firstReason.isEmpty())
                firstReason = reason;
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
    QString why;
    if (undecryptable.empty())
        why = unreadableWhy(unreadable, false);
    else if (unreadable.empty())
        why = undecryptableWhy(undecryptable, false);
    else
        why = unreadableWhy(unreadable, true) + QStringLiteral("; ") + undecryptableWhy(undecryptable, true);
    *error = out_.missing.size() == 1
                 ? QStringLiteral("Не считан раздел %1: %2.").arg(sectionList(out_.missing), why)
                 : QStringLiteral("Не считаны разделы %1: %2.").arg(sectionList(out_.missing), why);
    QStringList pageErrors;
    for (const PageReport& r : out_.pages) {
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
    for (int p = 0; p < static_cast<int>(pages_.size()); ++p)
        first.push_back({p, false, false, {}, {}});
    total_ = static_cast<int>(first.size());
    runPass(std::move(first));

    // Symbols read of which none unpacks were printed for another key: looking again would
    // only read them again.
    const bool otherKey = out_.undecryptable > 0 && !unpacked_;
    if ((options_.stack || !complete()) && !otherKey && refusal_.isEmpty() && !(options_.cancel && options_.cancel->load())) {
        std::vector<Task> second = secondLookTasks();
        for (const Task& t : second)
            out_.pages[static_cast<size_t>(t.page)].secondLook = true;
        total_ += static_cast<int>(second.size());
        stopWhenComplete_ = !options_.stack;
        runPass(std::move(second));
    }

    if (options_.cancel && options_.cancel->load()) {
        out_.cancelled = true;
        if (error)
            *error = QString::fromUtf8(kReadCancelled);
        return false;
    }
    if (!refusal_.isEmpty()) {
        if (error)
            *error = refusal_;
        return false;
    }
    if (options_.stack)
        return true;
    for (int s = 0; s < kSectionCount; ++s) {
        if (!found_[static_cast<size_t>(s)])
            out_.missing.push_back(static_cast<Section>(s));
    }
    if (!out_.missing.empty())
        return fail(error);
    const std::string person = SplitPersonBlock(*found_[0]).first;
    for (int s = 1; s < kSectionCount; ++s) {
        if (SplitPersonBlock(*found_[static_cast<size_t>(s)]).first != person) {
            if (error)
                *error = QStringLiteral("Штрих-коды относятся к разным справкам (разделы 1 и %1).")
                             .arg(sectionName(static_cast<Section>(s)));
            return false;
        }
    }
    for (int s = 0; s < kSectionCount; ++s)
        out_.texts[static_cast<size_t>(s)] = *found_[static_cast<size_t>(s)];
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
