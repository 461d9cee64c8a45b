/*
 * Appends a file's pages and section texts to a growing stack, and turns page indices back into
 * readable places. Both functions rely on texts and callers naming a page by its position in the
 * stack, across files.
 */
#include "register/ScannedStack.h"

#include "scan/ScanReader.h"

#include <QStringList>

bool ReadScannedFile(const QString& file, const packlib::PrivateKey& key, ScannedStack& stack, QString* error,
                     const std::function<void(int done, int total)>& progress, const std::atomic<bool>* cancel) {
    scan::ReadOptions options;
    options.stack = true;
    options.progress = progress;
    options.cancel = cancel;
    scan::ScanReading reading;
    // Reading goes into a local result, so a failure leaves the caller's stack untouched.
    if (!scan::ReadDeclaration({file}, key, reading, error, options))
        return false;
    for (const scan::PageReport& page : reading.pages) {
        // Counts on from earlier files: after a 3-page file, the next file's first page has index
        // 3.
        const int index = static_cast<int>(stack.pages.size());
        stack.pages.push_back({file, page.page, page.pages});
        for (const std::string& text : page.texts)
            stack.texts.push_back({index, text});
    }
    stack.undecryptable += reading.undecryptable;
    return true;
}

QString DescribePages(const ScannedStack& stack, const std::vector<int>& pages) {
    QStringList parts;
    QString file;
    QStringList numbers;
    bool several = false;
    auto flush = [&] {
        if (file.isEmpty())
            return;
        // A one-page file is named without a page number.
        if (!several)
            parts << file;
        else
            parts << QStringLiteral("%1, %2 %3")
                         .arg(file, numbers.size() == 1 ? QStringLiteral("страница") : QStringLiteral("страницы"),
                              numbers.join(QStringLiteral(", ")));
        numbers.clear();
    };
    for (int p : pages) {
        const ScannedPage& page = stack.pages.at(static_cast<size_t>(p));
        // Pages group only while neighbours share a file, so the order of indices shapes the text.
        if (page.file != file) {
            flush();
            file = page.file;
            several = page.pages > 1;
        }
        numbers << QString::number(page.page);
    }
    flush();
    return parts.join(QStringLiteral("; "));
}
