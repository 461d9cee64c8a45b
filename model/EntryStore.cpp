/*
 * Keeps the entries of one property kind in a vector, while callers number entries and fields from
 * 1. Adding by hand and adding loaded data follow different rules: AddEntry insists on a
 * completely filled last entry, AddStoredEntry takes whatever it is given. Both look only at the
 * last entry.
 */
#include "model/EntryStore.h"

#include "model/Dialogs.h"
#include "model/RuleMessages.h"

#include <algorithm>

EntryStore::EntryStore(int fieldCount) : m_fieldCount(fieldCount), m_entries(1) {}

// Numbers out of range give an empty text here and are ignored by SetField.
std::string EntryStore::GetField(int n, int f) const {
    if (n < 1 || n > EntryCount() || f < 1 || f > m_fieldCount)
        return {};
    return m_entries[static_cast<size_t>(n - 1)][static_cast<size_t>(f - 1)];
}

void EntryStore::SetField(int n, int f, const std::string& text) {
    if (n < 1 || n > EntryCount() || f < 1 || f > m_fieldCount)
        return;
    m_entries[static_cast<size_t>(n - 1)][static_cast<size_t>(f - 1)] = text;
}

// Only the first m_fieldCount strings count; otherwise a three-field entry could never be full.
bool EntryStore::entryEmpty(const Entry& e) const {
    return std::all_of(e.begin(), e.begin() + m_fieldCount, [](const std::string& s) { return s.empty(); });
}

bool EntryStore::entryFull(const Entry& e) const {
    return std::none_of(e.begin(), e.begin() + m_fieldCount, [](const std::string& s) { return s.empty(); });
}

bool EntryStore::LastRowConsistent() const {
    if (m_entries.empty())
        return true;
    return entryEmpty(m_entries.back()) || entryFull(m_entries.back());
}

bool EntryStore::AddEntry(Dialogs& dialogs) {
    if (EntryCount() < kMaxEntries && LastRowConsistent()) {
        // An entirely blank last entry is consistent too, but a second blank one is refused.
        if (!m_entries.empty() && entryEmpty(m_entries.back())) {
            dialogs.attention(QString::fromUtf8(kPreviousRowIncomplete));
            return false;
        }
        m_entries.push_back({});
        return true;
    }
    if (!LastRowConsistent()) {
        dialogs.attention(
            QStringLiteral("Данные заполнены частично, либо очистите поля в последней строке, либо "
                           "заполните строку полностью!"));
        return false;
    }
    return false; // full: nothing is added
}

void EntryStore::AddStoredEntry(const Entry& entry) {
    if (m_entries.empty() || !entryEmpty(m_entries.back()))
        m_entries.push_back({});
    Entry& last = m_entries.back();
    std::copy(entry.begin(), entry.begin() + m_fieldCount, last.begin());
}

void EntryStore::RemoveEntry(const std::string& f1, const std::string& f2, const std::string& f3) {
    // Only the first match is removed, which may leave the store without entries.
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e[0] == f1 && e[1] == f2 && e[2] == f3; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void EntryStore::setEntries(std::vector<Entry> entries) {
    if (entries.empty())
        entries.resize(1);
    // Without a fourth field, a text left there would be out of reach of GetField.
    if (m_fieldCount < 4) {
        for (auto& e : entries)
            e[3].clear();
    }
    m_entries = std::move(entries);
}
