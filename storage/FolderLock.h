#pragma once
// One program per working folder. Two programs saving into one folder would overwrite each
// other's save files without a word, the last save winning; so the program holds a lock file
// beside the save files for as long as it runs. A lock left behind by a program that has
// ended on this computer (killed, crashed, the computer restarted) is taken over; a lock of a
// program on another computer of a shared folder is respected for as long as its file is
// there.

#include <QDir>
#include <QString>
#include <memory>

class QLockFile;

class FolderLock {
public:
    // The lock file's name in the folder.
    static const char* const kFileName; // ".deklaris.lock"

    enum class Outcome {
        Locked,     // this program holds the folder
        InUse,      // another Декларис holds it (or something else sits under the lock's name)
        Unavailable // no lock file can be made (read-only media, no rights): nor can a save file
    };

    explicit FolderLock(const QDir& dir = QDir());
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder, without waiting. For InUse, `holder` says who holds it, as the end
    // of a sentence ("процесс 1234 на компьютере office-7").
    Outcome tryLock(QString* holder = nullptr);
    bool isLocked() const;
    // Gives the folder up; the lock file goes. The destructor does it too.
    void unlock();

    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// The sentence a second program started in a held folder asks with: open the folder for
// reading only (yes) or quit (no).
QString FolderInUseQuestion(const QString& folder, const QString& holder);
