#pragma once
// Many declarations read in one process, as a personnel office receives them: each scan file
// is one declaration, read on a thread of its own by a pool of workers, the key loaded once
// for all of them. A worker holds one page at a time, so the memory grows with the workers,
// not with the files.

#include "packlib/RsaKey.h"
#include "scan/ScanReader.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace scan {

// How one file of a batch was read.
struct BatchFile {
    QString file;
    bool read = false;
    QString error; // why not, when not
    ScanReading reading;
};

// Reads every file as one declaration on `workers` threads (0: one per processor core, never
// more than there are files). `done` is called on the calling thread for each file in the
// order given, as soon as that file and every file before it are read. Setting `cancel`
// stops the files not yet begun; those end as cancelled.
void ReadEachDeclaration(const QStringList& files, const packlib::PrivateKey& key, int workers,
                         const std::function<void(int index, BatchFile& file)>& done,
                         const std::atomic<bool>* cancel = nullptr);

} // namespace scan
