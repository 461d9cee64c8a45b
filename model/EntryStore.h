#pragma once
// The store of one kind of property of sections 2.1 and 2.2. Every value is a code page 1251
// text, as the entry controls hold it.

#include <array>
#include <string>
#include <vector>

class Dialogs;

// TUniversal34Table: the store of one kind of property. Entries are numbered from 1; a new
// store holds one blank entry; field 4 exists only in real-estate stores.
class EntryStore {
public:
    static constexpr int kMaxEntries = 99;
    using Entry = std::array<std::string, 4>;

    explicit EntryStore(int fieldCount = 4);

    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    std::string GetField(int n, int f) const;
    void SetField(int n, int f, const std::string& text);
    // The store's own add rule; returns whether a blank entry was appended.
    bool AddEntry(Dialogs& dialogs);
    // A loaded entry, stored as it is: into the last entry while that one is blank, else
    // appended (no check, no limit).
    void AddStoredEntry(const Entry& entry);
    void RemoveEntry(const std::string& f1, const std::string& f2, const std::string& f3);
    bool LastRowConsistent() const;

    int fieldCount() const { return m_fieldCount; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Replaces the whole store (declaration JSON: entries stored as given); an empty list
    // leaves the initial blank entry.
    void setEntries(std::vector<Entry> entries);

private:
    bool entryEmpty(const Entry& e) const;
    bool entryFull(const Entry& e) const;

    int m_fieldCount;
    std::vector<Entry> m_entries;
};
