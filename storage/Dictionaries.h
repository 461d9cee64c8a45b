#pragma once
// The two reference dictionaries: the currency classifier (okv.csv) and the bank directory
// (bik.csv). Code page 1251 text, one record a line, fields separated by ";", no header,
// no quoting. A file of the name placed in the program's directory is used instead of the
// embedded copy, so a deployment replaces a dictionary by placing a current file there.

#include "model/DictionaryLookup.h"
#include "storage/FolderFiles.h"

#include <QByteArray>
#include <QDir>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A currency: letter code, numeric code (0 when the field is empty or not a number), name.
struct OKVList {
    std::string code;
    int number = 0;
    std::string name;
};

// A bank: BIK, name of the credit institution, address.
struct BIKList {
    std::string bik;
    std::string name;
    std::string address;
};

enum class DictionaryKind { Currencies, Banks };

// The text before the first ";", between consecutive ones and after the last: n separators
// give n + 1 fields. No more than maxFields of them: the rest of the line is not split.
std::vector<std::string> SplitSemicolonFields(std::string_view line, size_t maxFields = SIZE_MAX);
// A record from a line's fields; nothing when the line has fewer fields than the record
// needs (three for a currency, six for a bank).
std::optional<OKVList> CurrencyFromFields(const std::vector<std::string>& fields);
// The address is region ", " settlement kind ". " settlement, then ", " street address
// when the record has more than six fields.
std::optional<BIKList> BankFromFields(const std::vector<std::string>& fields);

class Dictionaries : public DictionaryLookup {
public:
    // The file and the embedded item of a dictionary: "okv.csv" / OKV, "bik.csv" / BIK.
    static const char* fileName(DictionaryKind which);
    static const char* itemName(DictionaryKind which);

    // The most a dictionary file may hold; beyond that it is no dictionary of this program.
    static constexpr qint64 kMaxFileBytes = 50 << 20;
    static constexpr size_t kMaxRecords = 100000;

    // Fills the list from dir/okv.csv or dir/bik.csv, writing the file from the embedded
    // item first when nothing has that name. An existing regular file is used whatever it
    // holds. A file that is something else (a link to nothing, a FIFO, a device, a folder),
    // larger than kMaxFileBytes or with more than kMaxRecords records is not used: the
    // built-in copy stands in, and `error` says so. On any other failure the list stays
    // empty, the result is false and `error` says why. Into a folder open for reading only
    // nothing is written: the built-in copy stands in for a missing file, without a word.
    bool LoadDictionary(DictionaryKind which, QString* error = nullptr, const QDir& dir = QDir(),
                        FolderAccess access = FolderAccess::ReadWrite);
    // Fills the list from a dictionary file's content: lines ending with LF or CR LF, empty
    // lines and lines with too few fields skipped. More than kMaxRecords records leave the
    // list empty: false.
    bool setContent(DictionaryKind which, const QByteArray& content);

    // Name ", " address of the first bank whose BIK equals the text; empty when none does.
    std::string FindBankByBik(const std::string& bik) const override;
    // Name of the first currency with the numeric code; empty when none has it.
    std::string FindCurrencyByCode(int code) const override;

    const std::vector<OKVList>& currencies() const { return m_currencies; }
    const std::vector<BIKList>& banks() const { return m_banks; }

private:
    void clear(DictionaryKind which);

    std::vector<OKVList> m_currencies;
    std::vector<BIKList> m_banks;
    // Positions in the lists, first record of each key.
    std::unordered_map<int, size_t> m_currencyByCode;
    std::unordered_map<std::string, size_t> m_bankByBik;
};
