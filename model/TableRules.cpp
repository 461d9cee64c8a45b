// The rules of the table frames: the free rules of TableRules.h and the editing rules of
// SectionTable that the grid's events call.
#include "model/TableRules.h"

#include "model/Cp1251.h"
#include "model/InputRules.h"
#include "model/Numbers.h"
#include "model/PersonData.h"
#include "model/SectionTable.h"

#include <algorithm>

using cp1251::lit;

const char* const kAccountMask = "000-00-000-0-00000000000";
const char* const kDateMask = "00.00.0000";
const char* const kNumericMask = "d";
const char* const kJointStockCompany = "Акционерное общество";
const char* const kOtherForm = "Иное";

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Whether a text holds at least one of the separators of a two-word value.
bool hasSeparator(const std::string& text, const char* separators) {
    return text.find_first_of(separators) != std::string::npos;
}

// The rouble's numeric code in account numbers, and its code in the classifier today.
constexpr int kAccountRoubleCode = 810;
constexpr int kRoubleCode = 643;

} // namespace

// The key is checked over 23 digits, the bank's three followed by the account's twenty, with the
// key's own place set to 0. Each digit is multiplied by 7, 1, 3 in turn and only the last digit of
// each product is summed. The last digit of that sum times 3, again cut to its last digit, must
// equal the key. For bank digits 225 and account 40702810200000000001 the sum is 34, 4 * 3 = 12,
// and the key is 2.
bool CheckAccountKey(const std::string& bik, const std::string& digits) {
    if (bik.size() < 9 || digits.size() < 20)
        return false;
    const std::string bank =
        bik.compare(6, 3, "000") == 0 ? std::string(1, '0').append(bik, 4, 2) : bik.substr(6, 3);
    std::string all = bank + digits.substr(0, 20);
    // Index 3 + 8 is the account's ninth digit behind the three bank digits.
    const char key = all[3 + 8];
    all[3 + 8] = '0';
    static const int weights[3] = {7, 1, 3};
    int sum = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!IsDigit(all[i]))
            return false;
        sum += ((all[i] - '0') * weights[i % 3]) % 10;
    }
    return '0' + (sum % 10) * 3 % 10 == key;
}

std::string AccountCurrency(const DictionaryLookup& lookup, const std::string& digits) {
    if (digits.size() < 8)
        return {};
    // For an account beginning 40702810 this takes "810".
    const auto code = ReadInteger(digits.substr(5, 3));
    if (!code)
        return {};
    // The code is looked up as it stands first, so 643 replaces 810 only when the dictionary has
    // no entry for 810.
    std::string name = lookup.FindCurrencyByCode(*code);
    if (name.empty() && *code == kAccountRoubleCode)
        name = lookup.FindCurrencyByCode(kRoubleCode);
    return name;
}

std::string TotalValueText(const std::string& nominal, const std::string& count) {
    // A text that is no number makes the whole product 0 instead of stopping the calculation.
    const double value = ReadDecimal(nominal).value_or(0) * ReadDecimal(count).value_or(0);
    return GeneralNumberText(value);
}

bool SharesEntry::Complete() const {
    if (name.empty() || address.empty() || basis.empty() || capital.empty())
        return false;
    // Only the fields of the chosen form count: a joint-stock company with a portion but no price
    // is still incomplete.
    return (groupEnabled() && !price.empty() && !count.empty()) || (portionEnabled() && !portion.empty());
}

std::string SharesEntry::ParticipationText() const {
    // Price "100" and count "5" give "100*5"; LoadShares tells the two forms apart by the "*".
    return jointStock ? price + "*" + count : portion;
}

void SharesEntry::ClearFields() {
    for (std::string* field : {&name, &address, &portion, &basis, &capital, &price, &count})
        field->clear();
}

bool CheckSharePortion(const std::string& text, Dialogs& dialogs) {
    if (text.empty())
        return true;
    const auto share = ReadDecimal(text);
    // "0" is refused while "100" passes; a text that cannot be read as a number ends in the same
    // message.
    if (share && *share > 0 && *share <= 100)
        return true;
    dialogs.error(QStringLiteral("Внимание! Проценты можно вводить только в диапазоне от 0 до 100."));
    return false;
}

bool PortionKeyAllowed(char c) {
    return IsDigit(c) || c == ',';
}

bool CountKeyAllowed(char c) {
    return IsDigit(c);
}

bool CheckVehicleMake(const std::string& make, Dialogs& dialogs) {
    if (make.empty() || hasSeparator(make, " -/\\"))
        return true;
    dialogs.error(QStringLiteral("В поле \"Марка ТС\" обязательно должно быть два слова разделенные: "
                                 "пробелом, дробью либо тире."));
    return false;
}

// ---------------------------------------------------------------------------------------
// The editing rules of a section table

std::string SectionTable::CellEditMask(int column, int row) const {
    const std::string m = mask(column);
    // The numeric mark is no edit mask, so such a column is typed freely and CellEdited filters it
    // afterwards.
    if (m.empty() || m == kNumericMask)
        return {};
    // Column 2 gets its mask only in a row that has a bank code, which CellEdited stores once a
    // BIK typed in column 1 is found.
    if (column == 2 && bankCode(row).empty())
        return {};
    return m;
}

// Stores an edited cell and applies the rules that follow from it. The result is the column the
// user should return to, or 0 when nothing calls for it; a wrong account key is only reported and
// does not affect the result.
int SectionTable::CellEdited(int column, int row, const std::string& text, Dialogs& dialogs) {
    // Data rows count from 1, and column 0, which holds the row number, is not edited here.
    if (column < 1 || column > 5 || row < 1 || row > DataRowCount())
        return 0;
    SetCell(column, row, text);

    // A BIK of the bank directory becomes the bank's name and address; the row keeps the BIK
    // for the account number's mask and control key.
    if (column == 1 && text.size() == 9 && m_owner) {
        const std::string bank = m_owner->FindBankByBik(text);
        if (!bank.empty()) {
            setBankCode(row, text);
            SetCell(1, row, bank);
        }
    }

    bool offerCurrency = false;
    // 24 characters are a fully typed account mask, 20 digits and 4 hyphens. Without a bank code
    // the key cannot be computed, so nothing is checked.
    if (column == 2 && text.size() == 24 && !bankCode(row).empty()) {
        const std::string digits = DigitsOnly(text);
        if (digits.size() == 20 && !CheckAccountKey(bankCode(row), digits))
            dialogs.error(QStringLiteral("Проверьте правильность ввода номера счета!!!"));
    }
    const std::string accountKindHeader = lit("Вид и валюта счета");
    // Only an empty cell is offered a currency, so an account kind already entered is not
    // overwritten. The m_owner test here also covers the dereference further down.
    if (column == 2 && m_owner && m_headers[4] == accountKindHeader && GetCell(4, row).empty())
        offerCurrency = DigitsOnly(text).size() == 20;

    if (mask(column) == kNumericMask) {
        // Works on the stored cell and writes back only on a difference: "12 шт" becomes "12".
        const std::string filtered = NumberCharsOnly(GetCell(column, row));
        if (filtered != GetCell(column, row))
            SetCell(column, row, filtered);
    }

    int current = 0;
    // Skipped while column 4 itself is edited, so the user hears of a one-word value only after
    // editing another cell of the row.
    if (column != 4 && m_headers[4] == accountKindHeader) {
        const std::string kind = GetCell(4, row);
        if (!kind.empty() && !hasSeparator(kind, " -/\\")) {
            dialogs.error(QStringLiteral("В поле \"Вид и валюта счета\" обязательно должно быть два слова "
                                         "разделенные: пробелом, дробью либо тире."));
            current = 4;
        }
    }
    if (column != 2 && m_headers[2] == lit("Вид и сроки пользования")) {
        const std::string use = GetCell(2, row);
        if (!use.empty() && !hasSeparator(use, " -/\\,")) {
            dialogs.error(
                QStringLiteral("В поле \"Вид и сроки пользования\" обязательно должно быть два слова "
                               "разделенные: пробелом, дробью, тире либо запятой."));
            // Set after the check of column 4, so column 2 wins if both checks complain.
            current = 2;
        }
    }

    // The currency is offered last, so that the check of the account kind first looks at it
    // when the user goes on with another cell of the row: a one-word currency ("Евро") then
    // asks for the kind of the account beside it.
    if (offerCurrency) {
        const std::string currency = AccountCurrency(*m_owner, DigitsOnly(text));
        if (!currency.empty())
            SetCell(4, row, currency);
    }
    return current;
}

void SectionTable::applyTotal(int row) {
    const std::string nominal = GetCell(3, row);
    const std::string count = GetCell(4, row);
    // An empty row stays empty: a total of 0 would make it a partly filled row, which the
    // add and the print job then stop at.
    if (nominal.empty() && count.empty())
        return;
    SetCell(5, row, TotalValueText(nominal, count));
}

// Called for the cell about to become current, it completes or checks the cell to its left:
// entering column 3 looks at the account in column 2, entering column 4 at the date in column 3.
// Only a wrong date keeps the user out; an unusual account number is merely reported.
bool SectionTable::MayBecomeCurrent(int column, int row, Dialogs& dialogs) {
    if (row < 1 || row > DataRowCount())
        return true;
    // The total is worked out on entering its column, from the nominal value in column 3 and the
    // count in column 4.
    if (column == 5 && contains(m_headers[5], lit("Общая стоимость")))
        applyTotal(row);

    if (column == 3 && mask(2) == kAccountMask) {
        const std::string account = GetCell(2, row);
        // Both spellings of a full number pass: 24 characters with the mask's hyphens, or 20 bare
        // digits.
        if (!account.empty() && account.size() != 24 && account.size() != 20)
            dialogs.error(QStringLiteral("Внимание! Вы ввели номер счета, отличающийся от принятого в банках "
                                         "Российской Федерации (20 цифр).\r\n Убедитесь в правильности "
                                         "внесенных Вами сведений!"));
    }

    if (column == 4 && mask(3) == kDateMask && !GetCell(3, row).empty()) {
        const std::string date = GetCell(3, row);
        // A date typed only in part is dropped without a word.
        static const char* const partial[] = {".  .    ", "  .  .", ".  .", "  .", ".    "};
        const bool typedInPart =
            date == kEmptyDate || std::any_of(std::begin(partial), std::end(partial),
                                              [&](const char* p) { return contains(date, p); });
        if (typedInPart) {
            SetCell(3, row, {});
        } else {
            const QDate value = DateOfFields(date);
            // The bound is exclusive: the first day of 1900 is itself refused. The cell is emptied
            // before the message, so the next attempt to move on meets no date and passes.
            if (!value.isValid() || value <= QDate(1900, 1, 1)) {
                SetCell(3, row, {});
                dialogs.error(QStringLiteral("Ошибка в дате!!!"));
                return false;
            }
        }
    }
    return true;
}

void SectionTable::GridExit() {
    if (!contains(m_headers[5], lit("Общая стоимость")))
        return;
    // Fills in the totals of rows whose column 5 was never entered, since MayBecomeCurrent
    // computes one only for the row visited.
    for (int r = 1; r <= DataRowCount(); ++r)
        applyTotal(r);
}

bool SectionTable::AddShares(SharesEntry& entry, Dialogs& dialogs) {
    if (!entry.Complete()) {
        dialogs.error(
            QStringLiteral("Для добавления сведений в таблицу заполните пожалуйста все поля формы!!!"));
        return false;
    }
    // An empty last row is used as it is; a new one is appended only when its name column is
    // filled.
    if (!GetCell(1, DataRowCount()).empty())
        appendRow({});
    const int last = DataRowCount();
    SetCell(1, last, entry.name);
    SetCell(2, last, entry.address);
    SetCell(3, last, entry.capital);
    SetCell(4, last, entry.ParticipationText());
    SetCell(5, last, entry.basis);
    // The panel is emptied only after all its values are in the row, and a refused entry keeps
    // what was typed.
    entry.ClearFields();
    if (last > 1) {
        // The number continues from the row above, "7" giving "8"; a text there that is no number
        // counts as 0 and gives "1". The first row's number is left alone.
        const auto above = ReadInteger(GetCell(0, last - 1));
        SetCell(0, last, std::to_string(above.value_or(0) + 1));
    }
    return true;
}

bool SectionTable::LoadShares(int row, SharesEntry& entry) const {
    // A row without a name leaves the entry untouched.
    if (GetCell(1, row).empty())
        return false;
    // A row fills either price and count or the portion, so all three are cleared first; otherwise
    // values of the previous row would remain in the other form's fields.
    entry.price.clear();
    entry.count.clear();
    entry.portion.clear();
    entry.name = GetCell(1, row);
    entry.address = GetCell(2, row);
    entry.capital = GetCell(3, row);
    const std::string participation = GetCell(4, row);
    // "100*5" is split at the first "*" into price "100" and count "5" and selects the joint-stock
    // form; a text without "*" is taken whole as the portion.
    const size_t star = participation.find('*');
    if (star != std::string::npos) {
        entry.price = participation.substr(0, star);
        entry.count = participation.substr(star + 1, 100);
        entry.jointStock = true;
    } else {
        entry.jointStock = false;
        entry.portion = participation;
    }
    entry.basis = GetCell(5, row);
    return true;
}
