#pragma once
// Many declarations read in one process, as a personnel office receives them: each scan file
// is one declaration, or a scanned stack of several, read on a thread of its own by a pool of
// workers, the key loaded once for all of them. A worker holds one page at a time, so the
// memory grows with the workers, not with the files.

#include "packlib/RsaKey.h"
#include "scan/ScanReader.h"

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace scan {

// A declaration of a scanned stack: its pages and its texts, or why it cannot be saved.
struct StackPart {
    QString pages; // "страницы 3, 4"
    std::array<std::string, kSectionCount> texts;
    QString error; // what it lacks, when it is not whole
};

// How one file of a batch was read.
struct BatchFile {
    QString file;
    bool read = false; // one declaration, whole: reading.texts
    QString error;     // why not, when not and the file is no stack
    ScanReading reading;
    // A file whose symbols carry the person blocks of several declarations is a stack: it is
    // read again in the stack mode and split by person block, in the order of first pages.
    std::vector<StackPart> stack;
};

// Reads every file as one declaration, or a stack of them, on `workers` threads (0: one per processor core, never
// more than there are files). `done` is called on the calling thread for each file in the
// order given, as soon as that file and every file before it are read. Setting `cancel`
// stops the files not yet begun; those end as cancelled.
void ReadEachDeclaration(const QStringList& files, const packlib::PrivateKey& key, int workers,
                         const std::function<void(int index, BatchFile& file)>& done,
                         const std::atomic<bool>* cancel = nullptr);

} // namespace scan
