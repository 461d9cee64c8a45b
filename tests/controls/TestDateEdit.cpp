// The date field driven by typing and Tab: the short forms rewritten as dd.mm.yyyy, the
// message for a text that is no date with the focus kept, the date kept for an empty field.

#include "controls/DateEdit.h"
#include "tests/controls/EntryWindow.h"

#include <QTest>

namespace {

// Drives a real date field in a shown window and checks its text, its date, the recorded messages
// and the focus. typedForms runs once for each row of its table and splits on whether the expected
// date is valid: an accepted text is rewritten and the focus moves on, a refused one brings up the
// message built here and keeps the previous date. The remaining tests cover correcting a refused
// text, emptying the field and setting the date from code.
QString dateMessage(const QString& typed) {
    return QStringLiteral("Неверная дата: ") + typed +
           QStringLiteral("\r\nВводите дату в следующих форматах: дд.мм.гг, дд.мм.гг, ддммгггг, ддммгг, "
                          "дд/мм/гг, дд/мм/гггг");
}

// Differs from every date in the table, so a date that was kept can be told from one that was
// newly read.
const QDate kEarlier(2001, 2, 3);

} // namespace

class TestDateEdit : public QObject {
    Q_OBJECT

private slots:
    void typedForms_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date"); // null: refused
        // The row "5.3" gives no year and is expected to take the current one, so its date cannot
        // be a constant.
        const int year = QDate::currentDate().year();
        QTest::newRow("ddmmyy") << "050310" << QDate(2010, 3, 5);
        // Two-digit years fall in different centuries: 10 is read as 2010, but 31 as 1931.
        QTest::newRow("ddmmyy of the last century") << "050331" << QDate(1931, 3, 5);
        QTest::newRow("ddmmyyyy") << "05032010" << QDate(2010, 3, 5);
        QTest::newRow("dd/mm/yyyy") << "05/03/2010" << QDate(2010, 3, 5);
        QTest::newRow("dd,mm,yy") << "05,03,10" << QDate(2010, 3, 5);
        QTest::newRow("dd.mm.yyyy") << "05.03.2010" << QDate(2010, 3, 5);
        QTest::newRow("d.m, this year") << "5.3" << QDate(year, 3, 5);
        // Single digits are accepted in "5.3" but refused once a year follows, here and in
        // "1.1.10".
        QTest::newRow("d/m/yyyy") << "5/3/2010" << QDate();
        QTest::newRow("1.1.10") << "1.1.10" << QDate();
        QTest::newRow("31.02.2010") << "31.02.2010" << QDate();
        QTest::newRow("12345") << "12345" << QDate();
        QTest::newRow("letters stay as typed") << "abc" << QDate();
    }
    void typedForms() {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        EntryWindow<TDateEdit> w;
        QVERIFY(w.active());
        w.field->SetDate(kEarlier);
        // Empties the text only. The date set just before stays, which the refused rows rely on at
        // the end.
        w.field->clear();
        QStringList seen;
        // Records the text at the moment the signal comes. The comparison below shows that it
        // comes exactly once and before the text is rewritten: for "050310" it still sees
        // "050310", not "05.03.2010".
        connect(w.field, &TLayoutEdit::exited, w.field, [&] { seen << w.field->text(); });
        w.typeAndLeave(typed);
        QCOMPARE(seen, QStringList{typed});
        if (date.isValid()) {
            QCOMPARE(w.field->date(), date);
            QCOMPARE(w.field->text(), date.toString(QStringLiteral("dd.MM.yyyy")));
            QVERIFY(w.dialogs.shown.empty());
            QVERIFY(w.next->hasFocus());
            return;
        }
        QCOMPARE(w.dialogs.texts(), QStringList{dateMessage(typed)});
        QCOMPARE(w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QCOMPARE(w.dialogs.shown.front().icon, MessageIcon::Warning);
        // Polls, because the focus may come back only after further events have been handled.
        QTRY_VERIFY(w.field->hasFocus());
        QCOMPARE(w.field->text(), typed);
        // The refused text is left selected, so the next key typed replaces it.
        QCOMPARE(w.field->selectedText(), typed);
        QCOMPARE(w.field->date(), kEarlier);
    }

    // After the message the user puts the date right and leaves.
    void correctedAfterTheMessage() {
        EntryWindow<TDateEdit> w;
        QVERIFY(w.active());
        w.typeAndLeave(QStringLiteral("31.02.2010"));
        QTRY_VERIFY(w.field->hasFocus());
        TypeText(w.field, QStringLiteral("280210")); // replaces the selected text
        QTest::keyClick(w.field, Qt::Key_Tab);
        QCOMPARE(w.field->text(), QStringLiteral("28.02.2010"));
        QCOMPARE(w.field->date(), QDate(2010, 2, 28));
        // The one message is from the first attempt; leaving with the corrected date adds none.
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QTRY_VERIFY(w.next->hasFocus());
    }

    void emptiedKeepsTheDate() {
        EntryWindow<TDateEdit> w;
        QVERIFY(w.active());
        w.field->SetDate(kEarlier);
        QTest::mouseClick(w.field, Qt::LeftButton);
        w.field->selectAll();
        QTest::keyClick(w.field, Qt::Key_Backspace);
        QTest::keyClick(w.field, Qt::Key_Tab);
        QVERIFY(w.dialogs.shown.empty());
        QVERIFY(w.next->hasFocus());
        QCOMPARE(w.field->text(), QString());
        // The empty text and the kept date stand side by side: leaving an emptied field neither
        // clears the date nor writes it back into the text.
        QCOMPARE(w.field->date(), kEarlier);
        QCOMPARE(w.field->palette().color(QPalette::Base), w.field->ColorEmpty());
    }

    void setDate() {
        TDateEdit edit;
        QVERIFY(!edit.date().isValid());
        edit.SetDate(QDate(2010, 3, 5));
        QCOMPARE(edit.text(), QStringLiteral("05.03.2010"));
        QCOMPARE(edit.date(), QDate(2010, 3, 5));
        QVERIFY(edit.isModified());
        QCOMPARE(edit.palette().color(QPalette::Base), edit.ColorFilled());
        // A year below 1000 is padded to four digits.
        edit.SetDate(QDate(987, 12, 1));
        QCOMPARE(edit.text(), QStringLiteral("01.12.0987"));
        // Resets the flag left by the earlier calls, so the check below proves that setting a null
        // date marks the field as modified by itself.
        edit.setModified(false);
        edit.SetDate(QDate());
        QCOMPARE(edit.text(), QString());
        QVERIFY(!edit.date().isValid());
        QVERIFY(edit.isModified());
        QCOMPARE(edit.palette().color(QPalette::Base), edit.ColorEmpty());
    }
};

QTEST_MAIN(TestDateEdit)
#include "TestDateEdit.moc"
