/*
 * Takes files into the register in two phases. readFiles goes through the files in order: a save
 * file is decoded and received at once, while the pages of scanned files gather in m_stack. When
 * all files have been read, receiveStack groups the gathered pages by person block, so the pages
 * of one declaration may come from several files. Each result goes through report, which counts
 * it, passes it to the caller's callback and keeps it for the summary. A cancelled reading skips
 * the second phase.
 */
#include "register/Receiving.h"

#include "model/Cp1251.h"
#include "model/StackGrouping.h"
#include "model/SystemErrors.h"
#include "register/ScannedStack.h"
#include "storage/SaveFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace {

// Whose texts a person block holds, before anything else of them is known.
QString personOfBlock(const std::string& block) {
    // Field 14 is read below, hence at least 15 fields; a shorter block names nobody. A filled
    // relative's surname in field 9 marks the block as one about a relative.
    const ta f = SplitBracketFields(block);
    if (f.size() < 15)
        return {};
    EntryFacts facts;
    facts.surname = cp1251::decode(f[0]);
    facts.firstName = cp1251::decode(f[1]);
    facts.patronymic = cp1251::decode(f[2]);
    facts.aboutRelative = !f[9].empty();
    facts.relation = cp1251::decode(f[14]);
    facts.relSurname = cp1251::decode(f[9]);
    facts.relFirstName = cp1251::decode(f[10]);
    facts.relPatronymic = cp1251::decode(f[11]);
    return DescribePerson(facts);
}

bool readFile(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    // errno is cleared because a successful step wouldn't reset it, and an old value could then be
    // taken for the reason of this failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("файл не открывается: %1").arg(OpenErrorText(file, errno));
        return false;
    }
    errno = 0;
    bytes = file.readAll();
    // readAll returns whatever it got before an error, so an incomplete read shows only in
    // error().
    if (file.error() != QFileDevice::NoError) {
        // Saved at once, since later calls may change errno.
        const int code = errno;
        *error = QStringLiteral("файл не читается: %1").arg(code ? SystemErrorText(code) : DeviceErrorText(file));
        return false;
    }
    return true;
}

} // namespace

// The name comes back in either case; a file that can't be opened or read gets an empty hash.
ReceivedFrom SourceOf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {file, {}};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {file, {}};
    return {file, QString::fromLatin1(hash.result().toHex())};
}

// The suffix alone is enough; otherwise the first 16 bytes decide. "3A4F" and a line break pass,
// "%PDF" fails at its first byte. An empty head isn't a save file, a single byte of any value is
// taken for one.
bool LooksLikeSaveFile(const QString& path, const QByteArray& head) {
    if (QFileInfo(path).suffix().compare(QLatin1String("dkl"), Qt::CaseInsensitive) == 0)
        return true;
    if (head.size() < 2)
        return !head.isEmpty();
    for (char c : head.left(16)) {
        // The cast is needed as isxdigit is undefined for a negative char.
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

QString DescribePerson(const EntryFacts& f) {
    QStringList names;
    for (const QString& n : {f.surname, f.firstName, f.patronymic}) {
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    }
    QString who = names.join(QLatin1Char(' '));
    if (f.aboutRelative) {
        QStringList rel{f.relation.trimmed()};
        for (const QString& n : {f.relSurname, f.relFirstName, f.relPatronymic}) {
            if (!n.trimmed().isEmpty())
                rel << n.trimmed();
        }
        // Drops an empty relation, which would leave a blank after the opening bracket; if nothing
        // remains there are no brackets.
        rel.removeAll(QString());
        if (!rel.isEmpty())
            who += QStringLiteral(" (%1)").arg(rel.join(QLatin1Char(' ')));
    }
    return who;
}

namespace {

// One receiving: the files read one after the other (a save file received at once, a scanned
// one added to the stack), then the declarations of the stack; each item counted and handed
// on as soon as it is decided.
class Receiving {
public:
    Receiving(DeclarationRegister& reg, const ReceiveOptions& options) : m_reg(reg), m_options(options) {}

    // False when the receiving was cancelled on the way.
    bool readFiles(const QStringList& files);
    void receiveStack();
    ReceiveSummary& summary() { return m_summary; }

private:
    bool cancelled() const { return m_options.cancel && m_options.cancel->load(); }
    void report(ReceivedItem item);
    void receive(const std::array<std::string, kSectionCount>& texts, const std::vector<ReceivedFrom>& from,
                 const QString& where);
    // False when the receiving was cancelled while the file was read.
    bool readFile(const QString& path);
    void reportIncomplete(const StackDeclaration& d, const QString& where);
    std::vector<ReceivedFrom> sourcesOf(const StackDeclaration& d);

    DeclarationRegister& m_reg;
    // A reference: the options must outlive this object.
    const ReceiveOptions& m_options;
    ReceiveSummary m_summary;
    ScannedStack m_stack;
    std::vector<QString> m_scanned;      // the scanned files read, in order
    std::map<QString, QString> m_hashes; // SHA-256 of each scanned file, once
};

void Receiving::report(ReceivedItem item) {
    switch (item.kind) {
    case ReceivedItem::Kind::Received:
        ++m_summary.received;
        break;
    case ReceivedItem::Kind::AlreadyThere:
        ++m_summary.alreadyThere;
        break;
    case ReceivedItem::Kind::Incomplete:
        ++m_summary.incomplete;
        break;
    case ReceivedItem::Kind::Unreadable:
        ++m_summary.unreadable;
        break;
    }
    // The callback runs before the move, which may leave item without its texts.
    if (m_options.item)
        m_options.item(item);
    m_summary.items.push_back(std::move(item));
}

void Receiving::receive(const std::array<std::string, kSectionCount>& texts,
                        const std::vector<ReceivedFrom>& from, const QString& where) {
    ReceivedItem item;
    item.where = where;
    QString error;
    const auto receipt = m_reg.receive(texts, from, &error);
    // A refusal keeps the item's default kind and carries the register's message.
    if (!receipt) {
        item.why = error;
        report(item);
        return;
    }
    item.kind = receipt->outcome == DeclarationRegister::Outcome::Received ? ReceivedItem::Kind::Received
                                                                           : ReceivedItem::Kind::AlreadyThere;
    item.id = receipt->id;
    item.who = DescribePerson(receipt->facts);
    report(item);
}

bool Receiving::readFiles(const QStringList& files) {
    const int total = static_cast<int>(files.size());
    for (int i = 0; i < total; ++i) {
        if (cancelled() || !readFile(files.at(i))) {
            m_summary.cancelled = true;
            return false;
        }
        // Counts unreadable files too, so the last call reports total of total.
        if (m_options.progress)
            m_options.progress(i + 1, total);
    }
    return true;
}

// True means go on with the next file, also after an unreadable one that has been reported.
bool Receiving::readFile(const QString& path) {
    QByteArray head;
    {
        QFile probe(path);
        errno = 0;
        if (!probe.open(QIODevice::ReadOnly)) {
            report({ReceivedItem::Kind::Unreadable,
                    path,
                    0,
                    {},
                    QStringLiteral("файл не открывается: %1").arg(OpenErrorText(probe, errno))});
            return true;
        }
        head = probe.read(16);
    }
    if (LooksLikeSaveFile(path, head)) {
        QByteArray bytes;
        QString error;
        // The :: is needed: the member of the same name hides the function above.
        if (!::readFile(path, bytes, &error)) {
            report({ReceivedItem::Kind::Unreadable, path, 0, {}, error});
        } else {
            // Hashes the same bytes that are decoded, so both agree even if the file changes on
            // disk.
            const QString sha =
                QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
            receive(DecodeSaveFile(bytes), {{path, sha}}, path);
        }
        return true;
    }
    if (!m_options.key) {
        report({ReceivedItem::Kind::Unreadable,
                path,
                0,
                {},
                QStringLiteral("для сканов нужен закрытый ключ (--key KEYFILE)")});
        return true;
    }
    QString error;
    // Success is asked first, so a file read to its end counts even when the cancelling came
    // meanwhile; a failure after cancelling isn't reported as unreadable.
    if (ReadScannedFile(path, *m_options.key, m_stack, &error, {}, m_options.cancel))
        m_scanned.push_back(path);
    else if (cancelled())
        return false;
    else
        report({ReceivedItem::Kind::Unreadable, path, 0, {}, error});
    return true;
}

void Receiving::reportIncomplete(const StackDeclaration& d, const QString& where) {
    report({ReceivedItem::Kind::Incomplete, where, 0, personOfBlock(d.personBlock), IncompleteReason(d)});
}

std::vector<ReceivedFrom> Receiving::sourcesOf(const StackDeclaration& d) {
    std::vector<ReceivedFrom> from;
    for (int p : d.pages) {
        const QString& file = m_stack.pages.at(static_cast<size_t>(p)).file;
        // Drops repeats in a row only: pages from A, A, B give A, B, while A, B, A gives all
        // three.
        if (!from.empty() && from.back().file == file)
            continue;
        // Each file is hashed once for all declarations; an empty hash from a failed read is kept
        // as well.
        auto [it, added] = m_hashes.try_emplace(file);
        if (added)
            it->second = SourceOf(file).sha256;
        from.push_back({file, it->second});
    }
    return from;
}

void Receiving::receiveStack() {
    if (m_scanned.empty())
        return;
    const StackGrouping grouping = GroupByPersonBlock(m_stack.texts);
    for (const StackDeclaration& d : grouping.declarations) {
        const QString where = DescribePages(m_stack, d.pages);
        if (d.complete())
            receive(d.texts, sourcesOf(d), where);
        else
            reportIncomplete(d, where);
    }
    if (!grouping.strayPages.empty())
        report({ReceivedItem::Kind::Unreadable,
                DescribePages(m_stack, grouping.strayPages),
                0,
                {},
                QStringLiteral("штрих-коды не несут разделов справки")});
    // A scanned file that gave no section at all is no declaration.
    for (const QString& file : m_scanned) {
        const bool any =
            std::any_of(m_stack.texts.begin(), m_stack.texts.end(), [&](const PageSectionText& t) {
                return m_stack.pages.at(static_cast<size_t>(t.page)).file == file;
            });
        if (!any)
            report({ReceivedItem::Kind::Unreadable,
                    file,
                    0,
                    {},
                    m_stack.undecryptable > 0 ? QStringLiteral("штрих-коды не расшифровываются ключом")
                                              : QStringLiteral("штрих-коды справки не найдены")});
    }
}

} // namespace

// After cancelling, the save files read so far have already been handed to the register, while the
// gathered scans are dropped. std::move is needed because summary() returns a reference, which
// would be copied.
ReceiveSummary ReceiveFiles(DeclarationRegister& reg, const QStringList& files,
                            const ReceiveOptions& options) {
    Receiving receiving(reg, options);
    if (receiving.readFiles(files))
        receiving.receiveStack();
    return std::move(receiving.summary());
}
