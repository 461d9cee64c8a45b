// A second program in a working folder, for the tests of the folder's lock: takes the lock of
// the folder given, says "locked" (or "not locked") on a line of its own, and holds the lock
// until its standard input ends.

#include "storage/FolderLock.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    FolderLock lock{QDir(QString::fromLocal8Bit(argv[1]))};
    const bool locked = lock.tryLock() == FolderLock::Outcome::Locked;
    std::puts(locked ? "locked" : "not locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return locked ? 0 : 1;
}
