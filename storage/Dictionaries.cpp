#include "storage/Dictionaries.h"

#include "model/SystemErrors.h"
#include "storage/EmbeddedFiles.h"
#include "storage/TextLines.h"

#include <QFile>
#include <QFileInfo>

std::vector<std::string> SplitSemicolonFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t sep = line.find(';', start);
        if (sep == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, sep - start));
        start = sep + 1;
    }
}

std::optional<OKVList> CurrencyFromFields(const std::vector<std::string>& fields) {
    if (fields.size() < 3)
        return std::nullopt;
    bool ok = false;
    const int number = QByteArray::fromStdString(fields[1]).trimmed().toInt(&ok, 10);
    return OKVList{fields[0], ok ? number : 0, fields[2]};
}

std::optional<BIKList> BankFromFields(const std::vector<std::string>& fields) {
    if (fields.size() < 6)
        return std::nullopt;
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

void Dictionaries::setContent(DictionaryKind which, const QByteArray& content) {
    if (which == DictionaryKind::Currencies) {
        m_currencies.clear();
        m_currencyByCode.clear();
    } else {
        m_banks.clear();
        m_bankByBik.clear();
    }
    for (const std::string_view line :
         SplitCrLfLines(std::string_view(content.constData(), static_cast<size_t>(content.size())))) {
        if (line.empty())
            continue;
        const std::vector<std::string> fields = SplitSemicolonFields(std::string(line));
        if (which == DictionaryKind::Currencies) {
            if (auto record = CurrencyFromFields(fields)) {
                m_currencyByCode.try_emplace(record->number, m_currencies.size());
                m_currencies.push_back(std::move(*record));
            }
        } else if (auto record = BankFromFields(fields)) {
            m_bankByBik.try_emplace(record->bik, m_banks.size());
            m_banks.push_back(std::move(*record));
        }
    }
}

bool Dictionaries::LoadDictionary(DictionaryKind which, QString* error, const QDir& dir) {
    setContent(which, QByteArray());
    const QString name = QString::fromLatin1(fileName(which));
    const QString path = dir.filePath(name);
    if (!QFileInfo::exists(path) &&
        ExtractEmbeddedFile(name, QString::fromLatin1(itemName(which)), error, dir) != 0)
        return false;
    QFile file(path);
    QByteArray content;
    errno = 0;
    const bool opened = file.open(QIODevice::ReadOnly);
    const int openError = errno;
    if (opened)
        content = file.readAll();
    if (!opened || file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл %1: %2")
                         .arg(name, opened ? file.errorString() : OpenErrorText(file, openError));
        return false;
    }
    setContent(which, content);
    return true;
}

std::string Dictionaries::FindBankByBik(const std::string& bik) const {
    const auto it = m_bankByBik.find(bik);
    if (it == m_bankByBik.end())
        return {};
    const BIKList& bank = m_banks[it->second];
    return bank.name + ", " + bank.address;
}

std::string Dictionaries::FindCurrencyByCode(int code) const {
    const auto it = m_currencyByCode.find(code);
    return it == m_currencyByCode.end() ? std::string() : m_currencies[it->second].name;
}
