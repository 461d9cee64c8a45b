#pragma once
// The one place the register reads scanned files: the scan reading in its stack mode, which
// keeps every section text it finds with the page it was on.

#include "model/StackGrouping.h"
#include "packlib/RsaKey.h"

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

struct ScannedPage {
    QString file;
    int page = 0;  // from 1
    int pages = 0; // of the file
};

struct ScannedStack {
    std::vector<ScannedPage> pages;     // every page read, file after file
    std::vector<PageSectionText> texts; // page: the index in pages
    int undecryptable = 0;              // symbols read that did not unpack to a section
};

// Reads one scanned file (PDF, TIFF, PNG, JPEG) and adds its pages and texts to the stack.
// False, with a message, when the file cannot be read at all or the reading was cancelled;
// the stack is then as it was.
bool ReadScannedFile(const QString& file, const packlib::PrivateKey& key, ScannedStack& stack, QString* error,
                     const std::function<void(int done, int total)>& progress = {},
                     const std::atomic<bool>* cancel = nullptr);

// "a.pdf, страницы 2, 5; b.png": where the pages (indices in stack.pages) lie.
QString DescribePages(const ScannedStack& stack, const std::vector<int>& pages);
