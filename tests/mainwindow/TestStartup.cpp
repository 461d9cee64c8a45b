// Start-up in a directory of its own, as the program starts: the question about a saved
// declaration, settings.ini, the barcode button, the fill date, the dictionaries; and a saved
// declaration loaded at start-up fills the window and prints as deklaris-cli prints the file.

#include "tests/cli/CliRunner.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/model/RecordingDialogs.h"
#include "tests/storage/FailDevice.h"

#include "app/desktop/Startup.h"
#include "storage/Dictionaries.h"
#include "storage/FolderLock.h"
#include "storage/SaveFile.h"
#include "ui/Houses.h"
#include "ui/PrintSupport.h"
#include "ui/PropertyListModel.h"
#include "ui/SectionTableModel.h"
#include "ui/TwoPoleFrame.h"
#include "ui/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The document title of a PDF file as pdfinfo reads it.
QString pdfTitle(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000))
        return {};
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    }
    return {};
}

// The printed moment of each page footer is the one thing that differs between two runs.
QString withoutPrintTime(QString text) {
    static const QRegularExpression stamp(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    return text.replace(stamp, QStringLiteral("<время печати>"));
}

// The sample declaration saved by deklaris-cli into `name` in the test's directory.
bool saveSample(const TestDirectory& dir, const QString& name) {
    return runCli({QStringLiteral("save"), QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"), name},
                  dir.dir().path())
               .status == 0;
}

bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void emptyDirectory() {
        TestDirectory dir;
        Window w;
        FormCreate(*w.form);
        QVERIFY(w.dialogs.shown.empty()); // no "*.dkl": no question
        QCOMPARE(w.chooser.openCalls, 0);
        QVERIFY(!w.get<QCheckBox>("cbDisableAutoSave")->isChecked());
        QVERIFY(w.get<QCheckBox>("cbDisableAutoSave")->isEnabled());
        QVERIFY(w.get("Button1")->isHidden());
        QCOMPARE(w.edit("DateEdit1")->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(text(w.d().person.fillDate), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // The dictionaries are written out and read.
        QVERIFY(dir.entries().contains(QStringLiteral("bik.csv")));
        QVERIFY(dir.entries().contains(QStringLiteral("okv.csv")));
        QVERIFY(!w.form->dictionaries().banks().empty());
        QVERIFY(!w.form->dictionaries().currencies().empty());
        QVERIFY(!dir.entries().contains(QStringLiteral("settings.ini")));
        QVERIFY(w.show());
        QCOMPARE(w.tabs()->activePageIndex(), 8);
    }

    void settingsTickTheBox_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("true") << QByteArray("[settings]\r\nautosave=true\r\n") << true;
        QTest::newRow("false") << QByteArray("[settings]\r\nautosave=false\r\n") << false;
        QTest::newRow("other value") << QByteArray("[settings]\r\nautosave=yes\r\n") << false;
        QTest::newRow("other section") << QByteArray("[other]\r\nautosave=true\r\n") << false;
    }
    void settingsTickTheBox() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, ticked);
        TestDirectory dir;
        QVERIFY(dir.write(QStringLiteral("settings.ini"), ini));
        Window w;
        FormCreate(*w.form);
        QCOMPARE(w.get<QCheckBox>("cbDisableAutoSave")->isChecked(), ticked);
        QCOMPARE(w.d().disableAutoSave, ticked);
        QVERIFY(w.dialogs.shown.empty());
    }

    void barcodeButtonOnlyWithThePrivateKey() {
        TestDirectory dir;
        {
            Window w;
            FormCreate(*w.form);
            QVERIFY(w.show());
            QVERIFY(!w.get("Button1")->isVisible());
            QVERIFY(!w.get("ReadFileButton")->isVisible());
            // A key placed later does not bring the buttons.
            QVERIFY(QFile::copy(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), dir.path("private.key")));
            QVERIFY(!w.get("Button1")->isVisible());
            QVERIFY(!w.get("ReadFileButton")->isVisible());
        }
        Window w;
        FormCreate(*w.form);
        QVERIFY(w.show());
        QVERIFY(w.get("Button1")->isVisible());
        QCOMPARE(w.get<QPushButton>("Button1")->text(), QStringLiteral("Считать штрих-код"));
        QVERIFY(w.get("Button1")->isEnabled());
        QVERIFY(w.get("ReadFileButton")->isVisible());
        QCOMPARE(w.get<QPushButton>("ReadFileButton")->text(), QStringLiteral("Считать из файла"));
    }

    void savedDeclarationOffered_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("no") << false << false;
        QTest::newRow("yes, cancelled") << true << false;
    }
    void savedDeclarationOffered() {
        QFETCH(bool, answer);
        QFETCH(bool, chosen);
        TestDirectory dir;
        QVERIFY(saveSample(dir, QStringLiteral("old.dkl")));
        Window w;
        w.dialogs.answer = answer;
        FormCreate(*w.form);
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QVERIFY(w.dialogs.shown[0].isQuestion);
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(w.dialogs.shown[0].text,
                 QStringLiteral("Загрузить информацию из ранее сохраненной справки в программу?"));
        QCOMPARE(w.dialogs.shown[0].icon, MessageIcon::Information);
        QCOMPARE(w.chooser.openCalls, answer ? 1 : 0);
        if (answer) {
            QCOMPARE(w.chooser.openFilters,
                     (QStringList{QStringLiteral("All (*)"), QStringLiteral("Deklaris File (*.dkl)")}));
            QCOMPARE(w.chooser.openSelectedFilter, QStringLiteral("Deklaris File (*.dkl)"));
            QCOMPARE(QDir(w.chooser.openDirectory), QDir::current());
        }
        Q_UNUSED(chosen);
        QVERIFY(w.edit("_f")->text().isEmpty()); // nothing loaded
    }

    // The declaration chosen at start-up fills the window; printed from the window into a PDF
    // it is the declaration deklaris-cli prints from the same file.
    void loadedDeclarationPrintsAsTheCliPrintsIt() {
        if (!haveTool("pdftotext"))
            QSKIP("pdftotext is not installed");
        TestDirectory dir;
        QVERIFY(saveSample(dir, QStringLiteral("sample.dkl")));
        Window w;
        w.chooser.answers = {dir.path(QStringLiteral("sample.dkl")), dir.path(QStringLiteral("window.pdf"))};
        FormCreate(*w.form);
        QVERIFY(w.show());
        QCOMPARE(w.dialogs.shown.size(), size_t(1)); // the question, nothing else

        // Title page.
        QCOMPARE(w.edit("_f")->text(), QStringLiteral("Петров"));
        QCOMPARE(w.edit("_i")->text(), QStringLiteral("Иван"));
        QCOMPARE(w.edit("_o")->text(), QStringLiteral("Сергеевич"));
        QCOMPARE(w.edit("dr")->text(), QStringLiteral("14.07.1972"));
        QVERIFY(
            w.edit("WorkPlace")->text().startsWith(QStringLiteral("Министерство экономического развития")));
        QCOMPARE(w.get<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Москва"));
        QVERIFY(w.edit("Address")->text().startsWith(QStringLiteral("ул. Профсоюзная")));
        QVERIFY(
            w.edit("LabeledEdit1")->text().startsWith(QStringLiteral("Департамент государственной службы")));
        QVERIFY(w.get<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(w.get("Panel2")->isVisible());
        QCOMPARE(w.get<QComboBox>("ComboBox2")->currentText(), QStringLiteral("супруги"));
        QCOMPARE(w.edit("_f2")->text(), QStringLiteral("Петрова"));
        QCOMPARE(w.edit("dr2")->text(), QStringLiteral("02.03.1975"));
        QVERIFY(w.get<QRadioButton>("RadioButton4")->isChecked());
        QVERIFY(w.get<QRadioButton>("RadioButton7")->isChecked());
        QCOMPARE(w.edit("DateEdit1")->text(), QStringLiteral("15.03.2026"));
        QCOMPARE(w.edit("dr")->palette().color(QPalette::Base), QColor(Qt::white));
        // Section 1.
        QCOMPARE(w.edit("Edit1")->text(), QStringLiteral("845000,50"));
        QCOMPARE(w.edit("Edit3")->text(), QString());
        QCOMPARE(w.edit("Edit5")->text(), QStringLiteral("4210,15"));
        QVERIFY(w.form->otherIncomeRowCount() >= 2);
        QCOMPARE(w.form->otherIncomeRow(0)->le1()->text(), QStringLiteral("Пенсия по старости"));
        QCOMPARE(w.form->otherIncomeRow(0)->le2()->text(), QStringLiteral("96000"));
        // The rows made while the window was still hidden show whole within their list.
        for (int i = 0; i < w.form->otherIncomeRowCount(); ++i) {
            QWidget* amount = w.form->otherIncomeRow(i)->le2();
            QWidget* list = w.get("Panel1");
            QVERIFY(list->rect().contains(QRect(amount->mapTo(list, QPoint(0, 0)), amount->size())));
        }
        // Sections 2.1 to 5.2 are in the declaration the window holds.
        Declaration fromFile;
        QVERIFY(LoadDeclaration(fromFile, QStringLiteral("sample.dkl")));
        QCOMPARE(SaveFileBytes(w.d()), SaveFileBytes(fromFile));
        // The frames of sections 2.1 to 5.2 show it.
        for (const char* name : {"land", "tc"}) {
            auto* frame = w.form->findChild<THouseFrame*>(QString::fromLatin1(name));
            QVERIFY2(frame, name);
            QCOMPARE(frame->model()->rowCount(), static_cast<int>(frame->list().rows().size()));
            QCOMPARE(frame->model()->index(0, 1).data().toString(), text(frame->list().rows()[0][1]));
            QVERIFY(!frame->model()->index(0, 1).data().toString().isEmpty());
        }
        for (int t = 0; t < kTableCount; ++t) {
            auto* frame = w.form->findChild<TAltTable*>(QStringLiteral("bank%1").arg(t + 1));
            QVERIFY(frame);
            QCOMPARE(frame->parentWidget(), w.tabs()->page(3 + t));
            const SectionTable& table = w.d().tables[static_cast<size_t>(t)];
            QCOMPARE(frame->model()->rowCount(), table.DataRowCount());
            QCOMPARE(frame->model()->index(0, 1).data().toString(), text(table.GetCell(1, 1)));
            QVERIFY(!text(table.GetCell(1, 1)).isEmpty());
        }
        // Every page holds something: each caption turns bold as the user goes through them.
        for (int i = 0; i <= 9; ++i)
            w.clickTab(i % 9);
        for (int i = 0; i < 9; ++i)
            QVERIFY2(w.tabs()->tabWeight(i) == 700, qPrintable(QString::number(i)));
        w.dialogs.shown.resize(1);

        w.get<QPushButton>("SavePdfButton")->click();
        QCOMPARE(w.chooser.saveCalls, 1);
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        QVERIFY(w.dialogs.shown[1].text.startsWith(QStringLiteral("Справка сохранена в файл")));
        QVERIFY(QFile::exists(dir.path(QStringLiteral("window.pdf"))));

        const CliRun cli = runCli({QStringLiteral("print"), QStringLiteral("sample.dkl"),
                                   QStringLiteral("-o"), QStringLiteral("cli.pdf")},
                                  dir.dir().path());
        QCOMPARE(cli.status, 0);
        const QString fromWindow = withoutPrintTime(pdfText(dir.path(QStringLiteral("window.pdf"))));
        const QString fromCli = withoutPrintTime(pdfText(dir.path(QStringLiteral("cli.pdf"))));
        QVERIFY(fromWindow.contains(QStringLiteral("Петров")));
        QVERIFY(fromWindow.contains(QStringLiteral("<время печати>")));
        QCOMPARE(fromWindow, fromCli);
        // A PDF reader names either file by the form and the declarant, not by the spooler's
        // name of a print job.
        if (haveTool("pdfinfo")) {
            const QString title = QStringLiteral("Справка о доходах, об имуществе и обязательствах имущественного "
                                                 "характера — Петров Иван Сергеевич");
            QCOMPARE(pdfTitle(dir.path(QStringLiteral("window.pdf"))), title);
            QCOMPARE(pdfTitle(dir.path(QStringLiteral("cli.pdf"))), title);
        }
    }

    void printChecksComeFirst() {
        TestDirectory dir;
        Window w;
        FormCreate(*w.form);
        QVERIFY(w.show());
        w.chooser.answers = {dir.path(QStringLiteral("out.pdf"))};
        w.get<QPushButton>("SavePdfButton")->click();
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QVERIFY(w.dialogs.shown[0].text.startsWith(QStringLiteral("Внимание! Заполните обязательные поля")));
        // The file is asked for only once the checks have passed, as printing asks nothing.
        QCOMPARE(w.chooser.saveCalls, 0);
        QVERIFY(!QFile::exists(dir.path(QStringLiteral("out.pdf"))));

        // A place of work too short: the message, and the focus goes there.
        w.dialogs.shown.clear();
        for (const auto& [name, value] :
             {std::pair{"_f", "Петров"}, std::pair{"_i", "Иван"}, std::pair{"_o", "Иванович"},
              std::pair{"dr", "01.01.1980"}, std::pair{"Address", "ул. Мира, 1"},
              std::pair{"LabeledEdit1", "Отдел кадров"}, std::pair{"Edit1", "100"},
              std::pair{"WorkPlace", "МФ"}})
            w.edit(name)->setText(QString::fromUtf8(value));
        w.chooser.answers = {dir.path(QStringLiteral("out.pdf"))};
        w.get<QPushButton>("SavePdfButton")->click();
        QCOMPARE(w.dialogs.texts(), QStringList{QStringLiteral(
                                        "Поле \"Основное место работы\" должно быть больше 3-х знаков.")});
        QTRY_VERIFY(w.edit("WorkPlace")->hasFocus());
        QCOMPARE(w.chooser.saveCalls, 0);
        QVERIFY(!QFile::exists(dir.path(QStringLiteral("out.pdf"))));
        // The checks passed, the file dialog cancelled: nothing at all.
        w.dialogs.shown.clear();
        w.chooser.answers.clear();
        w.edit("WorkPlace")->setText(QStringLiteral("МФ РФ, специалист"));
        w.get<QPushButton>("SavePdfButton")->click();
        QCOMPARE(w.chooser.saveCalls, 1);
        QVERIFY(w.dialogs.shown.empty());
        QVERIFY(!QFile::exists(dir.path(QStringLiteral("out.pdf"))));
        // Given a name, the file is written without the checks asked a second time.
        w.chooser.answers = {dir.path(QStringLiteral("out.pdf"))};
        w.get<QPushButton>("SavePdfButton")->click();
        QCOMPARE(w.chooser.saveCalls, 2);
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QVERIFY(w.dialogs.shown[0].text.startsWith(QStringLiteral("Справка сохранена в файл")));
        QVERIFY(QFile::exists(dir.path(QStringLiteral("out.pdf"))));
    }

    // A load selects the radio buttons through their own rules, as clicks would.
    void loadSetsTheChoices_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("addresseeShown");
        QTest::newRow("government") << QByteArray(R"({"person": {"postType": "government"}})")
                                    << "RadioButton5" << false;
        QTest::newRow("judge, holder")
            << QByteArray(R"({"person": {"postType": "judge", "position": "holder"}})") << "RadioButton11"
            << true;
        QTest::newRow("no post") << QByteArray(R"({"person": {"postType": null}})") << QString() << true;
    }
    void loadSetsTheChoices() {
        QFETCH(QByteArray, json);
        QFETCH(QString, checked);
        QFETCH(bool, addresseeShown);
        TestDirectory dir;
        QVERIFY(dir.write(QStringLiteral("in.json"), json));
        QCOMPARE(runCli({QStringLiteral("save"), QStringLiteral("in.json"), QStringLiteral("in.dkl")},
                        dir.dir().path())
                     .status,
                 0);
        Window w;
        QVERIFY(w.show());
        QTest::mouseClick(w.get("RadioButton5"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
        QTest::mouseClick(w.get("RadioButton6"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 7));
        QVERIFY(w.form->LoadDeclarationFile(QStringLiteral("in.dkl")));
        for (int i = 5; i <= 12; ++i) {
            const QString name = QStringLiteral("RadioButton%1").arg(i);
            QCOMPARE(w.get<QRadioButton>(qPrintable(name))->isChecked(), name == checked);
        }
        QCOMPARE(w.get("LabeledEdit1")->isVisible(), addresseeShown);
        QCOMPARE(w.get("Label6")->isVisible(), addresseeShown);
        QCOMPARE(w.get<QRadioButton>("RadioButton4")->isChecked(), w.d().person.holder);
        QVERIFY(w.get<QRadioButton>("RadioButton1")->isChecked());
    }

    // A save file holds rows that the tables' add rule refuses when typed (an opening date
    // before 1950, a row with an empty cell), an entry with an empty field and an other income
    // without an amount: the window loads all of them into its frames.
    void loadedRowsTheRulesRefuse() {
        TestDirectory dir;
        QVERIFY(dir.write(QStringLiteral("in.json"), R"({
            "income": {"other": [{"kind": "Аренда", "amount": ""}, {"kind": "Пенсия", "amount": "3000"}]},
            "realEstate": [[["Участок", "", "Тверь", "600"], ["Второй", "собственность", "Тверь", "10"]]],
            "tables": {"3": [["Сбербанк", "40817810000000000001", "31.12.1949", "текущий", "1"],
                             ["ВТБ", "40817810000000000002", "01.01.2001", "вклад", "2"]],
                       "4.1": [["ООО", "", "10", "50", "устав"], ["АО", "Москва", "1", "1", "покупка"]]}})"));
        QCOMPARE(runCli({QStringLiteral("save"), QStringLiteral("in.json"), QStringLiteral("in.dkl")},
                        dir.dir().path())
                     .status,
                 0);
        Window w;
        w.chooser.answers = {dir.path(QStringLiteral("in.dkl"))};
        FormCreate(*w.form);
        QVERIFY(w.show());
        // The question whether to load, and nothing else.
        QVERIFY2(w.dialogs.shown.size() == 1, qPrintable(w.dialogs.texts().join('\n')));
        auto* accounts = w.form->findChild<TAltTable*>(QStringLiteral("bank1"));
        QCOMPARE(accounts->model()->rowCount(), 2);
        QCOMPARE(accounts->model()->index(0, 3).data().toString(), QStringLiteral("31.12.1949"));
        QCOMPARE(accounts->model()->index(1, 1).data().toString(), QStringLiteral("ВТБ"));
        auto* shares = w.form->findChild<TAltTable*>(QStringLiteral("bank2"));
        QCOMPARE(shares->model()->rowCount(), 2);
        QCOMPARE(shares->model()->index(0, 1).data().toString(), QStringLiteral("ООО"));
        QCOMPARE(shares->model()->index(1, 1).data().toString(), QStringLiteral("АО"));
        auto* land = w.form->findChild<THouseFrame*>(QStringLiteral("land"));
        QCOMPARE(land->model()->rowCount(), 2);
        QCOMPARE(land->model()->index(0, 1).data().toString(), QStringLiteral("Участок"));
        QCOMPARE(w.form->otherIncomeRowCount(), 2);
        QCOMPARE(w.form->otherIncomeRow(1)->le2()->text(), QStringLiteral("3000"));
        // Saved again from the window, the file is the one loaded.
        w.get<QPushButton>("Button4")->click();
        QCOMPARE(dir.read(QStringLiteral("deklaris.dkl")), dir.read(QStringLiteral("in.dkl")));
    }

    // "Сохранить в PDF" onto a file system with too little room: the window says so, and
    // neither the PDF nor a temporary file is left; the automatic save before it goes through.
    void pdfOntoAFullFileSystem() {
        TestDirectory dir;
        QVERIFY(saveSample(dir, QStringLiteral("sample.dkl")));
        Window w;
        w.chooser.answers = {dir.path(QStringLiteral("sample.dkl"))};
        FormCreate(*w.form);
        QVERIFY(w.show());
        w.dialogs.shown.clear();
        QVERIFY(dir.write(QStringLiteral("out.pdf"), "the previous PDF"));
        w.chooser.answers = {dir.path(QStringLiteral("out.pdf"))};
        {
            const FileSizeLimit limit(30000);
            w.get<QPushButton>("SavePdfButton")->click();
        }
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QVERIFY2(w.dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось записать файл")),
                 qPrintable(w.dialogs.shown[0].text));
        QCOMPARE(dir.read(QStringLiteral("out.pdf")), QByteArray("the previous PDF"));
        QCOMPARE(dir.entries().filter(QStringLiteral("pdf")), QStringList{QStringLiteral("out.pdf")});
    }

    // Read-only media: the switch is ticked and disabled, and nothing at all is written.
    void lockedOffWritesNothing() {
        TestDirectory dir;
        Window w;
        w.form->lockAutoSaveOff();
        QVERIFY(w.show());
        auto* box = w.get<QCheckBox>("cbDisableAutoSave");
        QVERIFY(box->isChecked());
        QVERIFY(!box->isEnabled());
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        w.clickTab(0);
        w.get<QPushButton>("Button4")->click();
        w.form->close();
        QVERIFY(dir.entries().isEmpty());
    }

    // "Распечатать справку" saves first and runs the job on the chosen printer; where there is
    // no printer at all, the user is told that printing could not start.
    void printButtonRunsTheJob() {
        TestDirectory dir;
        QVERIFY(saveSample(dir, QStringLiteral("sample.dkl")));
        Window w;
        QVERIFY(w.form->LoadDeclarationFile(QStringLiteral("sample.dkl")));
        QVERIFY(w.show());
        if (!w.form->printerName().isEmpty() || !DefaultPrinterName().isEmpty())
            QSKIP("a printer is installed here: nothing is printed by a test");
        w.get<QPushButton>("BitBtn10")->click();
        QVERIFY(dir.entries().contains(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                                       QStringLiteral("_Петрова_Мария.dkl")));
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QVERIFY(w.dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось")));
    }

    void referenceTexts() {
        Window w;
        const QString memo1 = w.get<QPlainTextEdit>("Memo1")->toPlainText();
        QVERIFY(
            memo1.startsWith(QStringLiteral("1. Требуется указание в справке о доходах, об имуществе и "
                                            "обязательствах имущественного характера "
                                            "получаемое пособие на ребенка, а также алименты, пенсии и")));
        for (const char* name : {"Memo1", "Memo2", "Memo3", "Memo4", "Memo5"})
            QVERIFY(w.get<QPlainTextEdit>(name)->isReadOnly());
        QVERIFY(w.get<QPlainTextEdit>("Memo5")->toPlainText().contains(QStringLiteral("4 330 рублей")));
        QVERIFY(w.get<QPlainTextEdit>("Memo3")->toPlainText().contains(QStringLiteral("металлический счет")));
    }

    void folderHeldByAnotherProgram_data() {
        QTest::addColumn<bool>("lookOnly");
        QTest::newRow("looking only") << true;
        QTest::newRow("quitting") << false;
    }
    // A second program started in a folder that a first one holds (a process of its own)
    // asks, naming the first, whether to look only or to quit. Looking only writes nothing
    // into the folder: no dictionary, no settings, no save file. Once the first has ended,
    // the next start takes the folder without a word.
    void folderHeldByAnotherProgram() {
        QFETCH(bool, lookOnly);
        TestDirectory dir;
        QProcess first;
        first.start(QStringLiteral(DEKLARIS_LOCK_HOLDER), {dir.dir().path()});
        QVERIFY(first.waitForReadyRead(30000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("locked"));
        const QByteArray lockFile = dir.read(QStringLiteral(".deklaris.lock"));
        QVERIFY(!lockFile.isEmpty());
        {
            Window w;
            w.dialogs.answer = lookOnly;
            QCOMPARE(FormCreate(*w.form), lookOnly);
            QCOMPARE(w.dialogs.shown.size(), size_t(1));
            QVERIFY(w.dialogs.shown[0].isQuestion);
            QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Внимание"));
            const QString holder = QStringLiteral("процесс %1 на компьютере %2")
                                       .arg(first.processId())
                                       .arg(QSysInfo::machineHostName());
            QCOMPARE(
                w.dialogs.shown[0].text,
                QStringLiteral("Папка \"%1\" уже используется другой программой Декларис (%2). Открыть её "
                               "только для чтения? Ничего не будет сохраняться в эту папку. \"Нет\" "
                               "закрывает программу.")
                    .arg(QDir::toNativeSeparators(QDir::currentPath()), holder));
            if (lookOnly) {
                QVERIFY(w.show());
                auto* box = w.get<QCheckBox>("cbDisableAutoSave");
                QVERIFY(box->isChecked());
                QVERIFY(!box->isEnabled());
                QVERIFY(!w.form->dictionaries().banks().empty());
                QVERIFY(!w.form->dictionaries().currencies().empty());
                typeInto(w.edit("_f"), QStringLiteral("петров"));
                w.clickTab(0);
                w.get<QPushButton>("Button4")->click();
                w.form->close();
                QCOMPARE(w.dialogs.shown.size(), size_t(1));
            }
        }
        QCOMPARE(dir.entries(), QStringList{QStringLiteral(".deklaris.lock")});
        QCOMPARE(dir.read(QStringLiteral(".deklaris.lock")), lockFile);
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(dir.entries().isEmpty());

        Window next;
        QVERIFY(FormCreate(*next.form));
        QVERIFY(next.dialogs.shown.empty());
        QVERIFY(dir.entries().contains(QStringLiteral(".deklaris.lock")));
        QVERIFY(dir.entries().contains(QStringLiteral("bik.csv")));
    }

    // A first program killed outright leaves its lock file behind: the next start takes the
    // folder over without a word, and holds it.
    void folderOfAKilledProgram() {
        TestDirectory dir;
        QProcess first;
        first.start(QStringLiteral(DEKLARIS_LOCK_HOLDER), {dir.dir().path()});
        QVERIFY(first.waitForReadyRead(30000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("locked"));
        first.kill();
        QVERIFY(first.waitForFinished(30000));
        QVERIFY(dir.entries().contains(QStringLiteral(".deklaris.lock")));
        Window w;
        QVERIFY(FormCreate(*w.form));
        QVERIFY(w.dialogs.shown.empty());
        FolderLock other;
        QCOMPARE(other.tryLock(), FolderLock::Outcome::InUse);
    }

    void hostileFilesAtStartUp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("bik.csv, a FIFO") << "bik.csv"
                                         << "fifo"
                                         << "это канал (FIFO), а не обычный файл";
        QTest::newRow("okv.csv, a FIFO") << "okv.csv"
                                         << "fifo"
                                         << "это канал (FIFO), а не обычный файл";
        QTest::newRow("settings.ini, a FIFO") << "settings.ini"
                                              << "fifo"
                                              << "это канал (FIFO), а не обычный файл";
        QTest::newRow("settings.ini of 95 MB") << "settings.ini"
                                               << "huge"
                                               << "файл больше 16 КБ";
        QTest::newRow("bik.csv of 96 MB") << "bik.csv"
                                          << "huge"
                                          << "файл больше 50 МБ";
    }
    // A FIFO or a huge file under the name of a dictionary or of settings.ini: the start-up
    // goes through at once, says which file it did not use, and uses the built-in copy or the
    // defaults; the file stays as it was.
    void hostileFilesAtStartUp() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestDirectory dir;
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(dir.path(name)).constData(), 0666) == 0);
        } else {
            QFile huge(dir.path(name));
            QVERIFY(huge.open(QIODevice::WriteOnly) &&
                    huge.resize(name == QLatin1String("bik.csv") ? 96 << 20 : 95 << 20));
        }
        Window w;
        QVERIFY(FormCreate(*w.form));
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QVERIFY2(w.dialogs.shown[0].text.startsWith(
                     QStringLiteral("Файл %1 не использован: %2.").arg(name, reason)),
                 qPrintable(w.dialogs.shown[0].text));
        QVERIFY(!w.form->dictionaries().banks().empty());
        QVERIFY(!w.form->dictionaries().currencies().empty());
        QVERIFY(!w.get<QCheckBox>("cbDisableAutoSave")->isChecked());
        QCOMPARE(QFileInfo(dir.path(name)).isFile(), kind != QLatin1String("fifo"));
    }

    // A save file's name planted as a link to someone's file elsewhere: the automatic save
    // says it does not write through the link, and the file elsewhere stays as it was.
    void noSaveThroughALink() {
        TestDirectory dir;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("someone else's file") > 0);
        }
        QVERIFY(QFile::link(victim, dir.path(QStringLiteral("deklaris.dkl"))));
        Window w;
        w.dialogs.answer = false; // no saved declaration loaded
        QVERIFY(FormCreate(*w.form));
        QVERIFY(w.show());
        w.dialogs.shown.clear();
        typeInto(w.edit("_f"), QStringLiteral("петров"));
        w.clickTab(0);
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(
            w.dialogs.shown[0].text,
            QStringLiteral(
                "Не удалось сохранить файл \"deklaris.dkl\": это символическая ссылка, а не обычный файл"));
        QFile f(victim);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("someone else's file"));
        QCOMPARE(QFileInfo(dir.path(QStringLiteral("deklaris.dkl"))).symLinkTarget(), victim);
    }
};

QTEST_MAIN(TestStartup)
#include "TestStartup.moc"
