// The rules the main window applies to its fields, without a window: the name key filter and
// the capitalisation on leaving a name, the birth-date check, and when a page counts as filled.
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/FormPages.h"
#include "model/TitlePageRules.h"

#include <QtTest>
#include <functional>
#include <map>

using cp1251::lit;

// Lets the enum serve as a test column. It has to stand at global scope and before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(BirthDateCheck)

class TestTitlePageRules : public QObject {
    Q_OBJECT

private slots:
    // The field's text before the key, the key, what the key inserts (empty: dropped).
    void nameKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("inserted");
        // At the start of the field a small letter is turned into a capital.
        QTest::newRow("first letter") << ""
                                      << "п"
                                      << "П";
        QTest::newRow("next letter") << "П"
                                     << "е"
                                     << "е";
        // A capital typed in the middle stays: the rule raises letters but does not lower Cyrillic
        // ones.
        QTest::newRow("capital stays") << "Пе"
                                       << "Т"
                                       << "Т";
        // A hyphen after a name starts the second half of a double name, so the next letter is
        // raised again.
        QTest::newRow("after a hyphen") << "Петров-"
                                        << "в"
                                        << "В";
        // A hyphen with nothing before it begins no second half, and the letter stays small.
        QTest::newRow("hyphen first") << "-"
                                      << "а"
                                      << "а";
        QTest::newRow("hyphen") << "Петров"
                                << "-"
                                << "-";
        // A Latin character is replaced by the Russian letter on the same key, i by ш, and then
        // raised as the first letter of the field.
        QTest::newRow("Latin small") << ""
                                     << "i"
                                     << "Ш";
        // The case of a Latin key is not carried over: the capital V gives a small м, because the
        // field already has its first letter.
        QTest::newRow("Latin capital") << "Ш"
                                       << "V"
                                       << "м";
        // Some Russian letters share their keys with punctuation, so [ ' and . have to be
        // translated, not dropped as signs.
        QTest::newRow("bracket key") << ""
                                     << "["
                                     << "Х";
        QTest::newRow("apostrophe key") << "Э"
                                        << "'"
                                        << "э";
        QTest::newRow("digit") << "Иван"
                               << "1"
                               << "";
        QTest::newRow("blank") << "Иван"
                               << " "
                               << "";
        // Both forms of this letter are dropped, although it is Cyrillic; a range test from А to я
        // would not cover it either.
        QTest::newRow("yo") << "Ф"
                            << "ё"
                            << "";
        QTest::newRow("capital yo") << ""
                                    << "Ё"
                                    << "";
        QTest::newRow("point key") << "Ива"
                                   << "."
                                   << "ю";
        QTest::newRow("exclamation mark") << "Иван"
                                          << "!"
                                          << "";
        // The control character must pass unchanged, or the user could no longer delete. It is
        // built from its code, as it has no printable form.
        QTest::newRow("backspace") << "Иван" << QString(QChar(8)) << QString(QChar(8));
    }
    void nameKey() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, inserted);
        // front() needs a key of at least one character, so a new data row must not leave that
        // column empty.
        const QChar typed = NameKey(text, key.front());
        // A null QChar means that the key is dropped. It is turned into an empty string by hand,
        // since a QString made from it would hold one null character.
        QCOMPARE(typed.isNull() ? QString() : QString(typed), inserted);
    }

    void nameOnExit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Only the first letter is changed; the rest is not lowered, so the result is ИВАН and not
        // Иван.
        QTest::newRow("small first letter") << "иВАН"
                                            << "ИВАН";
        QTest::newRow("capital already") << "Петров"
                                         << "Петров";
        // Latin text is not translated on exit; that happens key by key in NameKey.
        QTest::newRow("Latin") << "ivanovich"
                               << "ivanovich";
        // The first character decides alone: a hyphen there leaves the letter after it small.
        QTest::newRow("hyphen first") << "-анна"
                                      << "-анна";
        QTest::newRow("yo first") << "ёлкин"
                                  << "ёлкин";
        QTest::newRow("one letter") << "я"
                                    << "Я";
        QTest::newRow("empty") << ""
                               << "";
    }
    void nameOnExit() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(NameOnExit(text), shown);
    }

    void birthDate_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<BirthDateCheck>("check");
        // A fixed day handed to the check, so the results do not change with the clock.
        const QDate today(2026, 3, 15);
        // The mask without any digit is told apart from a wrong date, so a field left blank need
        // not be reported.
        QTest::newRow("untouched") << QByteArray("  .  .    ") << today << BirthDateCheck::Empty;
        QTest::newRow("a date") << QByteArray("14.07.1972") << today << BirthDateCheck::Valid;
        QTest::newRow("31 February") << QByteArray("31.02.1990") << today << BirthDateCheck::Invalid;
        QTest::newRow("30 April 31") << QByteArray("31.04.1980") << today << BirthDateCheck::Invalid;
        // A date typed in part is invalid here; only the wholly untouched mask counts as empty.
        QTest::newRow("day and month only") << QByteArray("12.03.    ") << today << BirthDateCheck::Invalid;
        QTest::newRow("day only") << QByteArray("12.  .    ") << today << BirthDateCheck::Invalid;
        // 2026 less 100 gives 15.03.1926, and the limit itself is still allowed; the day before it
        // is the first one refused.
        QTest::newRow("exactly 100 years back") << QByteArray("15.03.1926") << today << BirthDateCheck::Valid;
        QTest::newRow("a day more") << QByteArray("14.03.1926") << today << BirthDateCheck::OverHundredYears;
        QTest::newRow("101 years back")
            << QByteArray("15.03.1925") << today << BirthDateCheck::OverHundredYears;
        // Only the lower limit is tested, so a date after today comes back as valid.
        QTest::newRow("future") << QByteArray("01.01.2090") << today << BirthDateCheck::Valid;
        // On 29 February 2000 the limit is 28 February 1900: 1900 was no leap year.
        QTest::newRow("limit of a 29 February")
            << QByteArray("28.02.1900") << QDate(2000, 2, 29) << BirthDateCheck::Valid;
        QTest::newRow("a day before that limit")
            << QByteArray("27.02.1900") << QDate(2000, 2, 29) << BirthDateCheck::OverHundredYears;
    }
    void birthDate() {
        QFETCH(QByteArray, text);
        QFETCH(QDate, today);
        QFETCH(BirthDateCheck, check);
        QCOMPARE(CheckBirthDate(text.toStdString(), today), check);
    }

    void birthDateMessages() {
        QCOMPARE(BirthDateMessage(BirthDateCheck::Invalid), QStringLiteral("Ошибка в дате рождения!!!"));
        QCOMPARE(BirthDateMessage(BirthDateCheck::OverHundredYears),
                 QStringLiteral(
                     "Дата рождения не может быть меньше текущей даты за вычетом 100 лет, измените ее."));
        // An empty text stands for nothing to report, so the two results without a message need no
        // further distinction.
        QVERIFY(BirthDateMessage(BirthDateCheck::Valid).isEmpty());
        QVERIFY(BirthDateMessage(BirthDateCheck::Empty).isEmpty());
    }

    // What the declaration holds, the page asked about, and whether it counts as filled.
    void pageFilled_data() {
        // Names an entry of the changes map in pageFilled and has to match its key exactly.
        QTest::addColumn<QString>("holds");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("filled");
        // Runs from one below the first page to one past the last, so numbers outside the range
        // are also shown to give false and not a failed access.
        for (int page = -1; page <= kPageCount; ++page)
            QTest::addRow("new declaration, page %d", page) << "nothing" << page << false;
        QTest::newRow("main income") << "main income" << int(kIncomePage) << true;
        // The first amount alone decides; neither another amount nor an added income row fills the
        // page.
        QTest::newRow("another income only") << "income 2" << int(kIncomePage) << false;
        QTest::newRow("other-income row only") << "other income" << int(kIncomePage) << false;
        QTest::newRow("real estate entry") << "real estate" << int(kRealEstatePage) << true;
        QTest::newRow("real estate, vehicles page") << "real estate" << int(kVehiclesPage) << false;
        QTest::newRow("vehicle entry") << "vehicle" << int(kVehiclesPage) << true;
        QTest::newRow("accounts, first cell") << "3 cell 1" << int(kAccountsPage) << true;
        // A table page is judged by column 1, so an account number without a bank does not count.
        QTest::newRow("accounts, second column only") << "3 cell 2" << int(kAccountsPage) << false;
        // The table pages follow each other from kAccountsPage on: section 4.2 is two further and
        // 5.2 four further. Moving a page means changing these offsets.
        QTest::newRow("securities, first cell") << "4.2 cell 1" << int(kAccountsPage) + 2 << true;
        QTest::newRow("securities, accounts page") << "4.2 cell 1" << int(kAccountsPage) << false;
        QTest::newRow("obligations, first cell") << "5.2 cell 1" << int(kAccountsPage) + 4 << true;
        QTest::newRow("two names") << "two names" << int(kTitlePage) << false;
        QTest::newRow("three names") << "three names" << int(kTitlePage) << true;
        // The title page asks for the declarant's own three names; the relative's are separate
        // fields and do not replace them.
        QTest::newRow("relative's names") << "relative's names" << int(kTitlePage) << false;
        QTest::newRow("three names, page 9") << "three names" << int(kPageCount) << false;
    }
    void pageFilled() {
        QFETCH(QString, holds);
        QFETCH(int, page);
        QFETCH(bool, filled);
        // The test data carries only a name, and this map turns it into the change to make. Each
        // change touches one part of the declaration, so a page that answers true can owe it to
        // that part alone.
        const std::map<QString, std::function<void(Declaration&)>> changes = {
            {"nothing", [](Declaration&) {}},
            {"main income", [](Declaration& d) { d.income.amounts[0] = "1000"; }},
            {"income 2", [](Declaration& d) { d.income.amounts[1] = "1000"; }},
            {"other income", [](Declaration& d) { d.income.AddStoredRow("k", "1"); }},
            {"real estate",
             [](Declaration& d) {
                 d.realEstate.AddStoredEntry(2, {lit("Квартира"), "own", "addr", "50"});
             }},
            {"vehicle",
             [](Declaration& d) {
                 d.vehicles.AddStoredEntry(0, {"VAZ 2107", "own", "reg", ""});
             }},
            {"3 cell 1", [](Declaration& d) { d.table(TableSection::S3).SetCell(1, 1, "bank"); }},
            {"3 cell 2", [](Declaration& d) { d.table(TableSection::S3).SetCell(2, 1, "4081"); }},
            {"4.2 cell 1", [](Declaration& d) { d.table(TableSection::S42).SetCell(1, 1, "bond"); }},
            {"5.2 cell 1", [](Declaration& d) { d.table(TableSection::S52).SetCell(1, 1, "loan"); }},
            {"two names",
             [](Declaration& d) {
                 d.person.surname = lit("Петров");
                 d.person.firstName = lit("Иван");
             }},
            {"three names",
             [](Declaration& d) {
                 d.person.surname = lit("Петров");
                 d.person.firstName = lit("Иван");
                 d.person.patronymic = lit("Сергеевич");
             }},
            {"relative's names",
             [](Declaration& d) {
                 d.person.relSurname = lit("Петрова");
                 d.person.relFirstName = lit("Мария");
                 d.person.relPatronymic = lit("Ивановна");
             }},
        };
        // Made anew for each data row, so nothing entered for one case fills a page in the next.
        Declaration d;
        // at() throws on a name missing from the map, so a mistyped data row cannot pass as an
        // unchanged declaration.
        changes.at(holds)(d);
        QCOMPARE(PageFilled(d, page), filled);
    }
};

QTEST_GUILESS_MAIN(TestTitlePageRules)
#include "TestTitlePageRules.moc"
