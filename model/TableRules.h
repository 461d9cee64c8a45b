#pragma once
// The entry rules of the table frames that need no table of their own: the Bank of Russia
// control key of an account number, the currency an account number names, the total value of
// a security, the shares entry panel of section 4.1 with its field checks, and the make of a
// vehicle. All texts are code page 1251 bytes.

#include "model/Dialogs.h"
#include "model/DictionaryLookup.h"

#include <string>

// The edit masks that switch rules on ("0" a digit, other characters literal).
extern const char* const kAccountMask; // "000-00-000-0-00000000000"
extern const char* const kDateMask;    // "00.00.0000"
// The mark of a numeric column: no mask, only digits, "," and "." are kept.
extern const char* const kNumericMask; // "d"

// The Bank of Russia's control key of an account number: `digits` are the account's 20
// digits, its ninth the key. The bank's three digits are the last three of the BIK, or for an
// account at a settlement centre of the Bank of Russia (a BIK ending in 000) "0" and the
// BIK's fifth and sixth digits. False when either text is empty or too short.
bool CheckAccountKey(const std::string& bik, const std::string& digits);

// The currency that digits 6 to 8 of an account number's 20 digits name, empty when the
// classifier does not know the code. Rouble accounts carry 810, the rouble's code before the
// denomination of 1998, which the current classifier lacks: it is read as 643 then.
std::string AccountCurrency(const DictionaryLookup& lookup, const std::string& digits);

// The total value of a security: nominal value times count, both read as decimal numbers
// with the comma (a text that is no number counts 0), in the general form with at most 15
// significant digits ("1000,5" x "2" gives "2001").
std::string TotalValueText(const std::string& nominal, const std::string& count);

// The two form types of the shares panel (ComboBox1), in list order, as UTF-8 literals.
extern const char* const kJointStockCompany; // "Акционерное общество"
extern const char* const kOtherForm;         // "Иное"

// The shares entry panel of section 4.1 (Panel1): one organisation, entered field by field
// and added as a table row.
struct SharesEntry {
    bool jointStock = true; // ComboBox1 shows "Акционерное общество" (else "Иное")
    std::string name;       // eName
    std::string address;    // eAddress
    std::string portion;    // lePortion, the share in percent
    std::string basis;      // leUchastie, the basis of participation
    std::string capital;    // leCapital
    std::string price;      // lePrice, nominal value of a share
    std::string count;      // leCount, number of shares

    // The form-type rule: the shares group (GroupBox1, lePrice, leCount) is open for a
    // joint-stock company, the share field for any other form.
    bool groupEnabled() const { return jointStock; }
    bool portionEnabled() const { return !jointStock; }
    // Every field the form type asks for is filled.
    bool Complete() const;
    // Column 4 of the row: the share, or value "*" count for a joint-stock company.
    std::string ParticipationText() const;
    // Empties the seven entry fields; the form type stays.
    void ClearFields();
};

// lePortionExit: a share must be a number greater than 0 and at most 100; anything else
// (also a text that is no number, such as two commas) is told and refused. An empty share
// passes.
bool CheckSharePortion(const std::string& text, Dialogs& dialogs);

// The key filters of the panel for a typed character (not for editing keys such as
// backspace, which always pass): lePortion, leCapital and lePrice take digits and ",",
// leCount digits only.
bool PortionKeyAllowed(char c);
bool CountKeyAllowed(char c);

// LabeledEdit1Exit in vehicle mode: a make of two words, parted by a blank, "-", "/" or a
// backslash; an empty make passes. Tells the user and returns false otherwise.
bool CheckVehicleMake(const std::string& make, Dialogs& dialogs);
