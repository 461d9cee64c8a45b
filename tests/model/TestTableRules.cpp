// The editing rules of the table frames and of the property lists, without widgets: the
// account control key on the delivered bank directory, the lookups while typing, the total
// value, the opening date, the separator checks, the shares panel and the vehicle make.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/TableRules.h"
#include "resources/EmbeddedResources.h"
#include "storage/Dictionaries.h"
#include "tests/model/RecordingDialogs.h"

#include <QFile>
#include <QTest>
#include <map>

using cp1251::lit;

namespace {

// An item that cannot be opened gives an empty array instead of an error, so a missing resource
// shows up later: an empty directory yields no accounts, and the count at the end of
// correspondentAccountsOfTheDirectory fails.
QByteArray embedded(const char* item) {
    // Called before the open on each use, so no test depends on another one having prepared the
    // resources.
    ensureEmbeddedResources();
    QFile f(QStringLiteral(":/") + QLatin1String(item));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dictionaries the program carries.
const Dictionaries& delivered() {
    // Built on the first call and kept until the program ends. Tables are handed its address as
    // their dictionary owner, so it has to outlive each of them, and being const it cannot be
    // changed by one test under another.
    static const Dictionaries d = [] {
        Dictionaries out;
        out.setContent(DictionaryKind::Banks, embedded("BIK"));
        out.setContent(DictionaryKind::Currencies, embedded("OKV"));
        return out;
    }();
    return d;
}

// A lookup that answers from two small maps.
class FakeLookup : public DictionaryLookup {
public:
    // Public, so that a test fills in just the codes it asks for; a code left out is answered with
    // an empty string.
    std::map<std::string, std::string> banks;
    std::map<int, std::string> currencies;
    std::string FindBankByBik(const std::string& bik) const override {
        auto it = banks.find(bik);
        return it == banks.end() ? std::string() : it->second;
    }
    std::string FindCurrencyByCode(int code) const override {
        auto it = currencies.find(code);
        return it == currencies.end() ? std::string() : it->second;
    }
};

// The model keeps its text as cp1251 bytes, while Qt literals and test columns are UTF-16. bytes()
// converts on the way into a cell and text() on the way out. Cells with only digits and
// punctuation are ASCII, so the tests pass those through toStdString and fromStdString directly.
std::string bytes(const QString& text) {
    return cp1251::fromUtf16(text);
}
QString text(const std::string& bytes) {
    return cp1251::decode(bytes);
}

// The messages are compared as whole strings, so any change of wording in the rules has to be
// repeated here.
const QString kKeyMessage = QStringLiteral("Проверьте правильность ввода номера счета!!!");
const QString kAccountKindMessage =
    QStringLiteral("В поле \"Вид и валюта счета\" обязательно должно быть два "
                   "слова разделенные: пробелом, дробью либо тире.");
// Unlike the account kind message this one also names the comma, which matches the comma rows of
// separatorChecks_data.
const QString kUseKindMessage =
    QStringLiteral("В поле \"Вид и сроки пользования\" обязательно должно быть два "
                   "слова разделенные: пробелом, дробью, тире либо запятой.");
const QString kDateMessage = QStringLiteral("Ошибка в дате!!!");
const QString kRangeMessage =
    QStringLiteral("Внимание! Проценты можно вводить только в диапазоне от 0 до 100.");

// Section 3 with a complete first row, owned by the delivered dictionaries.
SectionTable accounts() {
    // The cells stay unset; a test fills in what it needs. Only the dictionary owner is given,
    // because without one a typed BIK is not looked up.
    SectionTable t(TableSection::S3);
    t.SetDictionaryOwner(&delivered());
    return t;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". Tests build
// their own tables and their own RecordingDialogs; the one thing they share is the constant
// delivered() set. A failed QVERIFY or QCOMPARE leaves the slot at once, so later lines may rely
// on the earlier checks.
class TestTableRules : public QObject {
    Q_OBJECT

private slots:
    // Every correspondent account of the delivered directory is held at the Bank of Russia's
    // settlement centre of its region: its key checks with the centre's BIK (ending in 000).
    void correspondentAccountsOfTheDirectory() {
        const QList<QByteArray> lines = embedded("BIK").split('\n');
        int checked = 0;
        for (QByteArray line : lines) {
            // Strips line-end characters and outer blanks, so they cannot lengthen a last field
            // and make the length test below skip a good account.
            line = line.trimmed();
            const std::vector<std::string> f = SplitSemicolonFields(line.toStdString());
            // The size test has to come first, as f[8] does not exist in a shorter line. Lines
            // without an account of twenty characters are passed over, not failed.
            if (f.size() < 9 || f[8].size() != 20)
                continue;
            // A BIK of 044525225 becomes 044525000: the first six digits name the region, and the
            // zeros stand in for the bank's own three.
            const std::string centre = f[0].substr(0, 6) + "000";
            QVERIFY2(CheckAccountKey(centre, f[8]), (f[0] + " " + f[8]).c_str());
            // A wrong key in the same account is found.
            std::string wrong = f[8];
            // Index 8 is the key, the ninth digit. Its weight is 3, so one step up moves the
            // weighted sum by 3 modulo 10 and can never leave it at zero; 9 wraps to 0, which is
            // the same step modulo 10 and keeps the character a digit.
            wrong[8] = wrong[8] == '9' ? '0' : static_cast<char>(wrong[8] + 1);
            QVERIFY(!CheckAccountKey(centre, wrong));
            ++checked;
        }
        // Without this count a directory that is empty or split wrongly would pass, since the loop
        // would have compared nothing.
        QVERIFY(checked > 30);
        // The central region's centre is itself in the directory.
        QVERIFY(!delivered().FindBankByBik("044525000").empty());
        // For a centre the key is taken over 0 and the fifth and sixth BIK digits, here 025,
        // followed by the account. With the weights 7, 1, 3 and only the last digit of each
        // product kept, the sum is 40, which ends in 0 as a right key requires.
        QVERIFY(CheckAccountKey("044525000", "30101810400000000225"));
    }

    // Client accounts of banks in the directory; their keys were computed apart from this
    // program with the Bank of Russia's weights.
    void clientAccounts_data() {
        QTest::addColumn<QString>("bik");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        // For a bank the last three BIK digits go in front of the account: 225 and then the twenty
        // digits. Weighted 7, 1, 3 in turn, with the last digit of each product kept, they add up
        // to 80, so the key 4 is right.
        QTest::newRow("Sberbank, roubles") << "044525225"
                                           << "40817810403800123456" << true;
        QTest::newRow("Sberbank, euro") << "044525225"
                                        << "40817978201234567890" << true;
        // The same account digits need another key at another bank: 187 contributes 16 where 225
        // gave 11, and the key 9 contributes 7 where 4 gave 2, so the sum is 90.
        QTest::newRow("VTB, roubles") << "044525187"
                                      << "40817810903800123456" << true;
        // 653 also contributes 16, so this bank shares the key 9 with the row for 187.
        QTest::newRow("St Petersburg Sberbank") << "044030653"
                                                << "40817810903800123456" << true;
        QTest::newRow("TBank deposit") << "044525974"
                                       << "42307810255500000123" << true;
        QTest::newRow("Ural Sberbank, euro") << "046577674"
                                             << "40817978201234567890" << true;
        // Key 5 in place of 4 adds 5 instead of 2, and the sum becomes 83.
        QTest::newRow("wrong key") << "044525225"
                                   << "40817810503800123456" << false;
        // Right for 225, but with 187 in front the sum is 85. This is why a table must know the
        // bank before it can judge a number.
        QTest::newRow("another bank's account") << "044525187"
                                                << "40817810403800123456" << false;
        // Exchanging the final 5 and 6 changes their share from 11 to 7, and the sum drops from 80
        // to 76.
        QTest::newRow("two digits swapped") << "044525225"
                                            << "40817810403800123465" << false;
        // Empty or short input must give a plain false and not a read past the end of the string.
        QTest::newRow("no BIK") << ""
                                << "40817810403800123456" << false;
        QTest::newRow("no digits") << "044525225"
                                   << "" << false;
        QTest::newRow("too few digits") << "044525225"
                                        << "4081781040380012345" << false;
    }
    void clientAccounts() {
        QFETCH(QString, bik);
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        QCOMPARE(CheckAccountKey(bik.toStdString(), digits.toStdString()), valid);
    }

    void accountCurrency_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("currency");
        // The currency code is digits six to eight, here 810. The classifier's name for 643 is
        // expected for it as well, so account numbers with either code show the same currency.
        QTest::newRow("810, the rouble of account numbers") << "40817810403800123456"
                                                            << "Российский рубль";
        QTest::newRow("643") << "40817643403800123456"
                             << "Российский рубль";
        QTest::newRow("978") << "40817978201234567890"
                             << "Евро";
        QTest::newRow("840") << "40817840201234567890"
                             << "Доллар США";
        // A code that the classifier does not know gives an empty name, not a message.
        QTest::newRow("unknown code") << "40817999201234567890"
                                      << "";
        // Seven digits end before the three-digit code is complete, so there is nothing to look
        // up.
        QTest::newRow("too short") << "4081781"
                                   << "";
    }
    void accountCurrency() {
        QFETCH(QString, digits);
        QFETCH(QString, currency);
        QCOMPARE(text(AccountCurrency(delivered(), digits.toStdString())), currency);
    }

    // A classifier that still lists 810 gives its own name for it.
    void accountCurrencyOfAnOlderClassifier() {
        FakeLookup lookup;
        // The two names differ on purpose: RUR shows that 810 itself was looked up, RUB would show
        // that it had been turned into 643 first.
        lookup.currencies = {{810, "RUR"}, {643, "RUB"}};
        QCOMPARE(AccountCurrency(lookup, "40817810403800123456"), std::string("RUR"));
    }

    // Nine typed characters of a known BIK become the bank; the row keeps the BIK and its
    // account number is masked from then on.
    void bankLookup() {
        SectionTable t = accounts();
        RecordingDialogs dialogs;
        t.AddRow(dialogs); // refused: the first row is empty
        // Whatever the refused AddRow reported is dropped here, because the check further down
        // expects that typing a BIK shows no dialog.
        dialogs.shown.clear();
        // Arguments are column, then row, both counted from 1; column 0 holds the running number.
        // The result is the column that should become current, and 0 asks for no move. Eight
        // characters are one short of a BIK, so they are only stored.
        QCOMPARE(t.CellEdited(1, 1, "04452522", dialogs), 0);
        QCOMPARE(t.GetCell(1, 1), std::string("04452522"));
        // No bank is known yet, so the account cell still has no mask.
        QCOMPARE(t.CellEditMask(2, 1), std::string());
        t.CellEdited(1, 1, "044525225", dialogs);
        // The bank's text replaces what was typed. The BIK therefore has to be kept apart in
        // bankCode, because the key check needs its digits and the cell no longer shows them.
        QCOMPARE(t.GetCell(1, 1), delivered().FindBankByBik("044525225"));
        QVERIFY(text(t.GetCell(1, 1)).startsWith(QStringLiteral("ПАО СБЕРБАНК, Москва, г. Москва")));
        QCOMPARE(t.bankCode(1), std::string("044525225"));
        QCOMPARE(t.CellEditMask(2, 1), std::string(kAccountMask));
        QCOMPARE(t.CellEditMask(3, 1), std::string(kDateMask));
        QCOMPARE(t.CellEditMask(5, 1), std::string()); // "d": filtered, not masked
        QVERIFY(dialogs.shown.empty());

        // A nine-character text that is no BIK of the directory stays as typed.
        SectionTable u = accounts();
        // Nine characters do start a lookup, but its empty answer leaves the cell, the bank code
        // and thus the mask of the account as they were.
        u.CellEdited(1, 1, "123456789", dialogs);
        QCOMPARE(u.GetCell(1, 1), std::string("123456789"));
        QCOMPARE(u.CellEditMask(2, 1), std::string());
        // Without a dictionary owner nothing is looked up.
        SectionTable v(TableSection::S3);
        v.CellEdited(1, 1, "044525225", dialogs);
        QCOMPARE(v.GetCell(1, 1), std::string("044525225"));
        QCOMPARE(v.bankCode(1), std::string());
    }

    // The key is checked on every change that leaves the masked number complete; the currency
    // of a complete number goes into an empty "Вид и валюта счета" cell.
    void accountNumberWhileTyping() {
        SectionTable t = accounts();
        RecordingDialogs dialogs;
        // Has to come first: it gives the row its BIK, without which the number below has no key
        // to be checked against.
        t.CellEdited(1, 1, "044525225", dialogs);
        // Nineteen digits and one blank left by the mask: the length is full but the number is
        // not, so neither the key nor the currency is looked at.
        t.CellEdited(2, 1, "408-17-810-4-0380012345 ", dialogs);
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(t.GetCell(4, 1), std::string());
        t.CellEdited(2, 1, "408-17-810-4-03800123456", dialogs);
        QVERIFY(dialogs.shown.empty());
        // Written by the edit of column 2, from the code 810 in the number.
        QCOMPARE(text(t.GetCell(4, 1)), QStringLiteral("Российский рубль"));
        // Key 5 makes the sum 83. The next edit changes the last digit from 6 to 7 and the sum to
        // 84, still wrong, so the message comes a second time.
        t.CellEdited(2, 1, "408-17-810-5-03800123456", dialogs);
        t.CellEdited(2, 1, "408-17-810-5-03800123457", dialogs);
        QCOMPARE(dialogs.texts(), QStringList({kKeyMessage, kKeyMessage}));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs.shown[0].icon, MessageIcon::Error);
        // A wrong key is only reported; the number stays as typed so that it can be corrected.
        QCOMPARE(t.GetCell(2, 1), std::string("408-17-810-5-03800123457"));

        // A kind typed by the user is never replaced.
        SectionTable u = accounts();
        // Filled before the number is entered, so the currency lookup finds the cell occupied and
        // leaves it alone.
        u.CellEdited(4, 1, bytes(QStringLiteral("текущий, евро")), dialogs);
        u.CellEdited(2, 1, "40817978201234567890", dialogs);
        QCOMPARE(text(u.GetCell(4, 1)), QStringLiteral("текущий, евро"));
        // An unmasked account of twenty digits on a row without BIK gets its currency too.
        SectionTable w = accounts();
        w.CellEdited(2, 1, "40817978201234567890", dialogs);
        QCOMPARE(text(w.GetCell(4, 1)), QStringLiteral("Евро"));
    }

    void numericColumns() {
        SectionTable t(TableSection::S42);
        RecordingDialogs dialogs;
        // The filter drops the Cyrillic letter, the blank and the Latin x, and keeps digits,
        // commas and points wherever they stand. It judges characters, not numbers, so "120,5."
        // passes although it is no number; totalValue shows what becomes of such text.
        t.CellEdited(3, 1, bytes(QStringLiteral("1а2 0,5.x")), dialogs);
        QCOMPARE(t.GetCell(3, 1), std::string("120,5."));
        // Column 1 of the same section holds a name and is not filtered.
        t.CellEdited(1, 1, bytes(QStringLiteral("Облигация 1")), dialogs);
        QCOMPARE(text(t.GetCell(1, 1)), QStringLiteral("Облигация 1"));
        // A filtered column has no mask: the filter acts on the text after an edit, not on places
        // in the editor.
        QCOMPARE(t.CellEditMask(3, 1), std::string());
    }

    // The separator checks look at the tested cell while another cell of its row is edited.
    void separatorChecks_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("testedColumn");
        QTest::addColumn<QString>("tested");
        QTest::addColumn<int>("editedColumn");
        // The column that CellEdited sends the user back to, or 0 when nothing is wrong.
        QTest::addColumn<int>("current");
        // Plain numbers, so the enum need not be registered as a test column type; the test casts
        // them back.
        const int s3 = static_cast<int>(TableSection::S3);
        const int s51 = static_cast<int>(TableSection::S51);
        QTest::newRow("account kind of one word") << s3 << 4 << "текущий" << 5 << 4;
        QTest::newRow("account kind with a blank") << s3 << 4 << "текущий рублевый" << 5 << 0;
        QTest::newRow("account kind with a slash") << s3 << 4 << "текущий/евро" << 1 << 0;
        QTest::newRow("account kind with a backslash") << s3 << 4 << "текущий\\евро" << 1 << 0;
        // The comma separates words in section 5.1 but not here; the row "use kind with a comma"
        // is the counterpart.
        QTest::newRow("account kind with a comma") << s3 << 4 << "текущий,евро" << 1 << 4;
        // While the cell itself is being typed in, one word is normal, since the separator has not
        // been reached yet. The check waits for an edit elsewhere in the row.
        QTest::newRow("account kind edited itself") << s3 << 4 << "текущий" << 4 << 0;
        QTest::newRow("use kind of one word") << s51 << 2 << "аренда" << 1 << 2;
        QTest::newRow("use kind with a comma") << s51 << 2 << "аренда,бессрочно" << 5 << 0;
        QTest::newRow("use kind with a hyphen") << s51 << 2 << "аренда-бессрочно" << 3 << 0;
        QTest::newRow("use kind edited itself") << s51 << 2 << "аренда" << 2 << 0;
    }
    void separatorChecks() {
        QFETCH(int, section);
        QFETCH(int, testedColumn);
        QFETCH(QString, tested);
        QFETCH(int, editedColumn);
        QFETCH(int, current);
        SectionTable t(static_cast<TableSection>(section));
        RecordingDialogs dialogs;
        // SetCell takes no dialogs and stores the text without running the checks, so the first
        // message can only come from the edit below.
        t.SetCell(testedColumn, 1, bytes(tested));
        // When the tested cell is the edited one, its own text is passed again; a "1" would
        // replace the word under test.
        QCOMPARE(t.CellEdited(editedColumn, 1, editedColumn == testedColumn ? bytes(tested) : "1", dialogs),
                 current);
        if (current == 0) {
            QVERIFY(dialogs.shown.empty());
            return;
        }
        // The returned column also tells the messages apart, as the two tested columns differ: 4
        // in section 3 and 2 in section 5.1.
        QCOMPARE(dialogs.texts(), QStringList{current == 4 ? kAccountKindMessage : kUseKindMessage});
        QCOMPARE(dialogs.shown[0].icon, MessageIcon::Error);
        // Once for every change, until the tested cell holds a separator.
        t.CellEdited(editedColumn, 1, "12", dialogs);
        QCOMPARE(dialogs.shown.size(), size_t(2));
    }

    // The checks follow the headers, not the section: a table with other captions has none.
    void checksFollowTheCaptions() {
        SectionTable t(TableSection::S3);
        std::array<std::string, 6> captions = SectionTable::DefaultCaptions(TableSection::S42);
        t.SetDictionaryOwner(&delivered());
        // Set before the captions change, so the empty bank code below proves that SetCaptions
        // cleared it.
        t.setBankCode(1, "044525225");
        t.SetCaptions(captions);
        // New captions give the columns a new meaning, so the dictionary owner and the bank codes
        // of the old layout go with them.
        QCOMPARE(t.dictionaryOwner(), nullptr);
        QCOMPARE(t.bankCode(1), std::string());
        RecordingDialogs dialogs;
        // One word in column 4 would return 4 under the usual section 3 captions; here the edit of
        // column 5 returns 0.
        t.SetCell(4, 1, bytes(QStringLiteral("текущий")));
        QCOMPARE(t.CellEdited(5, 1, "1", dialogs), 0);
        QCOMPARE(t.CellEdited(1, 1, "044525225", dialogs), 0);
        // The BIK stays as typed, since the owner is gone and column 1 is no longer a bank column.
        QCOMPARE(t.GetCell(1, 1), std::string("044525225"));
        QVERIFY(dialogs.shown.empty());
        t.SetEditMasks({"", "", "", "", ""});
        QCOMPARE(t.CellEditMask(3, 1), std::string());
    }

    void totalValue_data() {
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("total");
        QTest::newRow("1000,5 x 2") << "1000,5"
                                    << "2"
                                    << "2001";
        // In binary floating point 0.1 * 3 is 0.30000000000000004. Rounding to 15 significant
        // digits removes the tail and gives 0,3.
        QTest::newRow("0,1 x 3, 15 digits") << "0,1"
                                            << "3"
                                            << "0,3";
        // The product 3.333333333333333 has 16 digits; one before the comma and 14 after it
        // remain.
        QTest::newRow("a third") << "10"
                                 << "0,3333333333333333"
                                 << "3,33333333333333";
        // The value has 18 digits before the comma, more than the 15 shown, so it turns into a
        // power of ten with a comma in the mantissa.
        QTest::newRow("beyond 15 digits") << "123456789012345678"
                                          << "1"
                                          << "1,23456789012346E17";
        QTest::newRow("no number counts 0") << "abc"
                                            << "2"
                                            << "0";
        QTest::newRow("count missing") << "1000"
                                       << ""
                                       << "0";
        // Text that does not read as a number counts as 0 and spoils no more than its own row: the
        // point passes the typing filter, but 1.5 * 2 gives 0 here, not 3.
        QTest::newRow("the point is no decimal separator") << "1.5"
                                                           << "2"
                                                           << "0";
        // Two empty factors leave the total empty. A 0 here would make an untouched row look
        // filled.
        QTest::newRow("empty row stays empty") << ""
                                               << ""
                                               << "";
    }
    void totalValue() {
        QFETCH(QString, nominal);
        QFETCH(QString, count);
        QFETCH(QString, total);
        SectionTable t(TableSection::S42);
        RecordingDialogs dialogs;
        t.SetCell(3, 1, nominal.toStdString());
        t.SetCell(4, 1, count.toStdString());
        // Entering column 4 must not compute yet, as the count is still to be typed; the total
        // appears on the move into column 5.
        QVERIFY(t.MayBecomeCurrent(4, 1, dialogs));
        QCOMPARE(t.GetCell(5, 1), std::string());
        QVERIFY(t.MayBecomeCurrent(5, 1, dialogs));
        QCOMPARE(QString::fromStdString(t.GetCell(5, 1)), total);
        QVERIFY(dialogs.shown.empty());
    }

    // Leaving the grid computes every row; other sections have no total.
    void totalsOnLeavingTheGrid() {
        SectionTable t(TableSection::S42);
        // The rows cover a missing total, an old one and an empty row. The 99 is replaced by 3 * 4
        // = 12, so a total is worked out again even where one is present.
        t.setRows({{"a", "b", "1000,5", "2", ""}, {"c", "d", "3", "4", "99"}, {"", "", "", "", ""}});
        t.GridExit();
        QCOMPARE(t.GetCell(5, 1), std::string("2001"));
        QCOMPARE(t.GetCell(5, 2), std::string("12"));
        QCOMPARE(t.GetCell(5, 3), std::string());
        QVERIFY(t.LastRowConsistent());
        SectionTable s(TableSection::S41);
        // The same columns hold figures here, so a total computed by mistake would turn the "x"
        // into 12.
        s.setRows({{"a", "b", "3", "4", "x"}});
        s.GridExit();
        RecordingDialogs dialogs;
        s.MayBecomeCurrent(5, 1, dialogs);
        QCOMPARE(s.GetCell(5, 1), std::string("x"));
    }

    // Moving into column 4: a date typed in part is dropped silently, a wrong one is dropped,
    // told and keeps the current cell.
    void openingDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("after");
        QTest::newRow("untouched mask") << "  .  .    " << true << "";
        QTest::newRow("day only") << "05.  .    " << true << "";
        QTest::newRow("day and month") << "05.03.    " << true << "";
        // A missing day, month or year means the date was not finished, and it is cleared without
        // a message. With something in all three places the date is judged, as in the rows from
        // "31 February" on.
        QTest::newRow("no day") << "  .03.2010" << true << "";
        QTest::newRow("no month") << "05.  .2010" << true << "";
        QTest::newRow("31 February") << "31.02.2005" << false << "";
        QTest::newRow("month 13") << "05.13.2005" << false << "";
        // The year has been started, so this counts as a finished date, and a wrong one, not as
        // one typed in part.
        QTest::newRow("two-digit year") << "05.03.10  " << false << "";
        // The lower limit is exclusive: 1 January 1900 is refused and the next day is the first
        // one accepted.
        QTest::newRow("01.01.1900") << "01.01.1900" << false << "";
        QTest::newRow("02.01.1900") << "02.01.1900" << true << "02.01.1900";
        // A leap day, since 2000 divides by 400.
        QTest::newRow("29.02.2000") << "29.02.2000" << true << "29.02.2000";
        QTest::newRow("empty") << "" << true << "";
    }
    void openingDate() {
        QFETCH(QString, date);
        QFETCH(bool, moves);
        QFETCH(QString, after);
        SectionTable t(TableSection::S3);
        RecordingDialogs dialogs;
        t.SetCell(3, 1, date.toStdString());
        QVERIFY(t.MayBecomeCurrent(5, 1, dialogs)); // only the move into column 4 checks
        QCOMPARE(QString::fromStdString(t.GetCell(3, 1)), date);
        QCOMPARE(t.MayBecomeCurrent(4, 1, dialogs), moves);
        // The cell is cleared in both failing cases, typed in part or wrong; only a valid date
        // survives the move.
        QCOMPARE(QString::fromStdString(t.GetCell(3, 1)), after);
        QCOMPARE(dialogs.texts(), moves ? QStringList() : QStringList{kDateMessage});
        if (!moves)
            QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
    }

    void accountLength_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("warned");
        QTest::newRow("19 digits") << "4081781040380012345" << true;
        QTest::newRow("21 digits") << "408178104038001234567" << true;
        QTest::newRow("20 digits") << "40817810403800123456" << false;
        // The text has 24 characters, but the four hyphens of the mask are not counted, which
        // leaves 20 digits.
        QTest::newRow("masked") << "408-17-810-4-03800123456" << false;
        QTest::newRow("empty") << "" << false;
    }
    void accountLength() {
        QFETCH(QString, account);
        QFETCH(bool, warned);
        SectionTable t(TableSection::S3);
        RecordingDialogs dialogs;
        t.SetCell(2, 1, account.toStdString());
        // The length is a warning only, so the move is allowed whether or not a dialog was shown.
        QVERIFY(t.MayBecomeCurrent(3, 1, dialogs)); // the move proceeds
        QCOMPARE(dialogs.shown.size(), size_t(warned ? 1 : 0));
        if (warned)
            QCOMPARE(dialogs.texts()[0],
                     QStringLiteral("Внимание! Вы ввели номер счета, отличающийся от принятого в банках "
                                    "Российской Федерации (20 цифр).\r\n Убедитесь в правильности внесенных "
                                    "Вами сведений!"));
    }

    void sharesEntryComplete_data() {
        QTest::addColumn<bool>("jointStock");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("portion");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<bool>("complete");
        QTest::newRow("joint stock") << true << "1000"
                                     << "5"
                                     << ""
                                     << "x" << true;
        // A share of 25 does not make up for the missing count: a joint-stock entry is judged by
        // price and count, another form by its share, and the fields of the other kind are
        // ignored.
        QTest::newRow("joint stock without count") << true << "1000"
                                                   << ""
                                                   << "25"
                                                   << "x" << false;
        QTest::newRow("other form") << false << ""
                                    << ""
                                    << "25"
                                    << "x" << true;
        QTest::newRow("other form without share") << false << "1000"
                                                  << "5"
                                                  << ""
                                                  << "x" << false;
        QTest::newRow("no basis") << false << ""
                                  << ""
                                  << "25"
                                  << "" << false;
    }
    void sharesEntryComplete() {
        QFETCH(bool, jointStock);
        QFETCH(QString, price);
        QFETCH(QString, count);
        QFETCH(QString, portion);
        QFETCH(QString, basis);
        QFETCH(bool, complete);
        // The braces fill the members in order: form, name, address, share, basis, capital, price,
        // count. This is not the column order of the table, where capital comes before the share.
        SharesEntry e{jointStock,          "name",  "address",           portion.toStdString(),
                      basis.toStdString(), "10000", price.toStdString(), count.toStdString()};
        SectionTable t(TableSection::S41);
        RecordingDialogs dialogs;
        QCOMPARE(t.AddShares(e, dialogs), complete);
        // Column 1 takes the name, so it shows whether the entry reached the table.
        QCOMPARE(t.GetCell(1, 1).empty(), !complete);
        // A refused entry keeps its fields, so the user adds what is missing instead of typing it
        // all again.
        QCOMPARE(e.name.empty(), complete); // fields emptied only when added
        if (!complete)
            QCOMPARE(dialogs.texts(),
                     QStringList{QStringLiteral(
                         "Для добавления сведений в таблицу заполните пожалуйста все поля формы!!!")});
    }

    // Both ways through the panel: a joint-stock company and another form are added and
    // brought back by the double click.
    void sharesPath() {
        SectionTable t(TableSection::S41);
        RecordingDialogs dialogs;
        SharesEntry e;
        e.jointStock = true;
        e.name = "ao";
        e.address = "msk";
        e.capital = "100000";
        e.price = "1000";
        // Assigning a char makes the string "5".
        e.count = '5';
        e.basis = "buy";
        QVERIFY(t.AddShares(e, dialogs));
        // Adding empties the text fields but leaves the chosen form as it was.
        QVERIFY(e.jointStock);
        // The first entry fills the empty first row instead of following it. Price and count share
        // one cell, joined by an asterisk, and column 0 gets the running number.
        QCOMPARE(t.rows()[0], (SectionTable::Row{"1", "ao", "msk", "100000", "1000*5", "buy"}));
        e = SharesEntry{false, "ooo", "spb", "25,5", "found", "20000", "", ""};
        QVERIFY(t.AddShares(e, dialogs));
        QCOMPARE(t.DataRowCount(), 2);
        QCOMPARE(t.rows()[1], (SectionTable::Row{"2", "ooo", "spb", "20000", "25,5", "found"}));
        // The bank codes run parallel to the rows, one for each, even in a section without banks.
        QCOMPARE(t.bankCodes().size(), size_t(2));

        SharesEntry back;
        // Left over on purpose: LoadShares has to clear the field that does not belong to the
        // loaded form.
        back.portion = "stale";
        // "1000*5" is split back into price and count and marks a joint-stock company; "25,5" in
        // the same cell of row 2 is read as a share.
        QVERIFY(t.LoadShares(1, back));
        QVERIFY(back.jointStock);
        QCOMPARE(back.price, std::string("1000"));
        QCOMPARE(back.count, std::string("5"));
        QCOMPARE(back.portion, std::string());
        QCOMPARE(back.capital, std::string("100000"));
        QCOMPARE(back.basis, std::string("buy"));
        QVERIFY(t.LoadShares(2, back));
        QVERIFY(!back.jointStock);
        QCOMPARE(back.portion, std::string("25,5"));
        QCOMPARE(back.price, std::string());
        QCOMPARE(back.name, std::string("ooo"));
        // The row stays; adding the entry again appends a third one.
        QVERIFY(t.AddShares(back, dialogs));
        QCOMPARE(t.GetCell(0, 3), std::string("3"));
        // Row 4 does not exist. The fields were emptied by the successful AddShares above, and the
        // failed load puts nothing into them.
        QVERIFY(!t.LoadShares(4, back));
        QVERIFY(back.name.empty());
        QVERIFY(dialogs.shown.empty());
    }

    void sharePortion_data() {
        QTest::addColumn<QString>("share");
        QTest::addColumn<bool>("accepted");
        // An empty share passes here; AddShares is what insists on it.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("50") << "50" << true;
        QTest::newRow("100") << "100" << true;
        QTest::newRow("0,001") << "0,001" << true;
        // The range is open at 0 and closed at 100: 0,001 and 100 pass, 0 and 100,5 do not.
        QTest::newRow("0") << "0" << false;
        QTest::newRow("100,5") << "100,5" << false;
        // The key filter lets a comma through at any place, so text like this can be typed and has
        // to be caught by the check.
        QTest::newRow("two commas") << "1,,5" << false;
        QTest::newRow("commas only") << ",," << false;
    }
    void sharePortion() {
        QFETCH(QString, share);
        QFETCH(bool, accepted);
        RecordingDialogs dialogs;
        QCOMPARE(CheckSharePortion(share.toStdString(), dialogs), accepted);
        QCOMPARE(dialogs.texts(), accepted ? QStringList() : QStringList{kRangeMessage});
        if (!accepted)
            QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
    }

    void keyFilters() {
        for (char c : std::string("0123456789,")) {
            QVERIFY(PortionKeyAllowed(c));
            // A count is a whole number, so the comma is the one key on which the two filters
            // differ.
            QCOMPARE(CountKeyAllowed(c), c != ',');
        }
        // Signs, the point and the E belong to other ways of writing numbers and are refused along
        // with blanks and letters.
        for (char c : std::string(".-+ aE")) {
            QVERIFY(!PortionKeyAllowed(c));
            QVERIFY(!CountKeyAllowed(c));
        }
    }

    void vehicleMake_data() {
        QTest::addColumn<QString>("make");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blank") << "ВАЗ 2107" << true;
        QTest::newRow("hyphen") << "Лада-Калина" << true;
        QTest::newRow("slash") << "ГАЗ/3110" << true;
        QTest::newRow("backslash") << "УАЗ\\469" << true;
        // An empty make passes; only text without a separator is refused.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("one word") << "Тойота" << false;
        // As with the account kind, the comma does not separate the words.
        QTest::newRow("comma is no separator") << "Тойота,Королла" << false;
    }
    void vehicleMake() {
        QFETCH(QString, make);
        QFETCH(bool, accepted);
        RecordingDialogs dialogs;
        QCOMPARE(CheckVehicleMake(bytes(make), dialogs), accepted);
        if (!accepted)
            QCOMPARE(dialogs.texts(),
                     QStringList{QStringLiteral("В поле \"Марка ТС\" обязательно должно быть два "
                                                "слова разделенные: пробелом, дробью либо тире.")});
    }

    void propertyRowForEditing() {
        PropertyList land(PropertyList::Mode::RealEstate);
        RecordingDialogs dialogs;
        // Rows count from 0 here, unlike the grid tables, and the empty row shown in an empty list
        // gives no fields.
        QVERIFY(!land.RowForEditing(0)); // the empty first row
        QVERIFY(land.Add(2, "flat", "own", "addr", "54", dialogs));
        const auto fields = land.RowForEditing(0);
        // Leaves the test before the accesses below if there is no result to read.
        QVERIFY(fields);
        QCOMPARE(fields->kindIndex, 2);
        // Add stores the area with two decimals, so 54 comes back as 54,00.
        QCOMPARE(fields->area, std::string("54,00"));
        QCOMPARE(fields->address, std::string("addr"));
        QVERIFY(!land.RowForEditing(1));

        land.SetMode(PropertyList::Mode::RealEstate); // the same mode keeps the entries
        // Entries lie in one store for each kind, so kind 2 is found in store 2; fields and
        // entries within it count from 1.
        QCOMPARE(land.store(2).GetField(1, 1), std::string("flat"));
        // Another mode sets the list up afresh, with its own number of stores and fields and a
        // single row.
        land.SetMode(PropertyList::Mode::Vehicles);
        QCOMPARE(land.storeCount(), 8);
        QCOMPARE(land.rows().size(), size_t(1));
        QCOMPARE(land.fieldCount(), 3);
    }
};

// Runs without a GUI application, which suffices because dialogs are only recorded. The moc
// include after it is needed since the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestTableRules)
#include "TestTableRules.moc"
