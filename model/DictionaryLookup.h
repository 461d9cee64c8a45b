#pragma once
// What the section 3 table asks of the two dictionaries while the user types: the bank of a
// BIK and the currency of a numeric code. The dictionaries of storage/ answer it; a table
// without an owner of this kind makes no lookups.

#include <string>

class DictionaryLookup {
public:
    virtual ~DictionaryLookup() = default;
    // Name ", " address of the first bank whose BIK equals the text; empty when none does.
    virtual std::string FindBankByBik(const std::string& bik) const = 0;
    // Name of the first currency with the numeric code; empty when none has it.
    virtual std::string FindCurrencyByCode(int code) const = 0;
};
