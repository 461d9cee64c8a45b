/*
 * Adds rows to the other incomes: AddOtherRow checks the last row and the limit first,
 * AddStoredRow stores without either check.
 */
#include "model/IncomeData.h"

#include "model/Dialogs.h"
#include "model/RuleMessages.h"
#include "model/RussianPlural.h"

bool IncomeData::AddOtherRow(Dialogs& dialogs) {
    // One missing half is enough to refuse, so a blank last row blocks too.
    if (!other.empty() && (other.back().kind.empty() || other.back().amount.empty())) {
        dialogs.attention(QString::fromUtf8(kPreviousRowIncomplete));
        return false;
    }
    if (static_cast<int>(other.size()) >= kMaxOtherRows) {
        dialogs.attention(QStringLiteral("В разделе \"7. Иные доходы\" можно указать не более %1 %2.")
                              .arg(kMaxOtherRows)
                              .arg(RussianPlural(kMaxOtherRows, QStringLiteral("строки"), QStringLiteral("строк"),
                                                 QStringLiteral("строк"))));
        return false;
    }
    other.push_back({});
    return true;
}

void IncomeData::AddStoredRow(const std::string& kind, const std::string& amount) {
    // A completely blank last row is reused; a half-filled one is kept and a new row follows it.
    if (other.empty() || !other.back().kind.empty() || !other.back().amount.empty())
        other.push_back({});
    other.back() = {kind, amount};
}
