// A scan file as the reader meets it: PDF, PNG, JPEG or TIFF by its first bytes (anything else
// refused), each of its first pages made within the reading's memory budget (PDF pages by the
// helper process, which a hostile page may take down but never the reader) and given its
// first look. A page is made or refused with a reason; a page made fits the budget.

#include "scan/PageLooks.h"
#include "scan/PdfPages.h"
#include "scan/ScanPages.h"
#include "scan/ScanReader.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Kept to the process's end, never destroyed: Qt's and Poppler's own static objects go first.
QCoreApplication* app = nullptr;
QTemporaryDir* dir = nullptr;

class Symbols final : public scan::SymbolSink {
public:
    Taken take(std::vector<scan::FoundSymbol> symbols) override {
        // Every symbol a misread one: the looks at its crop run too.
        Taken taken;
        taken.gained = !symbols.empty();
        for (size_t i = 0; i < symbols.size(); ++i)
            taken.failed.push_back(i);
        return taken;
    }
    bool stopping() const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    app = new QCoreApplication(*argc, *argv);
    dir = new QTemporaryDir();
    std::atexit([] { dir->remove(); });
    scan::AllowPageImages();
    // A page that takes this long is given up: within libFuzzer's own time-out.
    scan::PdfPageRenderer::setTimeLimit(10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QString path = dir->filePath(QStringLiteral("scan"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QString error;
    const std::unique_ptr<scan::ScanFile> file = scan::ScanFile::open(path, &error);
    FUZZ_CHECK(file || !error.isEmpty());
    if (!file)
        return 0;
    scan::MemoryBudget budget(scan::kReadingMemory);
    std::atomic<bool> cancel{false};
    scan::PageBuffers buffers;
    for (int page = 0; page < std::min(file->pageCount(), 3); ++page) {
        scan::PageRequest request;
        request.budget = &budget;
        request.cancel = &cancel;
        request.buffers = &buffers;
        Symbols sink;
        scan::PageLooks looks(*file, page, request, sink);
        QString why;
        try {
            FUZZ_CHECK(looks.first(&why) || !why.isEmpty());
        } catch (const std::bad_alloc&) {
            // the reading reports memory running out as a page error; nothing is left behind
        }
        FUZZ_CHECK(buffers.page.sizeInBytes() <= scan::kMaxPageBytes);
        FUZZ_CHECK(buffers.grey.sizeInBytes() <= scan::kMaxPageBytes);
    }
    return 0;
}
