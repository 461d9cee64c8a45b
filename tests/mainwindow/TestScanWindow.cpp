// Reading a printed declaration back in the window: the scan window under a scanner's keys,
// the contents unpacked and placed by the sections they carry before anything is filled, the
// hidden self-test, and scanned pages read from files off the window's thread, with a progress
// window that keeps painting and cancels.

#include "tests/cli/CliRunner.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/scan/HostileFiles.h"

#include "app/desktop/Startup.h"
#include "model/DeclarationJson.h"
#include "model/SectionText.h"
#include "packlib/Packing.h"
#include "packlib/RsaKey.h"
#include "print/PrintJob.h"
#include "storage/SaveFile.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"
#include "ui/Houses.h"
#include "ui/ModalForm.h"
#include "ui/PropertyListModel.h"
#include "ui/RegisterWindow.h"
#include "ui/ScanFiles.h"

#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>

namespace {

const QString kPrivateKey = QStringLiteral(DEKLARIS_TEST_DATA "/private.key");

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonDocument json(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes);
}

// Counts the paint events a widget and its children get.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What a test of the file reading lets its scripted reader do next.
struct ReaderScript {
    std::atomic<int> step{0};
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> running{false};
};

// What a reading that filled the form says: the offer to add the declaration to the register,
// taken (the tests answer yes), and the receipt.
QStringList offeredToRegister() {
    return {QString::fromUtf8(kAddToRegisterQuestion), QStringLiteral("Справка принята в реестр, запись 1.")};
}

int run(const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(args.front(), args.mid(1));
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// The program as it starts at a personnel office: in a directory of its own that holds the
// private key.
struct Office {
    TestDirectory dir;
    Window w;
    explicit Office(bool withKey = true) {
        if (withKey)
            QFile::copy(kPrivateKey, dir.path(QStringLiteral("private.key")));
        FormCreate(*w.form);
    }
    TPDF417ScanForm* scanForm() const { return w.form->findChild<TPDF417ScanForm*>(); }
    ScanProgressDialog* progress() const { return w.form->findChild<ScanProgressDialog*>(); }
    bool reading() const { return !w.form->findChildren<ScanFilesJob*>().isEmpty(); }
    QByteArray state() const { return DeclarationToJson(w.d()); }
};

class TestScanWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    Declaration m_sample;
    std::array<std::string, kSectionCount> m_texts; // the sample's section texts
    std::array<QString, kSectionCount> m_contents;  // one barcode content per section
    QByteArray m_expected;                          // deklaris-cli show of the sample's save file
    QString m_pdf;                                  // the sample printed
    std::optional<packlib::PublicKey> m_publicKey;

    QString content(const std::string& text) const {
        const auto c = packlib::pack(text, *m_publicKey, nullptr);
        return c ? QString::fromLatin1(c->c_str()) : QString();
    }

    // Opens the scan window with a click on "Считать штрих-код"; nullptr when it did not open.
    TPDF417ScanForm* openScanWindow(const Office& o) {
        QPushButton* button = o.w.get<QPushButton>("Button1");
        if (!button || !button->isVisible())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        TPDF417ScanForm* form = o.scanForm();
        // Open for the scanner: the window active and its field taking the keys.
        const bool ready =
            form && QTest::qWaitFor([form] {
                return QApplication::activeWindow() == form &&
                       QApplication::focusWidget() == form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            });
        return ready ? form : nullptr;
    }

    // One barcode as the scanner reads it: its characters as keys, then Enter.
    static void scan(TPDF417ScanForm* form, const QString& text) {
        QLineEdit* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, c.toLatin1());
            } else { // a key of the Russian layout: its text, as the keyboard sends it
                QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // A content as a keyboard-emulating scanner types it while the Russian layout is active:
    // the same keys, so Russian letters for the Latin ones and "." for "/".
    static QString onRussianLayout(const QString& content) {
        const QString latin = QStringLiteral("qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM/");
        const QString russian = QStringLiteral("йцукенгшщзфывапролдячсмитьЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ.");
        QString out = content;
        for (QChar& c : out)
            if (const qsizetype p = latin.indexOf(c); p >= 0)
                c = russian.at(p);
        return out;
    }

    static QPushButton* button(QWidget* w, const char* name) {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_files.isValid());
        QString error;
        m_publicKey = packlib::builtInPublicKey(&error);
        QVERIFY2(m_publicKey, qPrintable(error));
        const auto key = packlib::PrivateKey::fromFile(kPrivateKey, &error);
        QVERIFY2(key, qPrintable(error));
        if (m_publicKey->blob() != key->publicKey().blob())
            QSKIP("this build embeds another public key than the development pair");

        const QString sampleJson = QStringLiteral(DEKLARIS_TEST_DATA "/sample.json");
        QVERIFY(DeclarationFromJson(readFile(sampleJson), m_sample, &error));
        for (int s = 0; s < kSectionCount; ++s) {
            m_texts[static_cast<size_t>(s)] = BuildSectionText(m_sample, static_cast<Section>(s));
            m_contents[static_cast<size_t>(s)] = content(m_texts[static_cast<size_t>(s)]);
            QVERIFY(!m_contents[static_cast<size_t>(s)].isEmpty());
        }
        const QString dkl = m_files.filePath(QStringLiteral("sample.dkl"));
        m_pdf = m_files.filePath(QStringLiteral("sample.pdf"));
        QCOMPARE(runCli({QStringLiteral("save"), sampleJson, dkl}, m_files.path()).status, 0);
        QCOMPARE(
            runCli({QStringLiteral("print"), sampleJson, QStringLiteral("-o"), m_pdf}, m_files.path()).status,
            0);
        const CliRun show = runCli({QStringLiteral("show"), dkl}, m_files.path());
        QCOMPARE(show.status, 0);
        m_expected = show.out;
        QVERIFY(!json(m_expected).isNull());
    }

    // ---------------------------------------------------------------------------------------
    // The scan window

    void scanWindowAsItOpens() {
        Office o;
        QVERIFY(o.w.show());
        QVERIFY(o.w.get("ReadFileButton")->isVisible());
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Сканирование штрих-кода"));
        QCOMPARE(form->size(), QSize(461, 103));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form->isModal());
        QVERIFY((form->geometry().center() - o.w.form->geometry().center()).manhattanLength() <= 2);
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Штрих-код с раздела №"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("1"));
        QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("Edit1")));
        QCOMPARE(button(form, "Button1")->text(), QStringLiteral("Отменить"));
        QCOMPARE(button(form, "Button2")->text(), QStringLiteral("Заполнить полученными даннымии"));
        QVERIFY(!button(form, "Button2")->isEnabled());
        for (auto* label : form->findChildren<QLabel*>())
            QVERIFY2(label->fontMetrics().horizontalAdvance(QStringLiteral("5.2")) <= label->width() &&
                         label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        for (auto* b : form->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(),
                     qPrintable(b->objectName()));
    }

    // Every Enter stores what the field holds, an empty text too, and names the next section;
    // after the eighth the field is closed and the fill button opens. Empty texts then fail the
    // unpacking, and nothing is filled.
    void enterStoresEachTextEmptyOnesToo() {
        Office o;
        QVERIFY(o.w.show());
        const QByteArray before = o.state();
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        QLineEdit* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* label = form->findChild<QLabel*>(QStringLiteral("Label2"));
        const QStringList next = {"2.1", "2.2", "3", "4.1", "4.2", "5.1", "5.2", "5.2"};
        for (int i = 0; i < kSectionCount; ++i) {
            QVERIFY(edit->isEnabled());
            QVERIFY(!button(form, "Button2")->isEnabled());
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(form->scanCounter(), i + 2);
            QCOMPARE(label->text(), next[i]);
            QVERIFY(form->isVisible()); // Enter is the scanner's, not a press of a button
        }
        // The field keeps the keys: a further Enter is no barcode and starts nothing.
        QVERIFY(button(form, "Button2")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(form->isVisible());
        QCOMPARE(form->scanCounter(), 9);
        QCOMPARE(form->texts().size(), size_t{8});
        for (const std::string& t : form->texts())
            QVERIFY(t.empty());

        QTest::mouseClick(button(form, "Button2"), Qt::LeftButton);
        QTRY_VERIFY(!o.scanForm());
        QCOMPARE(o.w.dialogs.texts(), QStringList{QStringLiteral(
                                          "Штрих-код, считанный 1-м, не удалось расшифровать: Data error")});
        QCOMPARE(o.w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QCOMPARE(o.state(), before);
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<int>("scanned");
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc at once") << 0 << true;
        QTest::newRow("Esc after three barcodes") << 3 << true;
        QTest::newRow("Esc after all eight") << 8 << true;
        QTest::newRow("\"Отменить\" after all eight") << 8 << false;
    }
    void cancelChangesNothing() {
        QFETCH(int, scanned);
        QFETCH(bool, escape);
        Office o;
        QVERIFY(o.w.show());
        const QByteArray before = o.state();
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        for (int s = 0; s < scanned; ++s)
            scan(form, m_contents[static_cast<size_t>(s)]);
        if (escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(button(form, "Button1"), Qt::LeftButton);
        QTRY_VERIFY(!o.scanForm());
        QVERIFY(o.w.dialogs.shown.empty());
        QCOMPARE(o.state(), before);
        QCOMPARE(o.w.edit("_f")->text(), QString());
    }

    // The eight barcodes read in any order fill the sections they carry, and the declaration is
    // the one that was printed.
    void readsTheScannedDeclaration_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("fillByEnter");
        QTest::addColumn<bool>("russianLayout");
        QTest::newRow("in section order")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QString() << false << false;
        QTest::newRow("shuffled") << QList<int>{7, 3, 0, 5, 1, 6, 2, 4} << QString() << true << false;
        QTest::newRow("a blank after each content")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QStringLiteral(" ") << false << false;
        QTest::newRow("typed while the Russian layout is active")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QString() << false << true;
    }
    void readsTheScannedDeclaration() {
        QFETCH(QList<int>, order);
        QFETCH(QString, after);
        QFETCH(bool, fillByEnter);
        QFETCH(bool, russianLayout);
        Office o;
        QVERIFY(o.w.show());
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        for (int s : order) {
            const QString content = m_contents[static_cast<size_t>(s)];
            scan(form, (russianLayout ? onRussianLayout(content) : content) + after);
        }
        QPushButton* fill = button(form, "Button2");
        QVERIFY(fill->isEnabled());
        if (fillByEnter) {
            // Enter on the fill button once the user has tabbed to it.
            for (int i = 0; i < 3 && QApplication::focusWidget() != fill; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), fill);
            QTest::keyClick(fill, Qt::Key_Return);
        } else {
            QTest::mouseClick(fill, Qt::LeftButton);
        }
        QTRY_VERIFY(!o.scanForm());
        QCOMPARE(o.w.dialogs.texts(), offeredToRegister());
        QCOMPARE(json(o.state()), json(m_expected));
        // The window shows what was read.
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Петров"));
        QCOMPARE(o.w.edit("_f2")->text(), QStringLiteral("Петрова"));
        QCOMPARE(o.w.edit("Edit1")->text(), QStringLiteral("845000,50"));
        QCOMPARE(o.w.form->otherIncomeRowCount(), 3);
    }

    void refusedReadingChangesNothing_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("a blank inside a content")
            << "blank"
            << "Штрих-код, считанный 4-м, не удалось расшифровать: Data error";
        QTest::newRow("a barcode of another office's key")
            << "key"
            << "Штрих-код, считанный 6-м, не удалось расшифровать: Data error";
        QTest::newRow("one section twice with differing contents, one not at all")
            << "twice"
            << "Повторно считан штрих-код раздела 3. Не считан штрих-код раздела 2.2. Форма не заполнена.";
        QTest::newRow("a barcode of another declaration")
            << "other"
            << "Штрих-коды относятся к разным справкам. Форма не заполнена.";
        QTest::newRow("the private key gone") << "nokey"
                                              << "private.key";
    }
    void refusedReadingChangesNothing() {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        std::array<QString, kSectionCount> contents = m_contents;
        if (damage == QLatin1String("blank")) {
            contents[3].insert(contents[3].size() / 2, QLatin1Char(' '));
        } else if (damage == QLatin1String("key")) {
            const auto other = packlib::PrivateKey::generate(nullptr);
            QVERIFY(other);
            contents[5] = QString::fromStdString(*packlib::pack(m_texts[5], other->publicKey(), nullptr));
        } else if (damage == QLatin1String("twice")) {
            Declaration d = m_sample;
            d.table(TableSection::S3).SetCell(5, 1, "1");
            contents[2] = content(BuildSectionText(d, Section::S3));
        } else if (damage == QLatin1String("other")) {
            Declaration d = m_sample;
            d.person.surname = cp1251::lit("Сидоров");
            contents[4] = content(BuildSectionText(d, Section::S41));
        }
        Office o;
        QVERIFY(o.w.show());
        const QByteArray before = o.state();
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        for (const QString& c : contents)
            scan(form, c);
        if (damage == QLatin1String("nokey"))
            QVERIFY(QFile::remove(o.dir.path(QStringLiteral("private.key"))));
        QTest::mouseClick(button(form, "Button2"), Qt::LeftButton);
        QTRY_VERIFY(!o.scanForm());
        QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
        QCOMPARE(o.w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QVERIFY2(o.w.dialogs.shown.front().text.contains(message),
                 qPrintable(o.w.dialogs.shown.front().text));
        QCOMPARE(o.state(), before);
    }

    // The symbols of a printout in the order of its pages, as a print job draws them: section
    // 1's barcode under the title page when the section does not fit there, then every section's
    // after it. One job packs each section once, so the two symbols of section 1 are one content.
    std::vector<QString> printedSymbols(const Declaration& d) {
        QTemporaryDir dir;
        PdfSurface pdf(dir.filePath(QStringLiteral("printout.pdf")));
        if (!pdf.beginDocument(kPrintDocumentTitle))
            return {};
        MeasuringSurface measuring(pdf.pageSize());
        const JobBarcodes barcodes(d);
        const auto placements = PrintDeclarationPages(pdf, measuring, d, barcodes);
        pdf.endDocument();
        std::vector<QString> symbols;
        if (placements.front().newPage)
            symbols.push_back(QString::fromStdString(barcodes[Section::S1].content));
        for (const SectionPlacement& p : placements)
            symbols.push_back(QString::fromStdString(barcodes[p.section].content));
        return symbols;
    }

    // A printout scanned page by page, each symbol as the scanner types it: the title page's
    // symbol and section 1's are one content, taken once; a page scanned twice is taken once; no
    // Enter of the scanner starts the fill, the user does.
    void scansAPrintoutPageByPage_data() {
        QTest::addColumn<int>("rescanned"); // a symbol scanned twice more, or -1
        QTest::newRow("every page once") << -1;
        QTest::newRow("the page of section 3 twice") << 5;
    }
    void scansAPrintoutPageByPage() {
        QFETCH(int, rescanned);
        const std::vector<QString> symbols = printedSymbols(m_sample);
        // The sample's section 1 does not fit under its title page.
        QCOMPARE(symbols.size(), size_t{9});
        QCOMPARE(symbols[0], symbols[1]);
        Office o;
        QVERIFY(o.w.show());
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        auto* label = form->findChild<QLabel*>(QStringLiteral("Label2"));
        QPushButton* fill = button(form, "Button2");
        scan(form, symbols[0]);
        QCOMPARE(form->scanCounter(), 2);
        QCOMPARE(label->text(), QStringLiteral("2.1"));
        scan(form, symbols[1]);
        QCOMPARE(form->scanCounter(), 2);
        QCOMPARE(label->text(), QStringLiteral("2.1"));
        for (size_t i = 2; i < symbols.size(); ++i) {
            scan(form, symbols[i]);
            if (static_cast<int>(i) == rescanned) {
                scan(form, symbols[i]);
                scan(form, symbols[i]);
            }
            QCOMPARE(form->scanCounter(), static_cast<int>(i) + 1);
            QVERIFY(form->isVisible());
        }
        QVERIFY(fill->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("Edit1")));
        // The scanner goes on: the last page again, a stray Enter.
        scan(form, symbols.back());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QVERIFY(form->isVisible());
        QCOMPARE(form->texts().size(), size_t{8});
        QVERIFY(o.w.dialogs.shown.empty());
        QTest::mouseClick(fill, Qt::LeftButton);
        QTRY_VERIFY(!o.scanForm());
        QCOMPARE(o.w.dialogs.texts(), offeredToRegister());
        QCOMPARE(json(o.state()), json(m_expected));
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Петров"));
    }

    // A reading into a form that holds another declaration asks first: yes gives the form the
    // declaration read and nothing of the other one, no leaves the form as it was.
    void secondReadingAsksBeforeReplacing_data() {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("answer");
        QTest::newRow("the scanner, yes") << "scanner" << true;
        QTest::newRow("the scanner, no") << "scanner" << false;
        QTest::newRow("from files, yes") << "files" << true;
        QTest::newRow("from files, no") << "files" << false;
    }
    void secondReadingAsksBeforeReplacing() {
        QFETCH(QString, reading);
        QFETCH(bool, answer);
        // Иванов's declaration, with a flat and a car that Петров does not have, in the form.
        Declaration ivanov;
        ivanov.person.surname = cp1251::lit("Иванов");
        ivanov.person.firstName = cp1251::lit("Иван");
        ivanov.person.patronymic = cp1251::lit("Иванович");
        ivanov.income.amounts[0] = "1000";
        ivanov.income.AddStoredRow(cp1251::lit("Пенсия"), "500");
        SilentDialogs quiet;
        QVERIFY(ivanov.realEstate.Add(2, cp1251::lit("Квартира Иванова"), cp1251::lit("индивидуальная"),
                                      cp1251::lit("Тверь"), "45", quiet));
        QVERIFY(ivanov.vehicles.Add(0, cp1251::lit("ВАЗ 2101"), cp1251::lit("индивидуальная"),
                                    cp1251::lit("Тверь"), "", quiet));
        Office o;
        QVERIFY(o.w.show());
        QVERIFY(o.dir.write(QStringLiteral("ivanov.dkl"), SaveFileBytes(ivanov)));
        QVERIFY(o.w.form->LoadDeclarationFile(o.dir.path(QStringLiteral("ivanov.dkl"))));
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Иванов"));
        const QByteArray before = o.state();
        o.w.dialogs.answer = answer;

        if (reading == QLatin1String("scanner")) {
            TPDF417ScanForm* form = openScanWindow(o);
            QVERIFY(form);
            for (const QString& c : m_contents)
                scan(form, c);
            QTest::mouseClick(button(form, "Button2"), Qt::LeftButton);
            QTRY_VERIFY(!o.scanForm());
        } else {
            const auto texts = m_texts;
            o.w.form->setScanFilesReader([texts](const QStringList&, const packlib::PrivateKey&,
                                                 const std::function<void(int, int)>&,
                                                 const std::atomic<bool>&) {
                return ScanFilesOutcome{ScanFilesOutcome::Kind::Read, texts, {}};
            });
            o.w.chooser.fileLists.push_back({m_pdf});
            QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
            QTRY_VERIFY(!o.reading());
        }
        QVERIFY(!o.w.dialogs.shown.empty());
        QCOMPARE(o.w.dialogs.shown.front().text, QString::fromUtf8(kReplaceByReadingQuestion));
        QVERIFY(o.w.dialogs.shown.front().isQuestion);
        auto* land = o.w.form->findChild<THouseFrame*>(QStringLiteral("land"));
        auto* tc = o.w.form->findChild<THouseFrame*>(QStringLiteral("tc"));
        if (!answer) {
            QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
            QCOMPARE(o.state(), before);
            QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Иванов"));
            QCOMPARE(land->model()->index(0, 1).data().toString(), QStringLiteral("Квартира Иванова"));
            return;
        }
        QCOMPARE(o.w.dialogs.texts().mid(1), offeredToRegister());
        QCOMPARE(json(o.state()), json(m_expected));
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Петров"));
        QCOMPARE(o.w.form->otherIncomeRowCount(), 3);
        // The lists show Петров's entries only.
        for (THouseFrame* frame : {land, tc}) {
            for (int r = 0; r < frame->model()->rowCount(); ++r) {
                const QString name = frame->model()->index(r, 1).data().toString();
                QVERIFY2(!name.contains(QStringLiteral("Иванова")) && !name.contains(QStringLiteral("ВАЗ")),
                         qPrintable(name));
            }
        }
        QCOMPARE(land->model()->rowCount(), static_cast<int>(m_sample.realEstate.rows().size()));
    }

    // The reading takes the key from the directory the print job found current, where the
    // program keeps its files, whatever directory a dialog left current since.
    void readsTheKeyFromTheWorkingDirectory() {
        Office o;
        QVERIFY(o.w.show());
        // A print job records the working directory.
        QVERIFY(o.w.form->LoadDeclarationFile(m_files.filePath(QStringLiteral("sample.dkl"))));
        o.w.chooser.answers.push_back(o.dir.path(QStringLiteral("x.pdf")));
        QTest::mouseClick(o.w.get("SavePdfButton"), Qt::LeftButton);
        QVERIFY(QFile::exists(o.dir.path(QStringLiteral("x.pdf"))));
        o.w.dialogs.shown.clear();
        const QByteArray loaded = o.state();
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        TPDF417ScanForm* form = openScanWindow(o);
        QVERIFY(form);
        for (const QString& c : m_contents)
            scan(form, c);
        QTest::mouseClick(button(form, "Button2"), Qt::LeftButton);
        QTRY_VERIFY(!o.scanForm());
        QCOMPARE(o.w.dialogs.texts(),
                 QStringList{QString::fromUtf8(kReplaceByReadingQuestion)} + offeredToRegister());
        QCOMPARE(QDir::currentPath(), o.dir.dir().path());
        // The declaration read replaces the one loaded: the same, its rows once.
        QCOMPARE(o.state(), loaded);
        QCOMPARE(o.w.form->otherIncomeRowCount(), 3);
    }

    // ---------------------------------------------------------------------------------------
    // The hidden self-test

    void selfTestShowsFailuresOnly_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("the matching private key") << "match" << QString();
        QTest::newRow("another office's key") << "other"
                                              << "Data error";
        QTest::newRow("no private key") << "none"
                                        << "private.key";
    }
    void selfTestShowsFailuresOnly() {
        QFETCH(QString, key);
        QFETCH(QString, message);
        Office o(key == QLatin1String("match"));
        if (key == QLatin1String("other")) {
            const auto other = packlib::PrivateKey::generate(nullptr);
            QVERIFY(other);
            QVERIFY(o.dir.write(QStringLiteral("private.key"), QByteArray::fromStdString(other->blob())));
        }
        auto* selfTest = o.w.get<QPushButton>("Button2");
        QVERIFY(selfTest->isHidden());
        selfTest->click();
        if (message.isEmpty()) {
            QVERIFY(o.w.dialogs.shown.empty());
        } else {
            QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
            QCOMPARE(o.w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
            QVERIFY2(o.w.dialogs.shown.front().text.contains(message),
                     qPrintable(o.w.dialogs.shown.front().text));
        }
        // The public key is written out where it is missing.
        QCOMPARE(o.dir.read(QStringLiteral("public.key")), QByteArray::fromStdString(m_publicKey->blob()));
    }

    // ---------------------------------------------------------------------------------------
    // Scanned pages from files

    // The printed sample read back from its PDF gives the declaration that was printed; the
    // window goes on painting while the pages are read.
    void readsThePrintedSample() {
        Office o;
        QVERIFY(o.w.show());
        o.w.chooser.fileLists.push_back({m_pdf});
        int ticksWhileReading = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            if (o.reading())
                ++ticksWhileReading;
        });
        ticker.start(5);
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        QCOMPARE(o.w.chooser.openFilesCalls, 1);
        QCOMPARE(o.w.chooser.openFilesCaption, QStringLiteral("Считать из файла"));
        QCOMPARE(o.w.chooser.openDirectory, QDir::currentPath());
        for (const char* pattern : {"*.pdf", "*.png", "*.jpg", "*.jpeg", "*.tif", "*.tiff"})
            QVERIFY2(o.w.chooser.openSelectedFilter.contains(QLatin1String(pattern)), pattern);
        QVERIFY(o.progress() && o.progress()->isVisible());
        // Every page looked at is counted, and the progress window paints it.
        std::vector<std::pair<int, int>> counts;
        connect(o.w.form->findChild<ScanFilesJob*>(), &ScanFilesJob::progressed,
                [&counts](int done, int total) { counts.emplace_back(done, total); });
        PaintCounter paints;
        o.progress()->findChild<QLabel*>(QStringLiteral("Label1"))->installEventFilter(&paints);
        QTRY_VERIFY_WITH_TIMEOUT(!o.reading(), 120000);
        QCOMPARE(o.w.dialogs.texts(), offeredToRegister());
        QTRY_VERIFY(!o.progress());
        QVERIFY(ticksWhileReading > 0);
        QVERIFY(paints.paints > 0);
        QVERIFY(!counts.empty());
        for (size_t i = 1; i < counts.size(); ++i)
            QVERIFY(counts[i].first > counts[i - 1].first);
        QCOMPARE(counts.back().first, counts.back().second);
        QCOMPARE(json(o.state()), json(m_expected));
        QCOMPARE(o.w.edit("_f")->text(), QStringLiteral("Петров"));
    }

    // A page left out of the scans: the reading names its section and fills nothing.
    void pageLeftOutNamesItsSection() {
        // The page that holds all of section 3, by the printed headings.
        int page = 0;
        for (int p = 1; p <= 20 && page == 0; ++p) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"),
                       {"-f", QString::number(p), "-l", QString::number(p + 1), m_pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(60000));
            const QString both = QString::fromUtf8(text.readAllStandardOutput());
            const qsizetype split = both.indexOf(QLatin1Char('\f'));
            if (both.left(split).contains(QStringLiteral("Раздел 3.")) &&
                both.mid(split).contains(QStringLiteral("Раздел 4.")))
                page = p;
        }
        QVERIFY(page > 0);
        QTemporaryDir parts;
        QCOMPARE(run({"pdfseparate", m_pdf, parts.filePath(QStringLiteral("p%d.pdf"))}, parts.path()), 0);
        QStringList unite{QStringLiteral("pdfunite")};
        for (int p = 1; QFile::exists(parts.filePath(QStringLiteral("p%1.pdf").arg(p))); ++p) {
            if (p != page)
                unite << parts.filePath(QStringLiteral("p%1.pdf").arg(p));
        }
        const QString cut = parts.filePath(QStringLiteral("cut.pdf"));
        unite << cut;
        QCOMPARE(run(unite, parts.path()), 0);

        Office o;
        QVERIFY(o.w.show());
        const QByteArray before = o.state();
        o.w.chooser.fileLists.push_back({cut});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!o.reading(), 120000);
        QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
        const QString message = o.w.dialogs.shown.front().text;
        QCOMPARE(o.w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QVERIFY2(message.contains(QStringLiteral("раздел 3")), qPrintable(message));
        for (const char* other : {"2.1", "2.2", "4.1", "4.2", "5.1", "5.2"})
            QVERIFY2(!message.contains(QLatin1String(other)), qPrintable(message));
        QCOMPARE(o.state(), before);
    }

    // While the reader works, its progress shows and paints; a cancel closes the progress at
    // once, gives the window back, and whatever the reading found afterwards is dropped.
    void progressPaintsAndCancels() {
        Office o;
        QVERIFY(o.w.show());
        const QByteArray before = o.state();
        ReaderScript script;
        const auto texts = m_texts;
        o.w.form->setScanFilesReader([&script, texts](const QStringList&, const packlib::PrivateKey&,
                                                      const std::function<void(int, int)>& progress,
                                                      const std::atomic<bool>& cancel) {
            script.running = true;
            for (int done = 1; done <= 2; ++done) {
                progress(done, 3);
                while (script.step.load() < done && !cancel.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            while (!cancel.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            script.sawCancel = true;
            // Everything found: still the reading was cancelled.
            return ScanFilesOutcome{ScanFilesOutcome::Kind::Read, texts, {}};
        });
        o.w.chooser.fileLists.push_back({m_pdf});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        ScanProgressDialog* progress = o.progress();
        QVERIFY(progress);
        // Counted from before the dialog shows: the reader's first count may come while the
        // dialog is being exposed, and be painted then.
        auto* label = progress->findChild<QLabel*>(QStringLiteral("Label1"));
        auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        PaintCounter paints;
        label->installEventFilter(&paints);
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        QCOMPARE(QApplication::activeModalWidget(), progress);
        QTRY_COMPARE(label->text(), QStringLiteral("Просмотрено страниц: 1 из 3"));
        QCOMPARE(bar->maximum(), 3);
        QCOMPARE(bar->value(), 1);
        QTRY_VERIFY(paints.paints > 0);
        const int painted = paints.paints;
        script.step = 1;
        QTRY_COMPARE(label->text(), QStringLiteral("Просмотрено страниц: 2 из 3"));
        QTRY_VERIFY(paints.paints > painted);
        QCOMPARE(bar->value(), 2);

        QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QTRY_VERIFY(!o.progress());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_VERIFY(script.sawCancel.load());
        QTRY_VERIFY(!o.reading());
        QVERIFY(o.w.dialogs.shown.empty());
        QCOMPARE(o.state(), before);
        // The window takes the next reading.
        o.w.chooser.fileLists.push_back({});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        QCOMPARE(o.w.chooser.openFilesCalls, 2);
    }

    // Esc on the progress of a real reading: nothing is filled, nothing is said.
    void cancelledReadingOfPagesChangesNothing() {
        Office o;
        QVERIFY(o.w.show());
        const QByteArray before = o.state();
        o.w.chooser.fileLists.push_back({m_pdf});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        ScanProgressDialog* progress = o.progress();
        QVERIFY(progress && progress->isVisible());
        QTest::keyClick(progress, Qt::Key_Escape);
        QVERIFY(!progress->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!o.reading(), 120000);
        QVERIFY(o.w.dialogs.shown.empty());
        QCOMPARE(o.state(), before);
    }

    // A PDF of a few hundred bytes that declares an image of 100000 x 100000 pixels: the reading
    // says the page could not be rendered, and the window stays with what was typed.
    void hostilePdfLeavesTheWindow() {
        QTemporaryDir files;
        const QString hostile = files.filePath(QStringLiteral("hostile.pdf"));
        QFile out(hostile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(HugeImagePdf(100000, 100000));
        out.close();
        Office o;
        QVERIFY(o.w.show());
        QLineEdit* surname = o.w.edit("_f");
        surname->setFocus();
        for (QChar c : QStringLiteral("Сидоров")) {
            QTest::sendKeyEvent(QTest::Press, surname, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, surname, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(surname->text(), QStringLiteral("Сидоров"));
        o.w.chooser.fileLists.push_back({hostile});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!o.reading(), 120000);
        QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
        QCOMPARE(o.w.dialogs.shown.front().caption, QStringLiteral("Ошибка"));
        QVERIFY2(o.w.dialogs.shown.front().text.contains(QStringLiteral("её не удалось отрисовать")),
                 qPrintable(o.w.dialogs.shown.front().text));
        QVERIFY(o.w.form->isVisible());
        QCOMPARE(surname->text(), QStringLiteral("Сидоров"));
        QCOMPARE(o.w.d().person.surname, cp1251::lit("Сидоров"));
    }

    void nothingReadWithoutFilesOrKey() {
        {
            Office o;
            QVERIFY(o.w.show());
            o.w.chooser.fileLists.push_back({});
            QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
            QCOMPARE(o.w.chooser.openFilesCalls, 1);
            QVERIFY(!o.progress() && !o.reading());
            QVERIFY(o.w.dialogs.shown.empty());
        }
        Office o;
        QVERIFY(o.w.show());
        QFile::remove(o.dir.path(QStringLiteral("private.key")));
        o.w.chooser.fileLists.push_back({m_pdf});
        QTest::mouseClick(o.w.get("ReadFileButton"), Qt::LeftButton);
        QVERIFY(!o.progress() && !o.reading());
        QCOMPARE(o.w.dialogs.shown.size(), size_t{1});
        QVERIFY2(o.w.dialogs.shown.front().text.contains(QStringLiteral("private.key")),
                 qPrintable(o.w.dialogs.shown.front().text));
    }
};

QTEST_MAIN(TestScanWindow)
#include "TestScanWindow.moc"
