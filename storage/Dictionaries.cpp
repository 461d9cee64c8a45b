/*
 * Loads the currency and bank lists from semicolon-separated text and answers lookups by numeric
 * code or BIK. LoadDictionary chooses between the folder's file and the embedded copy, and
 * setContent turns the chosen bytes into records. Each list has an index of positions into it, so
 * the two are filled and cleared together. Text is kept in the bytes of the file, without
 * conversion.
 */
#include "storage/Dictionaries.h"

#include "model/RussianPlural.h"
#include "model/SystemErrors.h"
#include "storage/EmbeddedFiles.h"
#include "storage/FolderFiles.h"
#include "storage/TextLines.h"

// With maxFields 3, "a;b;c;d" gives "a", "b", "c" and the rest is dropped; "a;" gives "a" and an
// empty field; an empty line gives one empty field.
std::vector<std::string> SplitSemicolonFields(std::string_view line, size_t maxFields) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < maxFields) {
        const size_t sep = line.find(';', start);
        if (sep == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            break;
        }
        fields.emplace_back(line.substr(start, sep - start));
        start = sep + 1;
    }
    return fields;
}

std::optional<OKVList> CurrencyFromFields(const std::vector<std::string>& fields) {
    if (fields.size() < 3)
        return std::nullopt;
    bool ok = false;
    // Base 10 is explicit, so leading zeros are harmless: " 036 " gives 36. Text such as "12x" is
    // no number and gives 0, but the record is kept.
    const int number = QByteArray::fromStdString(fields[1]).trimmed().toInt(&ok, 10);
    return OKVList{fields[0], ok ? number : 0, fields[2]};
}

std::optional<BIKList> BankFromFields(const std::vector<std::string>& fields) {
    if (fields.size() < 6)
        return std::nullopt;
    // Field 2 is left out of the address. Fields "R", "k", "S", "A 1" from index 3 give "R, k. S,
    // A 1"; an empty part still leaves its punctuation.
    std::string address = fields[3] + ", " + fields[4] + ". " + fields[5];
    if (fields.size() > 6)
        address += ", " + fields[6];
    return BIKList{fields[0], fields[1], std::move(address)};
}

const char* Dictionaries::fileName(DictionaryKind which) {
    return which == DictionaryKind::Currencies ? "okv.csv" : "bik.csv";
}

const char* Dictionaries::itemName(DictionaryKind which) {
    return which == DictionaryKind::Currencies ? "OKV" : "BIK";
}

void Dictionaries::clear(DictionaryKind which) {
    if (which == DictionaryKind::Currencies) {
        m_currencies.clear();
        m_currencyByCode.clear();
    } else {
        m_banks.clear();
        m_bankByBik.clear();
    }
}

bool Dictionaries::setContent(DictionaryKind which, const QByteArray& content) {
    // Content replaces what was loaded before; it is not merged with it.
    clear(which);
    // The fields a record is made of: the rest of a line is never split.
    const size_t fieldsUsed = which == DictionaryKind::Currencies ? 3 : 7;
    const bool whole =
        ForEachCrLfLine(std::string_view(content.constData(), static_cast<size_t>(content.size())),
                        [&](std::string_view line) {
                            if (line.empty())
                                return true;
                            const std::vector<std::string> fields = SplitSemicolonFields(line, fieldsUsed);
                            if (which == DictionaryKind::Currencies) {
                                if (auto record = CurrencyFromFields(fields)) {
                                    // The size before push_back is the position the record is
                                    // about to take, and the key must be read before the record is
                                    // moved away. try_emplace keeps the first position for a
                                    // repeated code; currencies without a number share the key 0.
                                    m_currencyByCode.try_emplace(record->number, m_currencies.size());
                                    m_currencies.push_back(std::move(*record));
                                }
                            } else if (auto record = BankFromFields(fields)) {
                                // The BIK is copied into the index before the move empties the
                                // record; a later bank with the same BIK joins the list but is not
                                // found by lookup.
                                m_bankByBik.try_emplace(record->bik, m_banks.size());
                                m_banks.push_back(std::move(*record));
                            }
                            // Tested after the record is added: 100000 records pass, the 100001st
                            // stops the walk. Skipped lines do not count.
                            return (which == DictionaryKind::Currencies ? m_currencies.size()
                                                                        : m_banks.size()) <= kMaxRecords;
                        });
    // Drops the records gathered before the limit was hit, so no partial dictionary remains in
    // use.
    if (!whole)
        clear(which);
    return whole;
}

bool Dictionaries::LoadDictionary(DictionaryKind which, QString* error, const QDir& dir,
                                  FolderAccess access) {
    clear(which);
    const QString name = QString::fromLatin1(fileName(which));
    const QString item = QString::fromLatin1(itemName(which));
    const QString path = dir.filePath(name);
    if (NothingAt(path) && access == FolderAccess::ReadOnly)
        return setContent(which, EmbeddedItem(item));
    // A file just extracted is read back below like one that was already there, under the same
    // limits.
    if (NothingAt(path) && ExtractEmbeddedFile(name, item, error, dir) != 0)
        return false;
    QString reason;
    ReadProblem problem = ReadProblem::None;
    const std::optional<QByteArray> content = ReadRegularFile(path, kMaxFileBytes, &reason, &problem);
    if (content && setContent(which, *content))
        return true;
    // Content that was read but not accepted can only have exceeded the record limit, the one case
    // in which setContent returns false. Setting TooLarge leads it to the embedded copy below.
    if (content) {
        problem = ReadProblem::TooLarge;
        reason = QStringLiteral("в файле больше %1 %2")
                     .arg(static_cast<qulonglong>(kMaxRecords))
                     .arg(RussianPlural(static_cast<qulonglong>(kMaxRecords), QStringLiteral("записи"),
                                        QStringLiteral("записей"), QStringLiteral("записей")));
    }
    // Only a file refused for what it is gets replaced by the embedded copy. Any other read
    // problem is a failure, and the list stays empty from the clear at the top.
    if (problem != ReadProblem::NotRegular && problem != ReadProblem::TooLarge) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл %1: %2").arg(name, reason);
        return false;
    }
    setContent(which, EmbeddedItem(item));
    if (error)
        *error = QStringLiteral("Файл %1 не использован: %2. Вместо него используется встроенный справочник.")
                     .arg(name, reason);
    // True together with a filled error means the dictionary is usable but did not come from the
    // file; StartUp shows that as a notice, not as an error.
    return true;
}

std::string Dictionaries::FindBankByBik(const std::string& bik) const {
    const auto it = m_bankByBik.find(bik);
    if (it == m_bankByBik.end())
        return {};
    // The position is valid because clear empties list and index together, and records are
    // otherwise only appended.
    const BIKList& bank = m_banks[it->second];
    return bank.name + ", " + bank.address;
}

std::string Dictionaries::FindCurrencyByCode(int code) const {
    const auto it = m_currencyByCode.find(code);
    return it == m_currencyByCode.end() ? std::string() : m_currencies[it->second].name;
}
