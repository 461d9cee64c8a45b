#pragma once
// The control key of a bank's correspondent account, for the tests of the bank directory.

#include "model/TableRules.h"

#include <string>

// A correspondent account is held at the Bank of Russia's settlement centre of the bank's
// region: its key is checked (the section 3 table's CheckAccountKey) against that centre's BIK,
// the bank's first six digits and "000".
inline bool CorrespondentAccountKeyHolds(const std::string& bik, const std::string& account) {
    return bik.size() == 9 && account.size() == 20 && CheckAccountKey(bik.substr(0, 6) + "000", account);
}
