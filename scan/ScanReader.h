#pragma once
// Reading a printed declaration back from scanned pages: every PDF417 symbol on the pages is
// decoded (zxing-cpp), unpacked with the office's private key and placed by the section its
// text carries.
//
// Pages are made and looked at one by one on a few threads, so the memory a reading takes
// does not grow with its pages. Every page gets a quick first look; when sections are still
// missing after it, the pages where they may be get a second, slower look, ordered by what
// troubles the page (other thresholds, the page turned, a pale print's levels stretched, specks
// removed, the skew undone, other scales), which stops as soon as every section is there. A
// symbol whose content does not unpack, or unpacks to no section, is skipped and counted: the
// reading fails only for sections nothing supplied.

#include "model/SectionText.h"
#include "packlib/RsaKey.h"

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace scan {

// The section a section text belongs to, told by the tag of its body's first group;
// nothing when it is no section text.
std::optional<Section> SectionOfText(const std::string& text);

// What the reading found on one page.
struct PageReport {
    QString file;                   // the scan file as given
    int page = 0;                   // from 1
    int pages = 0;                  // pages of that file
    std::vector<Section> sections;  // read on the page, each once, in the order found
    std::vector<std::string> texts; // the section texts read on the page, each once, in the order found
    int undecryptable = 0;          // symbols read whose content did not unpack to a section
    int damaged = 0;                // of them, those misread (not printed for another key)
    QString reason;                 // why the first of them did not
    bool secondLook = false;        // looked at a second time
    QString error;                  // why the page could not be made, when it could not
};

// Bytes of page images a reading holds at once by default: four grey 300-dpi pages, or one PDF
// page rendered at 300 dpi, with what looking at them takes; the reading then stays within
// about 100 MB. Larger pages are read one at a time.
inline constexpr qint64 kReadingMemory = qint64(128) << 20;

struct ReadOptions {
    // Called on the calling thread after each page's first look, with the pages looked at and
    // the pages of the reading.
    std::function<void(int done, int total)> progress;
    // The same for the pages that get a second look, counted from 0 of their own number.
    std::function<void(int done, int total)> secondLookProgress;
    // Set from any thread to stop the reading soon; it then fails with kReadCancelled.
    const std::atomic<bool>* cancel = nullptr;
    // Threads that look at pages; 0: one per processor core. Never more than pages fit in
    // `memory` at once.
    int threads = 0;
    // Bytes of page images the threads hold at once; a page larger than this is read alone.
    qint64 memory = kReadingMemory;
    // The scans hold a stack of declarations in any order: every text on every page is kept
    // (PageReport::texts), two texts of one section are no fault, and nothing is placed
    // (ScanReading::texts stays empty). When the texts read make whole declarations only and
    // every symbol unpacked, no page is looked at twice; otherwise pages get a second look where
    // a symbol did not unpack or fewer symbols were read than on a neighbour, and, when some
    // declaration lacks a section, where nothing was read.
    bool stack = false;
};

struct ScanReading {
    std::array<std::string, kSectionCount> texts; // the eight section texts, when the reading succeeded
    std::vector<Section> missing;                 // the sections nothing supplied, when it failed for them
    std::vector<PageReport> pages;                // every page, in the order of the scans
    int undecryptable = 0;                        // symbols skipped
    bool cancelled = false;
};

extern const char* const kReadCancelled; // "Чтение штрих-кодов прервано."

// Reads the declaration on the scans (PNG, JPEG, TIFF, PDF, ... at most kMaxScanPages pages in
// all). Fails with a message when a scan cannot be opened, there are too many pages, two
// symbols of one section differ, the texts belong to different declarations, or sections are
// missing (all of them named, with why: no symbol read, or none that unpacks with the key).
bool ReadDeclaration(const QStringList& scans, const packlib::PrivateKey& key, ScanReading& reading,
                     QString* error, const ReadOptions& options = {});

} // namespace scan
