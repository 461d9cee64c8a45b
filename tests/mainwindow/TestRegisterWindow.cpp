// The register window of the office mode under the user's clicks and keys: the button only
// where the office key is, the list sorted and searched, an entry opened into the form as a
// reading fills it, a batch of files received off the window's thread, the table for the
// official site in its three formats; and the offer of the scan window's readings to add what
// they read to the register.

#include "tests/cli/CliRunner.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/register/OfficeDeclarations.h"

#include "app/desktop/Startup.h"
#include "model/DeclarationJson.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "register/Register.h"
#include "storage/FolderLock.h"
#include "storage/SaveFile.h"
#include "ui/ModalForm.h"
#include "ui/ReceiveFiles.h"
#include "ui/RegisterListModel.h"
#include "ui/RegisterWindow.h"
#include "ui/ScanFiles.h"

#include <QCryptographicHash>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Drives the office mode as a clerk would: each case builds a main window in a directory of its
// own, clicks and types into it, then checks what the dialogs said, what the list shows and what
// the register on disk holds. Answers to questions and file choosers are queued before the click
// that asks for them, since the asking happens inside that click. Expected values come by another
// way than the window where possible: the command line program, the register opened directly, or
// an outside reader of the exported table. The sample's texts, barcodes, save file and print are
// made once before the first case and shared by those that follow.
const QString kPrivateKey = QStringLiteral(DEKLARIS_TEST_DATA "/private.key");

// A file that cannot be opened and an empty one both come back as an empty array.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the whole array was taken; a short or failed write gives another count than its
// size. The file is closed on return, so the program under test can read it at once. An existing
// file is overwritten.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Comparing parsed documents leaves out spacing and the order of keys. Text that is no JSON gives
// a null document, and two of those are equal, so a caller checks the expected side for null
// first.
QJsonDocument json(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes);
}

// Searches the whole tree below the widget by object name, not by caption; nullptr when there is
// none.
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The register of the office's directory, as deklaris-cli finds it there.
std::unique_ptr<DeclarationRegister> officeRegister(bool create = true) {
    // With create false a missing register stays missing, which the cases rely on when they check
    // that looking makes no file.
    QString error;
    auto reg = DeclarationRegister::open(*ParseRegisterLocation({}, &error), &error, create);
    // Without create, no register is an ordinary answer and is not worth a warning; with it,
    // nullptr means that opening failed.
    if (!reg && create)
        qWarning("%s", qPrintable(error));
    return reg;
}

// Reads the register from outside the window, so a case sees what was stored and not what the list
// claims. Nothing is created: a register that is absent, or cannot be read, comes back as no
// entries. The section texts are asked for only where a case compares them.
std::vector<RegisterEntry> entriesOf(bool withTexts = false) {
    const auto reg = officeRegister(false);
    if (!reg)
        return {};
    QString error;
    return reg->entries(withTexts, &error).value_or(std::vector<RegisterEntry>());
}

} // namespace

// The program as it starts at a personnel office: in a directory of its own that holds the
// private key, and whose register holds the declarations given.
struct Office {
    // Declared before the window, so it is made first and destroyed after it: the window does not
    // outlive its directory.
    TestDirectory dir;
    Window w;
    // Held by "another Декларис" for a session that only looks into the folder.
    std::unique_ptr<FolderLock> otherProgram;

    // Prepares the folder as the program is to find it, then starts the program. By default the
    // key is there, the register does not exist and no other program holds the folder.
    explicit Office(const std::vector<office::OfficeDeclaration>& received = {}, bool withKey = true,
                    bool lookOnly = false) {
        // The lock is taken before the program starts, so that its session finds the folder
        // already held and settles for reading. It stays held until the Office is destroyed.
        if (lookOnly) {
            otherProgram = std::make_unique<FolderLock>();
            if (otherProgram->tryLock() != FolderLock::Outcome::Locked)
                qWarning("the folder could not be locked");
        }
        if (withKey)
            QFile::copy(kPrivateKey, dir.path(QStringLiteral("private.key")));
        // Opening the register here would create it, so it is left alone when there is nothing to
        // receive: several cases check that register.sqlite does not appear by itself.
        if (!received.empty()) {
            const auto reg = officeRegister();
            QString error;
            for (const office::OfficeDeclaration& o : received) {
                if (!reg || !reg->receive(o.texts(), {}, &error))
                    qWarning("not received: %s", qPrintable(error));
            }
        }
        // Last, because the startup must meet the lock, the key and the entries already in place;
        // the key, for one, decides whether the register button is shown.
        FormCreate(*w.form);
    }
    // Looked up anew on each call and nullptr once the window is gone, which is how the cases wait
    // for it to close.
    RegisterWindow* registerWindow() const { return w.form->findChild<RegisterWindow*>(); }
    ReceiveProgressDialog* progress() const { return w.form->findChild<ReceiveProgressDialog*>(); }
    // The job is a child of the form for as long as the batch runs, so its absence is the sign
    // that the batch has ended.
    bool receiving() const { return !w.form->findChildren<ReceiveFilesJob*>().isEmpty(); }
    // The declaration as the form holds it now, in one comparable piece: equal bytes before and
    // after mean that nothing was changed.
    QByteArray state() const { return DeclarationToJson(w.d()); }

    // "Реестр" clicked; the window once it is active, nullptr when it did not open.
    RegisterWindow* openRegister() const {
        // A hidden button counts as not opened: a mouse event sent to it would prove nothing about
        // what the user can reach.
        QPushButton* b = w.get<QPushButton>("RegisterButton");
        if (!b || !b->isVisible())
            return nullptr;
        // The click returns while the window is open, so the window must be shown without a loop
        // of its own; with one, the test would stand here until somebody closed it.
        QTest::mouseClick(b, Qt::LeftButton);
        RegisterWindow* window = registerWindow();
        // Activation arrives through the event loop some time after the click, hence the wait; a
        // window that never becomes active gives nullptr after the timeout.
        return window && QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })
                   ? window
                   : nullptr;
    }
    // The save file of an entry as deklaris-cli writes it, shown as deklaris-cli shows it.
    QByteArray shownEntry(qint64 id) const {
        // Goes out by "register get" and back in by "show", so the expected form contents do not
        // pass through the window under test. A failure of either run gives an empty array.
        const QString out = dir.path(QStringLiteral("entry.out"));
        if (runCli({QStringLiteral("register"), QStringLiteral("get"), QString::number(id),
                    QStringLiteral("-o"), out},
                   dir.dir().path())
                .status != 0)
            return {};
        const CliRun show = runCli({QStringLiteral("show"), out}, dir.dir().path());
        // Removed whatever "show" answered, so the office's directory is left without the helper
        // file.
        QFile::remove(out);
        return show.status == 0 ? show.out : QByteArray();
    }
};

QTableView* listOf(RegisterWindow* window) {
    return window->findChild<QTableView*>(QStringLiteral("EntryList"));
}

// The lines of the list as shown, top to bottom: the text of one column.
QStringList column(RegisterWindow* window, int c) {
    QStringList out;
    // The list's own model already has the sorting and the search applied: its row count falls
    // when a search is typed. Row numbers found here can therefore be used for clicks.
    const QAbstractItemModel* m = listOf(window)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// The line of the entry in the list, -1 when it is not shown.
int lineOf(RegisterWindow* window, qint64 id) {
    // Whole cells are compared, so entry 1 is not mistaken for entry 12.
    return int(column(window, RegisterListModel::IdColumn).indexOf(QString::number(id)));
}

// In coordinates of the viewport, so the mouse events must be sent to the list's viewport and not
// to the list itself.
QPoint cellCentre(QTableView* list, int line, int c = RegisterListModel::NameColumn) {
    return list->visualRect(list->model()->index(line, c)).center();
}

void clickHeader(QTableView* list, int c) {
    // The header is a scroll area too and takes its clicks on the viewport. The point is the
    // middle of the section, away from the edges where a press would start resizing: a section at
    // 120 that is 80 wide is clicked at 160.
    QHeaderView* h = list->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

// Qt Test calls the private slots in order, initTestCase first, and feeds a case one row at a time
// from the slot of the same name ending in _data. The members are filled in initTestCase and only
// read afterwards, while each case or row makes a new Office, so no case depends on the register
// left by another.
class TestRegisterWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    std::vector<office::OfficeDeclaration> m_office; // eight declarations of four families
    Declaration m_sample;
    std::array<std::string, kSectionCount> m_texts; // the sample's section texts
    std::array<QString, kSectionCount> m_contents;  // one barcode content per section
    QString m_sampleDkl, m_pdf;                     // the sample saved and printed
    bool m_developmentKey = false;                  // the built-in public key pairs with the test key

    // Opens the scan window with a click on "Считать штрих-код"; nullptr when it did not open.
    static TPDF417ScanForm* openScanWindow(const Office& o) {
        // The button is visible only with the office key, so the Office given must have been built
        // with one.
        QTest::mouseClick(o.w.get<QPushButton>("Button1"), Qt::LeftButton);
        TPDF417ScanForm* form = o.w.form->findChild<TPDF417ScanForm*>();
        const bool ready =
            form && QTest::qWaitFor([form] {
                // The form being there is not enough: the wait lasts until the input line has the
                // focus, the state in which a scanner's keystrokes would land in it.
                return QApplication::focusWidget() == form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            });
        return ready ? form : nullptr;
    }

    // The eight barcodes as a keyboard-emulating scanner types them, each ended by Enter; then
    // "Заполнить полученными данными".
    void scanAll(const Office& o) {
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        QLineEdit* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // One content per section, in the order of the sections. The Enter after each tells the
        // window where one barcode ends and the next begins.
        for (const QString& content : m_contents) {
            QTest::keyClicks(edit, content);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QTest::mouseClick(button(form, "Button2"), Qt::LeftButton);
        // The window closes itself after filling the form; waiting for it to go makes sure that
        // what follows the filling is not checked too early.
        QTRY_VERIFY(!o.w.form->findChild<TPDF417ScanForm*>());
    }

private slots:
    // Makes the shared material once. If a check fails here, Qt Test runs none of the cases, so
    // they need not test the material again.
    void initTestCase() {
        QVERIFY(m_files.isValid());
        m_office = office::OfficeDeclarations(8);
        QString error;
        QVERIFY(DeclarationFromJson(readFile(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json")), m_sample,
                                    &error));
        const auto publicKey = packlib::builtInPublicKey(&error);
        QVERIFY2(publicKey, qPrintable(error));
        const auto key = packlib::PrivateKey::fromFile(kPrivateKey, &error);
        QVERIFY2(key, qPrintable(error));
        // Barcodes are packed for the built-in public key and opened with the test's private key.
        // The two belong together only if this holds, so the cases that decode a barcode are
        // skipped, or leave the print out, when it does not.
        m_developmentKey = publicKey->blob() == key->publicKey().blob();
        for (int s = 0; s < kSectionCount; ++s) {
            const auto i = static_cast<size_t>(s);
            // The plain text is kept beside the packed one: later the register must give back
            // exactly these texts for what was read from the barcodes.
            m_texts[i] = BuildSectionText(m_sample, static_cast<Section>(s));
            const auto packed = packlib::pack(m_texts[i], *publicKey, nullptr);
            QVERIFY(packed);
            // Latin-1 turns each byte into one character and loses none, so the content can be
            // typed key by key.
            m_contents[i] = QString::fromLatin1(packed->c_str());
        }
        const QString sampleJson = QStringLiteral(DEKLARIS_TEST_DATA "/sample.json");
        m_sampleDkl = m_files.filePath(QStringLiteral("sample.dkl"));
        m_pdf = m_files.filePath(QStringLiteral("sample.pdf"));
        // The command line program makes the save file and the print, so the window is given files
        // that it did not write itself.
        QCOMPARE(runCli({QStringLiteral("save"), sampleJson, m_sampleDkl}, m_files.path()).status, 0);
        QCOMPARE(
            runCli({QStringLiteral("print"), sampleJson, QStringLiteral("-o"), m_pdf}, m_files.path()).status,
            0);
    }

    // ---------------------------------------------------------------------------------------
    // The button and the window

    void buttonOnlyWithTheOfficeKey_data() {
        QTest::addColumn<bool>("withKey");
        QTest::newRow("private.key there") << true;
        QTest::newRow("no private.key") << false;
    }
    // Without the key the case ends after the visibility checks, as there is no button to measure
    // or click. With it, the layout is checked first and then the window over a register that does
    // not exist.
    void buttonOnlyWithTheOfficeKey() {
        QFETCH(bool, withKey);
        Office o({}, withKey);
        QVERIFY(o.w.show());
        auto* registerButton = o.w.get<QPushButton>("RegisterButton");
        QVERIFY(registerButton);
        QCOMPARE(registerButton->isVisible(), withKey);
        QCOMPARE(o.w.get("Button1")->isVisible(), withKey);
        if (!withKey)
            return;
        QCOMPARE(registerButton->text(), QStringLiteral("Реестр"));
        // Beside the scan buttons, inside the window, over no other control, its caption whole;
        // and the captions of the buttons moved for it whole too.
        QVERIFY(o.w.form->formArea()->rect().contains(registerButton->geometry()));
        for (const char* name :
             {"BitBtn10", "SavePdfButton", "Button1", "ReadFileButton", "RegisterButton"}) {
            QPushButton* b = o.w.get<QPushButton>(name);
            // Eight pixels are kept for the button's frame: a caption 60 wide needs a button of at
            // least 68.
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), name);
            // Only direct children are compared, because their geometries share one coordinate
            // system. Hidden controls cannot be covered, and a child that is a window of its own
            // has its position on the screen, so both are left out.
            for (QWidget* other : o.w.form->formArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != b && other->isVisible() && !other->isWindow())
                    QVERIFY2(!other->geometry().intersects(b->geometry()),
                             qPrintable(QString::fromLatin1(name) + QLatin1Char('/') + other->objectName()));
            }
        }
        // Equal tops: the new button stands in the same row as the scan button.
        QCOMPARE(registerButton->geometry().top(), o.w.get("Button1")->geometry().top());

        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Реестр принятых справок"));
        QVERIFY(window->isModal());
        // Equal limits mean that the user cannot resize the window, so it has to fit the main one
        // as it is, which the next check covers.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->width() <= o.w.form->width() && window->height() <= o.w.form->height());
        // No register yet: an empty list, and no file made by looking.
        QCOMPARE(listOf(window)->model()->rowCount(), 0);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("CountLabel"))->text(),
                 QStringLiteral("Справок в реестре: 0"));
        QVERIFY(!button(window, "OpenButton")->isEnabled());
        QVERIFY(!QFile::exists(o.dir.path(QStringLiteral("register.sqlite"))));
        // The same eight pixels as for the main window's buttons, here for each button of the
        // register window.
        for (auto* b : window->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
        QTest::mouseClick(button(window, "CloseButton"), Qt::LeftButton);
        QTRY_VERIFY(!o.registerWindow());
        QVERIFY(o.w.dialogs.shown.empty());
    }

    // Sorted by name at first, by any column on a click of its header (numbers as numbers),
    // and searched by a part of any name of the declarant or the relative, case and ё aside.
    void listSortsAndSearches() {
        // A copy, because a family is added to it while the shared eight must stay as they are for
        // the other cases. The surname added has a ё and sorts last, which serves both the order
        // and the search below.
        std::vector<office::OfficeDeclaration> received = m_office;
        for (office::OfficeDeclaration& o : office::Family(19)) // Фёдоров
            received.push_back(std::move(o));
        Office o(received);
        QVERIFY(o.w.show());
        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QTableView* list = listOf(window);
        const int all = int(received.size());
        QCOMPARE(list->model()->rowCount(), all);
        QStringList names = column(window, RegisterListModel::NameColumn);
        // No header has been clicked yet, so this is the order in which the window opens.
        QVERIFY(names.first().startsWith(QStringLiteral("Андреев")));
        QVERIFY(names.last().startsWith(QStringLiteral("Фёдоров")));
        // The first line is current: "Открыть" opens it.
        QVERIFY(button(window, "OpenButton")->isEnabled());
        // The line is current without a click, which is why the button is enabled from the start.
        QCOMPARE(list->currentIndex().row(), 0);

        // Turns the shown amounts back into numbers: "1 234 567,89" becomes 1234567.89. Compared
        // as text, "1 000 000,00" would come before "900 000,00", and a list sorted that way would
        // pass unnoticed.
        auto incomes = [&] {
            std::vector<double> out;
            for (QString s : column(window, RegisterListModel::IncomeColumn))
                out.push_back(
                    s.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            return out;
        };
        clickHeader(list, RegisterListModel::IncomeColumn);
        std::vector<double> up = incomes();
        QVERIFY(std::is_sorted(up.begin(), up.end()));
        // A strict difference between the ends: a column of equal amounts would count as sorted in
        // both directions and prove nothing.
        QVERIFY(up.front() < up.back());
        clickHeader(list, RegisterListModel::IncomeColumn);
        std::vector<double> down = incomes();
        // Walked from the end, the amounts must rise, so from the top they fall: the second click
        // on the same header has turned the order round.
        QVERIFY(std::is_sorted(down.rbegin(), down.rend()));

        auto* filter = window->findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
        auto* count = window->findChild<QLabel*>(QStringLiteral("CountLabel"));
        QCOMPARE(count->text(), QStringLiteral("Справок в реестре: %1").arg(all));
        // Capitals, and Е where the name has ё: both differences have to be overlooked at once for
        // anything to be found.
        typeInto(filter, QStringLiteral("ФЕДОРОВ"));
        names = column(window, RegisterListModel::NameColumn);
        // The number must be that of the whole family, so neither a relative's declaration is lost
        // nor another surname let in.
        QCOMPARE(names.size(), qsizetype(office::Family(19).size()));
        for (const QString& n : names)
            QVERIFY2(n.startsWith(QStringLiteral("Фёдоров")), qPrintable(n));
        // While a search is on, the label gives the lines found out of the whole register, not
        // just the lines found.
        QCOMPARE(count->text(), QStringLiteral("Найдено справок: %1 из %2").arg(names.size()).arg(all));
        QVERIFY(button(window, "OpenButton")->isEnabled());
        // The spouse of family 0 by her own first name: her declaration only.
        filter->selectAll();
        typeText(filter, QStringLiteral("вера"));
        QCOMPARE(column(window, RegisterListModel::AboutColumn),
                 QStringList{QStringLiteral("супруги Андреева Вера Сергеевна")});
        // Nobody of that name: nothing to open.
        typeText(filter, QStringLiteral("ххх"));
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(!button(window, "OpenButton")->isEnabled());
        filter->selectAll();
        // Backspace on the selected text empties the line, and an empty search has to bring the
        // whole list back.
        QTest::keyClick(filter, Qt::Key_Backspace);
        QCOMPARE(list->model()->rowCount(), all);
        QVERIFY(o.w.dialogs.shown.empty());
    }

    // ---------------------------------------------------------------------------------------
    // "Открыть"

    void opensAnEntry_data() {
        // The three gestures are tried on an empty form; the question of replacing is tried with
        // the button alone. The answer matters only in the rows where the form is filled, as no
        // question is asked in the others.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("formFilled");
        QTest::addColumn<bool>("answer");
        QTest::newRow("empty form, the button") << "button" << false << true;
        QTest::newRow("empty form, a double click") << "double click" << false << true;
        QTest::newRow("empty form, Enter") << "Enter" << false << true;
        QTest::newRow("another declaration in the form, replaced") << "button" << true << true;
        QTest::newRow("another declaration in the form, kept") << "button" << true << false;
    }
    void opensAnEntry() {
        QFETCH(QString, how);
        QFETCH(bool, formFilled);
        QFETCH(bool, answer);
        Office o(m_office);
        QVERIFY(o.w.show());
        if (formFilled) {
            // The sample brings three rows of other income, so rows left over after the entry is
            // opened would show in the count at the end.
            QVERIFY(o.w.form->LoadDeclarationFile(m_sampleDkl));
            QCOMPARE(o.w.form->otherIncomeRowCount(), 3);
        }
        o.w.dialogs.answer = answer;
        // Taken after the form is filled and before anything is opened: the row that answers no
        // must end in exactly this state.
        const QByteArray before = o.state();
        // The spouse's declaration of family 0: the relative's fields are filled too.
        const std::vector<RegisterEntry> entries = entriesOf();
        const auto spouse = std::find_if(entries.begin(), entries.end(),
                                         [](const RegisterEntry& e) { return e.facts.aboutRelative; });
        QVERIFY(spouse != entries.end());
        // Fetched before the window is opened, so the command line program does not work on the
        // register while the window shows it.
        const QByteArray expected = o.shownEntry(spouse->id);
        // Two documents that failed to parse would compare equal at the end, so the expected one
        // must be a real document.
        QVERIFY(!json(expected).isNull());

        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QTableView* list = listOf(window);
        const int line = lineOf(window, spouse->id);
        QVERIFY(line >= 0);
        // The entry is made current by a click first, for each gesture, since the button and Enter
        // act on the current line. Its line is looked up by id because the list is sorted by name,
        // not by entry.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(list, line));
        QCOMPARE(window->currentId(), spouse->id);
        if (how == QLatin1String("button"))
            QTest::mouseClick(button(window, "OpenButton"), Qt::LeftButton);
        else if (how == QLatin1String("double click"))
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(list, line));
        else
            QTest::keyClick(list, Qt::Key_Return);

        // The question belongs to a form that already holds a declaration; over an empty form the
        // entry is opened without a word.
        if (formFilled) {
            QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
            QVERIFY(o.w.dialogs.shown.front().isQuestion);
            QCOMPARE(o.w.dialogs.shown.front().text, QString::fromUtf8(kReplaceFormQuestion));
        } else {
            QVERIFY2(o.w.dialogs.shown.empty(), qPrintable(o.w.dialogs.texts().join(QLatin1Char('\n'))));
        }
        // A no leaves both sides as they were: the form unchanged, and the register window still
        // open for another choice.
        if (!answer) {
            QCOMPARE(o.state(), before);
            QVERIFY(o.registerWindow() && o.registerWindow()->isVisible());
            return;
        }
        QTRY_VERIFY(!o.registerWindow());
        // The form holds the entry, nothing of what was there before: as its save file.
        QCOMPARE(json(o.state()), json(expected));
        // The comparison above is of the declaration in memory; these lines look at the controls
        // themselves, one field of the declarant, one of the relative, and the number of income
        // rows.
        QCOMPARE(o.w.edit("_f")->text(), spouse->facts.surname);
        QCOMPARE(o.w.edit("_i2")->text(), spouse->facts.relFirstName);
        QCOMPARE(o.w.form->otherIncomeRowCount(), int(o.w.d().income.other.size()));
    }

    // ---------------------------------------------------------------------------------------
    // "Принять файлы…"

    // Save files and a scanned print in one batch: each file counted as it is looked at, the
    // window painting meanwhile, then the summary and the list with the new entries.
    void receivesFiles() {
        // One declaration is in the register beforehand and comes again as d0.dkl, so the batch
        // meets a duplicate as well as new ones.
        Office o({m_office[0]});
        QVERIFY(o.w.show());
        QStringList files;
        for (int i = 0; i < 4; ++i) {
            const QString path = m_files.filePath(QStringLiteral("d%1.dkl").arg(i));
            QVERIFY(writeFile(path, EncodeSectionTexts(m_office[static_cast<size_t>(i)].texts())));
            files << path;
        }
        const QString junk = m_files.filePath(QStringLiteral("junk.dkl"));
        QVERIFY(writeFile(junk, "0123456789abcdef, no declaration\r\n"));
        files << junk;
        // The print can be decoded only when the embedded public key pairs with the test's private
        // key. Without it the batch is shorter and the expected numbers below change with it.
        if (m_developmentKey)
            files << m_pdf;
        // Queued before the click, because the chooser is asked while the click is being handled.
        o.w.chooser.fileLists.push_back(files);

        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QTest::mouseClick(button(window, "ReceiveButton"), Qt::LeftButton);
        QCOMPARE(o.w.chooser.openFilesCalls, 1);
        QCOMPARE(o.w.chooser.openFilesCaption, QStringLiteral("Принять файлы"));
        for (const char* pattern : {"*.dkl", "*.pdf", "*.png", "*.jpg", "*.tif"})
            QVERIFY2(o.w.chooser.openSelectedFilter.contains(QLatin1String(pattern)), pattern);
        // Already there when the click returns, with the batch still to be worked through: the
        // reading does not hold up the window.
        ReceiveProgressDialog* progress = o.progress();
        QVERIFY(progress && progress->isVisible());
        QVERIFY(progress->isModal());
        QCOMPARE(progress->windowTitle(), QStringLiteral("Прием справок"));
        // Switched off for the length of the batch, so a second one cannot be started on top of
        // it.
        QVERIFY(!button(window, "ReceiveButton")->isEnabled());
        std::vector<std::pair<int, int>> counts;
        QString lastLabel;
        // Connected straight after the click, before the test returns to the event loop. The label
        // is noted at each signal, because the dialog is gone when the batch is over and could not
        // be asked then.
        connect(o.w.form->findChild<ReceiveFilesJob*>(), &ReceiveFilesJob::progressed,
                [&](int done, int total) {
                    counts.emplace_back(done, total);
                    lastLabel = progress->findChild<QLabel*>(QStringLiteral("Label1"))->text();
                });
        // Decoding a print takes far longer than the few seconds that the plain macro allows,
        // hence two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!o.receiving(), 120000);
        QTRY_VERIFY(!o.progress());
        QVERIFY(!counts.empty());
        // Strictly rising: no file is counted twice and the count does not go back.
        for (size_t i = 1; i < counts.size(); ++i)
            QVERIFY(counts[i].first > counts[i - 1].first);
        QCOMPARE(counts.back(), std::make_pair(int(files.size()), int(files.size())));
        // One argument fills both places of %1, so with six files the text ends in "6 из 6".
        QCOMPARE(lastLabel, QStringLiteral("Просмотрено файлов: %1 из %1").arg(files.size()));

        // With the print there are six files: four received, one duplicate, one unreadable.
        // Without it there are five: three, one and one. The duplicate and the junk file are the
        // same in both.
        const int received = m_developmentKey ? 4 : 3;
        QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
        const RecordingDialogs::Entry summary = o.w.dialogs.shown.front();
        QCOMPARE(summary.caption, QStringLiteral("Внимание"));
        // A warning and not a plain message, since a file of the batch was refused.
        QCOMPARE(summary.icon, MessageIcon::Warning);
        QVERIFY2(summary.text.startsWith(
                     QStringLiteral("Принято: %1, уже были в реестре: 1, неполных: 0, не прочитано: 1\n\n"
                                    "Не приняты:\n%2: ")
                         .arg(received)
                         .arg(junk)),
                 qPrintable(summary.text));
        // Two line breaks stand after the counts and one after the heading, so three in all mean
        // exactly one refused file, with its reason on the same line.
        QCOMPARE(summary.text.count(QLatin1Char('\n')), 3);

        // The list shows the register as it is now; the scanned entry knows its file.
        QCOMPARE(listOf(window)->model()->rowCount(), 1 + received);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("CountLabel"))->text(),
                 QStringLiteral("Справок в реестре: %1").arg(1 + received));
        QVERIFY(button(window, "ReceiveButton")->isEnabled());
        const std::vector<RegisterEntry> entries = entriesOf(true);
        QCOMPARE(int(entries.size()), 1 + received);
        // The print was the last file of the batch, so its entry is expected at the end. Its texts
        // must be those that were packed, and its source names the file and the SHA-256 of its
        // bytes in lower-case hex.
        if (m_developmentKey) {
            QCOMPARE(entries.back().texts, m_texts);
            QCOMPARE(entries.back().sources.size(), size_t{1});
            QCOMPARE(entries.back().sources.front().file, m_pdf);
            QCOMPARE(entries.back().sources.front().sha256,
                     QString::fromLatin1(
                         QCryptographicHash::hash(readFile(m_pdf), QCryptographicHash::Sha256).toHex()));
        }
    }

    // Esc on the progress stops the batch after the file it reads: the progress goes at once,
    // and the end says that it was stopped and what was received by then.
    void cancelStopsTheBatch() {
        if (!m_developmentKey)
            QSKIP("this build embeds another public key than the development pair");
        Office o;
        QVERIFY(o.w.show());
        // A single print, slow to decode, so the batch is still busy with it when Esc comes.
        o.w.chooser.fileLists.push_back({m_pdf});
        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QTest::mouseClick(button(window, "ReceiveButton"), Qt::LeftButton);
        ReceiveProgressDialog* progress = o.progress();
        QVERIFY(progress && progress->isVisible());
        // Sent without a return to the event loop after the click, so the end of the batch cannot
        // have been handled before it.
        QTest::keyClick(progress, Qt::Key_Escape);
        QVERIFY(!progress->isVisible());
        // The hidden dialog does not mean that the job has ended: it finishes in the background
        // and is waited for before its message is checked.
        QTRY_VERIFY_WITH_TIMEOUT(!o.receiving(), 120000);
        // The interrupted file counts nowhere, not even as unreadable, so each number is 0.
        QCOMPARE(o.w.dialogs.texts(),
                 QStringList{QStringLiteral("Прием справок прерван.\nПринято: 0, уже были в "
                                            "реестре: 0, неполных: 0, не прочитано: 0")});
        QVERIFY(entriesOf().empty());
        // The window takes the next batch.
        QVERIFY(button(window, "ReceiveButton")->isEnabled());
        // The chooser being asked a second time shows that the stopped batch left the window
        // usable.
        QTest::mouseClick(button(window, "ReceiveButton"), Qt::LeftButton);
        QCOMPARE(o.w.chooser.openFilesCalls, 2);
    }

    // ---------------------------------------------------------------------------------------
    // "Сведения для сайта…"

    void exportsTheTableForTheSite_data() {
        // The name given in the chooser and the name the file must end up with; they differ only
        // in the row without a suffix, where "site" becomes "site.html".
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("html") << "site.html"
                              << "site.html";
        QTest::newRow("xlsx") << "site.xlsx"
                              << "site.xlsx";
        QTest::newRow("csv") << "site.csv"
                             << "site.csv";
        QTest::newRow("no suffix: a page") << "site"
                                           << "site.html";
    }
    void exportsTheTableForTheSite() {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        Office o(m_office);
        QVERIFY(o.w.show());
        QTemporaryDir out;
        o.w.chooser.answers.push_back(out.filePath(answer));
        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QTest::mouseClick(button(window, "PublishButton"), Qt::LeftButton);
        QCOMPARE(o.w.chooser.saveCalls, 1);
        const QString path = out.filePath(written);
        // The message must carry the name really written, with the suffix that was added, or the
        // user would look for a file that is not there.
        QCOMPARE(o.w.dialogs.texts(),
                 QStringList{QStringLiteral("Сведения для сайта сохранены в файл \"%1\".").arg(path)});
        QCOMPARE(out.path(), QFileInfo(path).absolutePath());
        // Exactly one file: neither a temporary one left behind nor a second one under the name
        // without a suffix.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{written});

        // Read back by Python's own readers: every servant by name, the relatives by their
        // place only, nothing the publication order forbids.
        QProcess reader;
        // The script gets the path alone and returns the text of any of the formats in the same
        // shape, so the checks below are the same for each row.
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(DEKLARIS_SOURCE_DIR "/tests/register/read_publication.py"), path});
        QVERIFY(reader.waitForFinished(60000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        // Output that is no such object gives an empty text, and then the first check for a
        // relative's heading fails.
        const QString text = QJsonDocument::fromJson(reader.readAllStandardOutput())
                                 .object()
                                 .value(QLatin1String("text"))
                                 .toString();
        QVERIFY(text.contains(QStringLiteral("Супруга (супруг)")));
        QVERIFY(text.contains(QStringLiteral("Несовершеннолетний ребенок")));
        for (const office::OfficeDeclaration& d : m_office) {
            // The declaration keeps its strings in code page 1251, so the surname is decoded
            // before it is looked for. It is demanded of servants only; for the others the
            // forbidden strings below are what counts.
            if (d.role == QLatin1String("servant"))
                QVERIFY(text.contains(cp1251::decode(d.declaration.person.surname)));
            for (const QString& forbidden : d.forbidden)
                QVERIFY2(!text.contains(forbidden), qPrintable(forbidden));
        }
    }

    void exportRefusals_data() {
        // The message is compared by its beginning, because the refusal of a suffix goes on with
        // the file's own name; an empty one stands for no dialog at all.
        QTest::addColumn<bool>("entries");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("an empty register: no file asked for")
            << false << "site.html"
            << "В реестре нет справок: сведения для сайта составлять не из чего.";
        QTest::newRow("a suffix of no format")
            << true << "site.txt"
            << "Формат сведений для сайта узнается по окончанию имени файла: .html, .xlsx или .csv. Файл ";
        QTest::newRow("cancelled") << true << ""
                                   << "";
    }
    void exportRefusals() {
        QFETCH(bool, entries);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        Office o(entries ? std::vector<office::OfficeDeclaration>{m_office[0]}
                         : std::vector<office::OfficeDeclaration>{});
        QVERIFY(o.w.show());
        QTemporaryDir out;
        o.w.chooser.answers.push_back(answer.isEmpty() ? QString() : out.filePath(answer));
        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QTest::mouseClick(button(window, "PublishButton"), Qt::LeftButton);
        // An empty register is refused before a name is asked for, so the user does not choose a
        // file for nothing. In the other two rows the chooser has been asked once.
        QCOMPARE(o.w.chooser.saveCalls, entries ? 1 : 0);
        if (message.isEmpty()) {
            QVERIFY(o.w.dialogs.shown.empty());
        } else {
            QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
            QVERIFY2(o.w.dialogs.shown.front().text.startsWith(message),
                     qPrintable(o.w.dialogs.shown.front().text));
        }
        // However the export was refused, the chosen folder stays empty.
        QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
        // The file may be there only in the rows that put an entry into the register; in the row
        // without entries the attempt to export must not create it.
        QVERIFY(!QFile::exists(o.dir.path(QStringLiteral("register.sqlite"))) || entries);
    }

    // ---------------------------------------------------------------------------------------
    // The scan window's readings

    // After a reading has filled the form, the question whether to add it to the register; on
    // yes it is received as read, and a second reading of it finds it there.
    void readingOffersToAdd_data() {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("answer");
        QTest::newRow("the scanner, yes") << "scanner" << true;
        QTest::newRow("the scanner, no") << "scanner" << false;
        QTest::newRow("from a file, yes") << "file" << true;
        QTest::newRow("from a file, no") << "file" << false;
    }
    // Both ways of reading lead to the same question. The case reads once into an empty form and,
    // after a yes, a second time into the form that now holds the same declaration.
    void readingOffersToAdd() {
        if (!m_developmentKey)
            QSKIP("this build embeds another public key than the development pair");
        QFETCH(QString, reading);
        QFETCH(bool, answer);
        Office o;
        QVERIFY(o.w.show());
        o.w.dialogs.answer = answer;
        // The reading of pages itself is the scan window test's: here it gives the sample's texts.
        const auto texts = m_texts;
        o.w.form->setScanFilesReader([texts](const QStringList&, const packlib::PrivateKey&,
                                             const std::function<void(int, int)>&, const std::atomic<bool>&) {
            return ScanFilesOutcome{ScanFilesOutcome::Kind::Read, texts, {}};
        });
        // Used twice, so the file to choose is queued on each call. The scanner rows type the real
        // barcodes and do not touch the reader set above; the file rows go through it.
        auto read = [&] {
            if (reading == QLatin1String("scanner")) {
                scanAll(o);
                return;
            }
            o.w.chooser.fileLists.push_back({m_pdf});
            QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
            // The reading has ended, and its dialogs have been answered, only once the job is no
            // longer among the form's children.
            QTRY_VERIFY(o.w.form->findChildren<ScanFilesJob*>().isEmpty());
        };
        read();
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Петров"));
        QVERIFY(!o.w.dialogs.shown.empty());
        // The first dialog is already the offer: the form was empty, so there was nothing to ask
        // about replacing.
        QVERIFY(o.w.dialogs.shown.front().isQuestion);
        QCOMPARE(o.w.dialogs.shown.front().text, QString::fromUtf8(kAddToRegisterQuestion));
        if (!answer) {
            // A no ends it: no further message, and the register is not even created.
            QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
            QVERIFY(!QFile::exists(o.dir.path(QStringLiteral("register.sqlite"))));
            return;
        }
        // The first text is the question checked above, so it is left out. The entry has number 1
        // because the register was created by this very yes.
        QCOMPARE(o.w.dialogs.texts().mid(1),
                 QStringList{QStringLiteral("Справка принята в реестр, запись 1.")});
        std::vector<RegisterEntry> entries = entriesOf(true);
        QCOMPARE(entries.size(), size_t{1});
        QCOMPARE(entries.front().texts, m_texts);
        // A reading from files records where it came from; keystrokes of a scanner have no file,
        // so that entry has no source.
        if (reading == QLatin1String("file")) {
            QCOMPARE(entries.front().sources.size(), size_t{1});
            QCOMPARE(entries.front().sources.front().file, m_pdf);
        } else {
            QVERIFY(entries.front().sources.empty());
        }

        // Read again into the form that holds it: replaced (the tests answer yes), then found.
        o.w.dialogs.shown.clear();
        read();
        // The order is part of the check: first the replacing, then the offer, then the answer
        // that the entry is known. It names entry 1 again, and the count below shows that no
        // second one was made.
        QCOMPARE(o.w.dialogs.texts(),
                 (QStringList{QString::fromUtf8(kReplaceByReadingQuestion), QString::fromUtf8(kAddToRegisterQuestion),
                              QStringLiteral("Эта справка уже есть в реестре, запись 1.")}));
        QCOMPARE(entriesOf().size(), size_t{1});
    }

    // In a folder another Декларис holds, opened to look only: the register is listed and
    // opened, but nothing is received into it, neither a batch nor a reading.
    void lookingOnlyReceivesNothing() {
        if (!m_developmentKey)
            QSKIP("this build embeds another public key than the development pair");
        // The entry is put in directly by the constructor before the program starts, so there is
        // something to list although the program itself may not write.
        Office o({m_office[0]}, true, true);
        QCOMPARE(o.w.session.folderAccess(), FolderAccess::ReadOnly);
        QVERIFY(o.w.show());
        // What the startup may have said about the held folder is not the matter here; cleared,
        // the list must stay empty to the end.
        o.w.dialogs.shown.clear();
        RegisterWindow* window = o.openRegister();
        QVERIFY(window);
        QCOMPARE(listOf(window)->model()->rowCount(), 1);
        QVERIFY(!button(window, "ReceiveButton")->isEnabled());
        // Opening an entry only reads the register, so it remains possible where receiving is not.
        QVERIFY(button(window, "OpenButton")->isEnabled());
        QTest::mouseClick(button(window, "CloseButton"), Qt::LeftButton);
        QTRY_VERIFY(!o.registerWindow());
        // Read once the register window is closed and before the scanning, so a difference at the
        // end could only come from the reading itself.
        const QByteArray before = readFile(o.dir.path(QStringLiteral("register.sqlite")));
        scanAll(o);
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Петров"));
        // The form is filled as usual, but the offer is not made at all, instead of being made and
        // then failing.
        QVERIFY2(o.w.dialogs.shown.empty(), qPrintable(o.w.dialogs.texts().join(QLatin1Char('\n'))));
        // Compared byte for byte, which would show even a write that leaves the number of entries
        // as it was.
        QCOMPARE(readFile(o.dir.path(QStringLiteral("register.sqlite"))), before);
    }

    // A reading that fills nothing offers nothing.
    void refusedReadingOffersNothing() {
        if (!m_developmentKey)
            QSKIP("this build embeds another public key than the development pair");
        Office o;
        QVERIFY(o.w.show());
        // The reader fails at once with a message and no texts, so the form has nothing to be
        // filled with.
        o.w.form->setScanFilesReader([](const QStringList&, const packlib::PrivateKey&,
                                        const std::function<void(int, int)>&, const std::atomic<bool>&) {
            return ScanFilesOutcome{
                ScanFilesOutcome::Kind::Failed, {}, QStringLiteral("Не считан штрих-код.")};
        });
        o.w.chooser.fileLists.push_back({m_pdf});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        QTRY_VERIFY(o.w.form->findChildren<ScanFilesJob*>().isEmpty());
        // The reader's own message is the single dialog: no offer follows it, and no register is
        // created.
        QCOMPARE(o.w.dialogs.texts(), QStringList{QStringLiteral("Не считан штрих-код.")});
        QVERIFY(!QFile::exists(o.dir.path(QStringLiteral("register.sqlite"))));
    }
};

// Gives the tests a QApplication, which widgets need. The include after it brings in the
// meta-object code of the class: it is declared in a source file, so without the include its slots
// could not be found or linked.
QTEST_MAIN(TestRegisterWindow)
#include "TestRegisterWindow.moc"
