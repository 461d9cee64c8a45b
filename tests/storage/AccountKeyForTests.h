#pragma once
// The Bank of Russia's control key of an account number against a BIK, as the section 3
// table checks it, for the tests of the bank directory. The table's own CheckAccountKey
// lives with the table; this copy lets the directory's tests stand on their own until the
// two become one.

#include <string>

// bik: nine digits; digits: the account's 20 digits. The bank digits are the BIK's last
// three, or for a BIK ending in "000" (a settlement centre of the Bank of Russia) "0" and the
// BIK's fifth and sixth digits; the 23 digits are weighted 7, 1, 3, ...; the key, the
// account's ninth digit, makes the sum of the products' last digits a multiple of ten.
inline bool CheckAccountKeyForTests(const std::string& bik, const std::string& digits) {
    if (bik.size() != 9 || digits.size() != 20)
        return false;
    const std::string bank = bik.substr(6) == "000" ? "0" + bik.substr(4, 2) : bik.substr(6);
    std::string all = bank + digits;
    const char key = all[3 + 8];
    all[3 + 8] = '0';
    static const int weights[3] = {7, 1, 3};
    int sum = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] < '0' || all[i] > '9')
            return false;
        sum += ((all[i] - '0') * weights[i % 3]) % 10;
    }
    return key - '0' == ((sum % 10) * 3) % 10;
}

// A correspondent account is held at the Bank of Russia's settlement centre of the bank's
// region: its key is checked against that centre's BIK, the bank's first six digits and
// "000".
inline bool CorrespondentAccountKeyHolds(const std::string& bik, const std::string& account) {
    return bik.size() == 9 && CheckAccountKeyForTests(bik.substr(0, 6) + "000", account);
}
