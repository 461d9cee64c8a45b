#pragma once
// Receiving a batch of files into the register: save files (.dkl) one declaration each, and
// scanned files, whose pages may hold a whole stack of declarations in any order. The texts of
// all scanned files of a batch are grouped together by person block, so that a declaration
// may come as one file per page too. A group that lacks sections is reported with what it
// lacks and where its pages were, and nothing of it is stored.

#include "packlib/RsaKey.h"
#include "register/Register.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

struct ReceivedItem {
    enum class Kind { Received, AlreadyThere, Incomplete, Unreadable };
    Kind kind = Kind::Unreadable;
    QString where; // the file, or for a scanned declaration its pages
    qint64 id = 0; // the entry, when received or already there
    QString who;   // whose declaration, as far as it is known
    QString why;   // for the incomplete and unreadable ones
};

struct ReceiveSummary {
    int received = 0, alreadyThere = 0, incomplete = 0, unreadable = 0;
    bool cancelled = false;
    std::vector<ReceivedItem> items;

    bool allReceived() const { return incomplete == 0 && unreadable == 0 && !cancelled; }
};

struct ReceiveOptions {
    // The private key the scanned files need; without it they are unreadable.
    const packlib::PrivateKey* key = nullptr;
    // After each file read (done of total), on the calling thread.
    std::function<void(int done, int total)> progress;
    // Each item as soon as it is decided.
    std::function<void(const ReceivedItem&)> item;
    const std::atomic<bool>* cancel = nullptr;
};

// Whether the file is taken for a save file: its name ends in .dkl, or its first bytes are
// hexadecimal digits as a save file's are; everything else is read as a scan.
bool LooksLikeSaveFile(const QString& path, const QByteArray& head);

// The file with the SHA-256 of its bytes, as the register keeps where a declaration came from;
// the hash is empty when the file cannot be read.
ReceivedFrom SourceOf(const QString& file);

// "Иванов Иван Иванович" or "Иванов Иван Иванович (супруги Ивановой Анны Петровны)".
QString DescribePerson(const EntryFacts& facts);

ReceiveSummary ReceiveFiles(DeclarationRegister& reg, const QStringList& files, const ReceiveOptions& options);
