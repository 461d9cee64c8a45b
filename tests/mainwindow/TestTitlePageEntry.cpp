// The title page under the user's mouse and keyboard: each of its three choices on its own
// (a click on the selected button changes nothing, and no choice clears another), every
// choice reached by Tab and moved by the arrow keys, a birth date that refuses to be left by a
// click on a tab, the tab captions as drawn, and text pasted into the fields with key filters.

#include "tests/mainwindow/WindowFixture.h"

#include "model/SectionText.h"
#include "storage/SaveFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const char* const kChoiceButtons[] = {"RadioButton1",  "RadioButton2",  "RadioButton3",  "RadioButton4",
                                      "RadioButton5",  "RadioButton6",  "RadioButton7",  "RadioButton8",
                                      "RadioButton9",  "RadioButton10", "RadioButton11", "RadioButton12"};

// What the title page's choices say together: the checked buttons by name.
QStringList checkedChoices(const Window& w) {
    QStringList checked;
    for (const char* name : kChoiceButtons) {
        if (w.get<QRadioButton>(name)->isChecked())
            checked << QString::fromLatin1(name);
    }
    return checked;
}

void clickButton(const Window& w, const char* name) {
    auto* b = w.get<QRadioButton>(name);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(7, b->height() / 2));
}

QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

} // namespace

class TestTitlePageEntry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_dir = std::make_unique<TestDirectory>();
        QVERIFY(m_dir->isValid());
    }
    void cleanupTestCase() { m_dir.reset(); }
    void cleanup() {
        for (const QString& f : m_dir->entries())
            QFile::remove(m_dir->path(f));
        QGuiApplication::clipboard()->clear();
    }

    // Every button of the page clicked once to select it and once more: the second click
    // changes nothing, neither in the window nor in the declaration, and no group's click
    // touches another group.
    void secondClickOnASelectedButtonChangesNothing() {
        Window w;
        QVERIFY(w.show());
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        typeInto(w.edit("_i"), QStringLiteral("иван"));
        typeInto(w.edit("_o"), QStringLiteral("сергеевич"));
        clickButton(w, "RadioButton2");
        QVERIFY(w.get("Panel2")->isVisible());
        typeInto(w.edit("_f2"), QStringLiteral("петрова"));
        typeInto(w.edit("_i2"), QStringLiteral("анна"));

        // In the order that leaves each group's last choice on its other button.
        const char* const order[] = {"RadioButton1",  "RadioButton2", "RadioButton4",  "RadioButton3",
                                     "RadioButton5",  "RadioButton6", "RadioButton8",  "RadioButton9",
                                     "RadioButton10", "RadioButton11", "RadioButton12", "RadioButton7",
                                     "RadioButton4",  "RadioButton2"};
        for (const char* name : order) {
            clickButton(w, name);
            QVERIFY2(w.get<QRadioButton>(name)->isChecked(), name);
            const QStringList checked = checkedChoices(w);
            QCOMPARE(checked.size(), 3);
            const PersonData before = w.d().person;
            const int variant = w.d().FormVariant();
            const std::string block = BuildPersonBlock(w.d());
            const bool panelShown = w.get("Panel2")->isVisible();
            const bool addresseeShown = w.get("LabeledEdit1")->isVisible();

            clickButton(w, name);
            QVERIFY2(w.get<QRadioButton>(name)->isChecked(), name);
            QCOMPARE(checkedChoices(w), checked);
            QCOMPARE(w.d().FormVariant(), variant);
            QCOMPARE(BuildPersonBlock(w.d()), block);
            QCOMPARE(w.d().person.aboutRelative, before.aboutRelative);
            QCOMPARE(w.d().person.holder, before.holder);
            QCOMPARE(w.d().person.postType, before.postType);
            QCOMPARE(w.get("Panel2")->isVisible(), panelShown);
            QCOMPARE(w.get("LabeledEdit1")->isVisible(), addresseeShown);
        }
        // The relative's declaration of a holder of a civil servant's post, the relative's
        // name in the person block and in what is saved.
        QVERIFY(w.d().person.aboutRelative);
        QVERIFY(w.d().person.holder);
        QCOMPARE(w.d().person.postType, PostType::FederalCivilServant);
        QVERIFY(text(BuildPersonBlock(w.d())).contains(QStringLiteral("Петрова")));
        QVERIFY(m_dir->write(QStringLiteral("saved.dkl"), SaveFileBytes(w.d())));
        Declaration saved;
        QVERIFY(LoadDeclaration(saved, QStringLiteral("saved.dkl")));
        QCOMPARE(saved.FormVariant(), w.d().FormVariant());
        QCOMPARE(BuildPersonBlock(saved), BuildPersonBlock(w.d()));
        QVERIFY(w.dialogs.shown.empty());
    }

    // The page by keyboard alone: Tab reaches every choice at its selected button, in the
    // designed order, and the arrow keys move the choice within its group.
    void tabReachesEveryChoice() {
        Window w;
        QVERIFY(w.show());
        QTRY_COMPARE(focusName(), QStringLiteral("_f"));
        const auto tabTo = [](const QStringList& names, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QStringList reached;
            for (qsizetype i = 0; i < names.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                QApplication::processEvents();
                reached << focusName();
            }
            return reached;
        };
        const auto arrow = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
        };

        QStringList expected{"_i",           "_o",        "dr",           "WorkPlace",   "ComboBox3",
                             "Address",      "RadioButton1", "ComboBox2", "RadioButton3", "RadioButton7",
                             "LabeledEdit1"};
        QCOMPARE(tabTo(expected), expected);

        // Back to the first choice, and the relative chosen with the arrow key.
        expected = QStringList{"RadioButton7", "RadioButton3", "ComboBox2", "RadioButton1"};
        QCOMPARE(tabTo(expected, Qt::ShiftModifier), expected);
        arrow(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("RadioButton2"));
        QVERIFY(w.get<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(w.d().person.aboutRelative);
        QVERIFY(w.get("Panel2")->isVisible());

        // Through the relative's fields (once the first choice has had the focus) to the next
        // two choices.
        expected = QStringList{"ComboBox2", "_f2", "_i2", "_o2", "dr2", "WorkPlace2", "RadioButton3"};
        QCOMPARE(tabTo(expected), expected);
        arrow(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("RadioButton4"));
        QVERIFY(w.d().person.holder);
        QCOMPARE(tabTo({"RadioButton7"}), QStringList{"RadioButton7"});
        arrow(Qt::Key_Up);
        arrow(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("RadioButton5"));
        QCOMPARE(w.d().person.postType, PostType::Government);
        QVERIFY(w.get("LabeledEdit1")->isHidden());
        for (int i = 0; i < 7; ++i)
            arrow(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("RadioButton12"));
        QCOMPARE(w.d().person.postType, PostType::BankOfRussia);
        QVERIFY(w.get("LabeledEdit1")->isVisible());
        QCOMPARE(checkedChoices(w), (QStringList{"RadioButton2", "RadioButton4", "RadioButton12"}));
        QCOMPARE(tabTo({"LabeledEdit1"}), QStringList{"LabeledEdit1"});
        expected = QStringList{"RadioButton12", "RadioButton4", "WorkPlace2"};
        QCOMPARE(tabTo(expected, Qt::ShiftModifier), expected);
        QVERIFY(w.dialogs.shown.empty());
    }

    // An arrow past the end of a choice, or a key a control leaves alone, goes nowhere: the
    // page stays, the focus and the choices too (it used to reach the tabs and turn the page).
    void keysLeftAloneDoNotTurnThePage_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("Down past the holder") << "RadioButton4" << int(Qt::Key_Down);
        QTest::newRow("Right past the holder") << "RadioButton4" << int(Qt::Key_Right);
        QTest::newRow("Up before the candidate") << "RadioButton3" << int(Qt::Key_Up);
        QTest::newRow("Down past the Bank of Russia") << "RadioButton12" << int(Qt::Key_Down);
        QTest::newRow("Up before the government") << "RadioButton5" << int(Qt::Key_Up);
        QTest::newRow("Down past the relative") << "RadioButton2" << int(Qt::Key_Down);
        QTest::newRow("Home on a choice") << "RadioButton7" << int(Qt::Key_Home);
        QTest::newRow("End on a choice") << "RadioButton7" << int(Qt::Key_End);
    }
    void keysLeftAloneDoNotTurnThePage() {
        QFETCH(QString, button);
        QFETCH(int, key);
        Window w;
        QVERIFY(w.show());
        const QByteArray name = button.toLatin1();
        clickButton(w, name.constData());
        const QStringList before = checkedChoices(w);
        const int page = w.tabs()->activePageIndex();
        QTRY_COMPARE(focusName(), button);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QApplication::processEvents();
        QCOMPARE(w.tabs()->activePageIndex(), page);
        QCOMPARE(focusName(), button);
        QCOMPARE(checkedChoices(w), before);
    }

    // The page keys turn the pages from a field of the page, forward and back, the last page
    // wrapping round to the first. Ctrl+Shift+Tab comes from an X keyboard as Tab with Ctrl
    // and Shift (the Shift not folded into a Backtab), and from others as Backtab.
    void pageKeysTurnThePages_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("page");
        const int ctrl = int(Qt::ControlModifier);
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 0;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << ctrl << 0;
        QTest::newRow("Ctrl+Shift+Tab as X gives it") << int(Qt::Key_Tab) << ctrlShift << 7;
        QTest::newRow("Ctrl+Shift+Backtab") << int(Qt::Key_Backtab) << ctrlShift << 7;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << 7;
    }
    void pageKeysTurnThePages() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, page);
        Window w;
        QVERIFY(w.show());
        QLineEdit* surname = w.edit("_f");
        surname->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(surname->hasFocus());
        QCOMPARE(w.tabs()->activePageIndex(), 8);
        QTest::keyClick(surname, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.tabs()->activePageIndex(), page);
        QVERIFY(w.dialogs.shown.empty());
    }

    // Leaving a wrong birth date by a click on a tab is refused as leaving it by Tab is: the
    // message, the page kept, the focus back in the field, and nothing saved.
    void wrongBirthDateKeepsThePageOnATabClick() {
        Window w;
        QVERIFY(w.show());
        for (const auto& [name, value] :
             {std::pair{"_f", "петров"}, std::pair{"_i", "иван"}, std::pair{"_o", "сергеевич"}})
            typeInto(w.edit(name), QString::fromUtf8(value));
        QLineEdit* dr = w.edit("dr");
        QTest::mouseClick(dr, Qt::LeftButton, Qt::NoModifier, QPoint(dr->width() - 4, dr->height() / 2));
        QTRY_COMPARE(dr->cursorPosition(), 0); // an empty date is typed from its first place
        QTest::keyClicks(dr, QStringLiteral("31022000"));
        QCOMPARE(dr->displayText(), QStringLiteral("31.02.2000"));
        w.clickTab(0);
        QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral("Ошибка в дате рождения!!!")});
        QCOMPARE(w.tabs()->activePageIndex(), 8);
        QTRY_VERIFY(dr->hasFocus());
        QCOMPARE(dr->selectedText(), QStringLiteral("31.02.2000"));
        QVERIFY(m_dir->entries().filter(QStringLiteral(".dkl")).isEmpty());
        QCOMPARE(w.tabs()->tabWeight(8), 400);

        // The tabs' keys from inside the page are refused the same way.
        QTest::keyClick(dr, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.tabs()->activePageIndex(), 8);
        QTRY_VERIFY(dr->hasFocus());
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        QVERIFY(m_dir->entries().filter(QStringLiteral(".dkl")).isEmpty());

        // Put right, the date lets the page go, and the save holds it.
        QTest::keyClicks(dr, QStringLiteral("28022000"));
        w.clickTab(0);
        QCOMPARE(w.tabs()->activePageIndex(), 0);
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        const QStringList saved = m_dir->entries().filter(QStringLiteral(".dkl"));
        QCOMPARE(saved.size(), 1);
        Declaration fromFile;
        QVERIFY(LoadDeclaration(fromFile, saved.front()));
        QCOMPARE(text(fromFile.person.birthDate), QStringLiteral("28.02.2000"));
    }

    // Each caption starts 20 pixels in from its tab's left edge, over a grey line two pixels
    // above the tab's lower edge.
    void tabCaptionsFromTheLeftOverTheGreyLine() {
        Window w;
        QVERIFY(w.show());
        const QImage shot = w.tabs()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QColor line(212, 208, 200);
        for (int i = 0; i < w.tabs()->count(); ++i) {
            const QRect r = w.tabs()->tabRect(i).adjusted(0, i == w.tabs()->activePageIndex() ? 0 : 2, 0, 0);
            const int lineY = r.top() + r.height() - 2;
            QCOMPARE(shot.pixelColor(QPoint(r.center().x(), lineY) * ratio), line);
            // The first dark pixel of the caption's rows.
            int first = -1;
            for (int x = r.left() + 2; x < r.right() && first < 0; ++x) {
                for (int y = r.top() + 3; y < lineY - 1; ++y) {
                    if (shot.pixelColor(QPoint(x, y) * ratio).lightness() < 100) {
                        first = x;
                        break;
                    }
                }
            }
            QVERIFY2(first >= r.left() + 20 && first <= r.left() + 23,
                     qPrintable(QStringLiteral("tab %1: caption from %2, tab from %3").arg(i).arg(first).arg(r.left())));
        }
    }

    // On a screen with too little room the window takes what there is and scrolls the form,
    // which keeps its designed layout; with room enough it keeps its designed size.
    void windowFitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << false << false;
        QTest::newRow("1600x1000 at 150%") << QRect(0, 0, 1066, 640) << false << true;
        QTest::newRow("1366x768 at 125%") << QRect(0, 0, 1093, 590) << false << true;
        QTest::newRow("narrow and low") << QRect(100, 50, 800, 500) << true << true;
    }
    void windowFitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(bool, across);
        QFETCH(bool, down);
        Window w;
        const QSize frame(8, 30);
        w.form->FitInto(available, frame);
        QVERIFY(w.show());
        const QRect outer(w.form->pos(), w.form->size() + frame);
        QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(outer.x())
                                                            .arg(outer.y())
                                                            .arg(outer.width())
                                                            .arg(outer.height())));
        QScrollArea* scroll = w.form->scrollArea();
        QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), down);
        if (!across && !down)
            QCOMPARE(w.form->size(), QSize(954, 672));
        // The form itself as designed.
        QCOMPARE(w.form->formArea()->size(), QSize(954, 672));
        QCOMPARE(w.edit("_f")->geometry(), QRect(146, 21, 175, 21));
        QCOMPARE(w.tabs()->geometry(), QRect(16, 73, 921, 592));
        // A field tabbed to below the visible part is scrolled into sight.
        QLineEdit* office = w.edit("LabeledEdit1");
        office->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(office->hasFocus());
        const QRect seen(office->mapTo(scroll->viewport(), QPoint(0, 0)), office->size());
        QVERIFY(seen.top() >= 0 && seen.bottom() < scroll->viewport()->height());
        QVERIFY(seen.left() < scroll->viewport()->width());
    }

    // Pasted text passes the name key filter character by character, as if typed.
    void pastedNamesPassTheKeyFilter_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and spaces dropped") << "_f"
                                                   << "Петров 2 " << "Петров";
        QTest::newRow("Latin keys as Russian letters") << "_i"
                                                       << "ivan" << "Шмфт";
        QTest::newRow("double surname") << "_f2"
                                        << "петров-водкин" << "Петров-Водкин";
        QTest::newRow("ё and punctuation dropped") << "_o"
                                                   << "Алёна!?" << "Ална";
    }
    void pastedNamesPassTheKeyFilter() {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        Window w;
        QVERIFY(w.show());
        clickButton(w, "RadioButton2");
        QLineEdit* edit = w.edit(qPrintable(field));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown);
        // Shift+Insert, over a selection that it replaces.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), shown);
    }

private:
    std::unique_ptr<TestDirectory> m_dir;
};

QTEST_MAIN(TestTitlePageEntry)
#include "TestTitlePageEntry.moc"
