// The print job on the recording surface: its checks stop it before anything is drawn, its
// question, and where the sections go.

#include "model/Cp1251.h"
#include "model/DeclarationJson.h"
#include "packlib/RsaKey.h"
#include "print/PdfExport.h"
#include "print/PrintJob.h"
#include "print/PrintUnit.h"
#include "print/SectionPages.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"
#include "surface/PrinterSurface.h"
#include "surface/RecordingSurface.h"
#include "tests/model/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <openssl/evp.h>

using cp1251::lit;

namespace {

Declaration sample() {
    QFile f(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no sample");
    Declaration d;
    QString error;
    if (!DeclarationFromJson(f.readAll(), d, &error))
        qFatal("%s", qPrintable(error));
    return d;
}

// The smallest declaration the checks let through.
Declaration minimal() {
    Declaration d;
    d.person.surname = lit("Иванов");
    d.person.firstName = lit("Иван");
    d.person.patronymic = lit("Иванович");
    d.person.birthDate = "01.01.1970";
    d.person.workPlace = lit("Министерство");
    d.person.address = lit("ул. Лесная, д. 1");
    d.person.addressee = lit("Отдел кадров");
    d.income.amounts[0] = "1000";
    return d;
}

std::vector<std::array<std::string, 5>> rows(int n, const std::string& what) {
    std::vector<std::array<std::string, 5>> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(
            {what + " " + std::to_string(i), lit("кредитор"), lit("договор"), "1000", lit("условия")});
    return out;
}

// The page on which the first text item containing `text` was drawn; -1 if none.
int pageOf(const RecordingSurface& s, const std::string& text) {
    for (const auto& item : s.texts()) {
        if (item.text.find(text) != std::string::npos)
            return item.page;
    }
    return -1;
}

int limitOf(Section s) {
    return s == Section::S52 ? -12000 : (s == Section::S1 ? -16000 : -15500);
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT

private slots:
    void checks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString required =
            QStringLiteral("Внимание! Заполните обязательные поля, выделенные желтым цветом, в "
                           "разделах: Титульная страница, 1. Сведения о доходах!");
        QTest::newRow("surname") << "surname" << required << "";
        QTest::newRow("birth date mask") << "birthDate" << required << "";
        QTest::newRow("income 1") << "income1" << required << "";
        QTest::newRow("address") << "address" << required << "";
        QTest::newRow("addressee") << "addressee" << required << "";
        QTest::newRow("work place") << "workPlace"
                                    << "Поле \"Основное место работы\" должно быть больше 3-х знаков."
                                    << "WorkPlace";
        QTest::newRow("relative's work place")
            << "relWorkPlace"
            << "Дополнительное поле \"Основное место работы\" должно быть больше 3-х знаков."
            << "WorkPlace2";
    }
    void checks() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Declaration d = minimal();
        if (field == "surname")
            d.person.surname.clear();
        else if (field == "birthDate")
            d.person.birthDate = kEmptyDate;
        else if (field == "income1")
            d.income.amounts[0].clear();
        else if (field == "address")
            d.person.address.clear();
        else if (field == "addressee")
            d.person.addressee.clear();
        else if (field == "workPlace")
            d.person.workPlace = "ab";
        else if (field == "relWorkPlace") {
            d.person.aboutRelative = true;
            d.person.relWorkPlace = "ab";
        }
        RecordingDialogs dialogs;
        int saved = 0;
        PrintJob job(d, dialogs);
        job.saveFirst = [&] { ++saved; };
        RecordingSurface printer;
        const PrintJob::Result result = job.Run(printer, "printer");
        QCOMPARE(saved, 1); // the job saves before its checks
        QCOMPARE(result.outcome, PrintJob::Outcome::Stopped);
        QCOMPARE(result.focusField, focus);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QVERIFY(!printer.begun);
        QVERIFY(printer.items.empty());
    }

    void checksThatDoNotApply() {
        Declaration d = minimal();
        d.person.relWorkPlace = "ab"; // the declarant's own declaration does not need it
        d.person.postType = PostType::Government;
        d.person.addressee.clear(); // hidden for a member of the Government
        RecordingDialogs dialogs;
        PrintJob::Result result;
        QVERIFY(PrintJob(d, dialogs).Check(result));
        QVERIFY(dialogs.shown.empty());
    }

    void partlyFilledTables() {
        Declaration d = minimal();
        d.table(TableSection::S52).SetCell(1, 1, lit("Кредит"));
        d.table(TableSection::S41).SetCell(2, 1, lit("Москва"));
        QVERIFY(!SectionTablesConsistent(d));
        RecordingDialogs no(false);
        RecordingSurface printer;
        QCOMPARE(PrintJob(d, no).Run(printer, "printer").outcome, PrintJob::Outcome::Stopped);
        QCOMPARE(no.shown.size(), size_t(1));
        QVERIFY(no.shown[0].isQuestion);
        QCOMPARE(no.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(no.shown[0].text,
                 QStringLiteral("У вас частично заполнены следующие разделы: "
                                "\r\n    - \"Раздел 4.1. Акции и иное участие в коммерческих организациях\";"
                                "\r\n    - \"Раздел 5.2. Прочие обязательства\";"
                                "\r\nВы хотите напечатать справку?"));
        QVERIFY(!printer.begun);

        RecordingDialogs yes(true);
        RecordingSurface printed;
        QCOMPARE(PrintJob(d, yes).Run(printed, "printer").outcome, PrintJob::Outcome::Printed);
        QVERIFY(printed.begun && printed.ended);
    }

    // A printer or file that cannot be opened is a failure the user is told about.
    void deviceThatCannotBeOpened() {
        const Declaration d = minimal();
        QTemporaryDir dir;
        PrinterSurface printer(QStringLiteral("No Such Printer 4711"));
        PdfSurface pdf(dir.filePath("missing/folder/out.pdf"));
        for (PageSurface* device : {static_cast<PageSurface*>(&printer), static_cast<PageSurface*>(&pdf)}) {
            RecordingDialogs dialogs;
            QCOMPARE(PrintJob(d, dialogs).Run(*device, "Office").outcome, PrintJob::Outcome::DeviceError);
            QCOMPARE(dialogs.shown.size(), size_t(1));
            QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
            QVERIFY(dialogs.shown[0].text.contains("Office"));
        }
    }

    // The job into a PDF file: the file replaces the old one only once the job has printed; a
    // job that stopped leaves the old file and nothing else; a file that cannot be written
    // stops the job before its first step.
    void pdfExport_data() {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("saves");
        QTest::addColumn<QString>("message");
        QTest::newRow("printed") << true << "out.pdf" << int(PrintJob::Outcome::Printed) << 1 << QString();
        QTest::newRow("stopped by a check") << false << "out.pdf" << int(PrintJob::Outcome::Stopped) << 1
                                            << QStringLiteral("Внимание! Заполните обязательные поля");
        QTest::newRow("no such folder") << true << "missing/out.pdf" << int(PrintJob::Outcome::DeviceError)
                                        << 0 << QStringLiteral("Не удалось записать файл \"");
    }
    void pdfExport() {
        QFETCH(bool, filled);
        QFETCH(QString, name);
        QFETCH(int, outcome);
        QFETCH(int, saves);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            QFile old(dir.filePath("out.pdf"));
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the previous PDF") > 0);
        }
        RecordingDialogs dialogs;
        int saved = 0;
        const PrintJob::Result result =
            ExportPdf(filled ? minimal() : Declaration(), dialogs, path, [&saved] { ++saved; });
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(saved, saves);
        if (message.isEmpty()) {
            QVERIFY2(dialogs.shown.empty(), qPrintable(dialogs.texts().join('\n')));
        } else {
            QCOMPARE(dialogs.shown.size(), size_t(1));
            QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
            QVERIFY2(dialogs.shown[0].text.startsWith(message), qPrintable(dialogs.shown[0].text));
        }
        QFile out(dir.filePath("out.pdf"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        if (outcome == int(PrintJob::Outcome::Printed))
            QVERIFY(bytes.startsWith("%PDF-"));
        else
            QCOMPARE(bytes, QByteArray("the previous PDF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});
    }

    // A section too large for one symbol still prints, without its barcode, and the user
    // learns which one it is before the pages come out.
    void sectionTooLongForItsBarcode() {
        Declaration d = minimal();
        std::vector<std::array<std::string, 5>> many;
        for (int i = 0; i < 150; ++i) {
            const std::string n = std::to_string(i * 7919 % 100000);
            many.push_back({lit("Облигация ") + n, lit("Эмитент ") + std::to_string(i * 31 % 977), n,
                            std::to_string(i), n + "0"});
        }
        d.table(TableSection::S42).setRows(many);
        QCOMPARE(JobBarcodes(d).tooLong(), QStringList{"4.2"});
        RecordingDialogs dialogs;
        RecordingSurface printer;
        QCOMPARE(PrintJob(d, dialogs).Run(printer, "printer").outcome, PrintJob::Outcome::Printed);
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Внимание"));
        // One section, named in the singular.
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("Сведения раздела 4.2 не помещаются в штрих-код: этот раздел "
                                                       "будет напечатан без штрих-кода."));
        QVERIFY(JobBarcodes(minimal()).tooLong().isEmpty());
        // The section prints without its symbol; the others have theirs.
        QCOMPARE(printer.ofKind(RecordedItem::Kind::Image).size(), std::size_t(kSectionCount - 1));
    }

    // A section whose text cannot be packed still prints, without its barcode, and the
    // message after the pages names every such section and the reason. Here encryption is
    // refused the way a system that allows only FIPS-approved providers refuses it.
    void packingFailureNamesTheSections() {
        QVERIFY(packlib::builtInPublicKey(nullptr)); // read while encryption still works
        RecordingDialogs dialogs;
        RecordingSurface printer;
        QCOMPARE(EVP_set_default_properties(nullptr, "fips=yes"), 1);
        const PrintJob::Outcome outcome = PrintJob(minimal(), dialogs).Run(printer, "printer").outcome;
        EVP_set_default_properties(nullptr, "");
        QCOMPARE(outcome, PrintJob::Outcome::Printed);
        QVERIFY(printer.ofKind(RecordedItem::Kind::Image).empty());
        QVERIFY(printer.findText(lit("Раздел 5. Сведения об обязательствах имущественного характера")));
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Разделы 1, 2.1, 2.2, 3, 4.1, 4.2, 5.1, 5.2 напечатаны без "
                                "штрих-кода: Не смогли зашифровать данные."));

        // With encryption back, the same job prints every barcode and says nothing.
        RecordingDialogs quiet;
        RecordingSurface again;
        QCOMPARE(PrintJob(minimal(), quiet).Run(again, "printer").outcome, PrintJob::Outcome::Printed);
        QVERIFY(quiet.shown.empty());
        QCOMPARE(again.ofKind(RecordedItem::Kind::Image).size(), std::size_t(kSectionCount));
    }

    // A printer set up by someone else (a print preview's, or one printing to a file) gets
    // the whole job too.
    void borrowedPrinter() {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("printer.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A5));
        RecordingDialogs dialogs;
        {
            PrinterSurface surface(printer);
            QCOMPARE(PrintJob(sample(), dialogs).Run(surface, "file").outcome, PrintJob::Outcome::Printed);
            QVERIFY(surface.pageCount() >= 9);
        }
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        QVERIFY(QFileInfo(dir.filePath("printer.pdf")).size() > 10000);
    }

    // Every decision follows the limits: a section starts a new page exactly when its measured
    // end, added to the current y, falls below its limit, and its table breaks its page when
    // even then it ends below -16000. The pages show it: each section's heading is on the page
    // the decision says.
    void pageBreaks_data() {
        QTest::addColumn<int>("rows51");
        QTest::addColumn<int>("rows52");
        for (int n51 : {0, 3, 6, 9, 12, 15, 18})
            QTest::addRow("5.1 with %d rows", n51) << n51 << 3;
        QTest::newRow("5.2 longer than a page") << 0 << 80;
    }
    void pageBreaks() {
        QFETCH(int, rows51);
        QFETCH(int, rows52);
        Declaration d = minimal();
        d.table(TableSection::S51).setRows(rows(rows51, lit("Квартира")));
        d.table(TableSection::S52).setRows(rows(rows52, lit("Кредит")));
        RecordingSurface printer;
        MeasuringSurface measuring;
        QVERIFY(printer.beginDocument("TEST - DOC"));
        const auto placements = PrintDeclarationPages(printer, measuring, d);
        QCOMPARE(placements.size(), size_t(kSectionCount));
        for (const auto& p : placements) {
            QCOMPARE(p.newPage, p.yBefore + p.measured < limitOf(p.section));
            const int start = p.newPage ? kPageTop : p.yBefore;
            QCOMPARE(p.breakAfterTable, start + p.measured < -16000);
            QVERIFY(p.yAfter < start);
        }
        // Section 5.2's heading is on the page after what was drawn before it exactly when
        // the job decided so.
        const auto& items = printer.items;
        const std::string heading = lit("5.2. Прочие обязательства <1>");
        const auto at = std::find_if(items.begin(), items.end(),
                                     [&](const RecordedItem& i) { return i.text == heading; });
        QVERIFY(at != items.end());
        const auto before =
            std::find_if(std::make_reverse_iterator(at), items.rend(),
                         [](const RecordedItem& i) { return i.kind != RecordedItem::Kind::EndPage; });
        QCOMPARE(at->page, before->page + (placements.back().newPage ? 1 : 0));
        const int lastRowPage = pageOf(printer, lit("Кредит ") + std::to_string(rows52));
        QVERIFY(lastRowPage >= at->page);
        if (rows52 > 40)
            QVERIFY(lastRowPage > at->page); // the table went on on the next page
    }

    // Section 5.2 ends with the signature block, so it moves to a new page earlier than the
    // others: among these declarations is one where -15500 would still have fitted.
    void lastSectionLimit() {
        bool seen = false;
        for (int n = 0; n <= 40 && !seen; ++n) {
            // Rows of section 4.2 move section 5.1 down and, at some point, onto a page of its
            // own, which leaves room below it.
            Declaration d = minimal();
            d.table(TableSection::S42).setRows(rows(n, lit("Облигация")));
            d.table(TableSection::S52).setRows(rows(3, lit("Кредит")));
            RecordingSurface printer;
            MeasuringSurface measuring;
            printer.beginDocument("TEST - DOC");
            const auto last = PrintDeclarationPages(printer, measuring, d).back();
            seen = last.newPage && last.yBefore + last.measured >= -15500;
        }
        QVERIFY(seen);
    }

    // The job packs every section once: the measuring pass draws no symbol (a recording surface
    // in its place sees the texts and no picture) yet places every section where a pass that
    // draws the symbols would, and section 1's barcode under the title page is the very content
    // printed after the section.
    void packsEachSectionOnce() {
        const Declaration d = sample();
        RecordingSurface printer, measuring;
        QVERIFY(printer.beginDocument("TEST - DOC"));
        const JobBarcodes barcodes(d);
        const auto placements = PrintDeclarationPages(printer, measuring, d, barcodes);
        QVERIFY(!measuring.texts().empty());
        QVERIFY(measuring.ofKind(RecordedItem::Kind::Image).empty());
        QVERIFY(measuring.blackAreas().empty());

        using Printer = int (*)(PageSurface&, const Declaration&, int, AfterTable, const PageBarcode&);
        const Printer printers[] = {
            [](PageSurface& p, const Declaration& dd, int y, AfterTable b, const PageBarcode& code) {
                return PrintSection1(p, dd, y, b, false, code);
            },
            PrintSection21,
            PrintSection22,
            PrintSection3,
            PrintSection41,
            PrintSection42,
            PrintSection51,
            PrintSection52};
        std::vector<int> measuredWithSymbols;
        for (int s = 0; s < kSectionCount; ++s) {
            RecordingSurface scratch;
            const PageBarcode drawn{&barcodes[static_cast<Section>(s)], BarcodePass::Draw, nullptr};
            measuredWithSymbols.push_back(printers[s](scratch, d, 0, AfterTable::InOneRun, drawn));
            QCOMPARE(scratch.ofKind(RecordedItem::Kind::Image).size(), std::size_t(1));
        }
        QCOMPARE(placements.size(), std::size_t(kSectionCount));
        for (std::size_t i = 0; i < placements.size(); ++i)
            QCOMPARE(placements[i].measured,
                     measuredWithSymbols[static_cast<std::size_t>(placements[i].section)]);

        // Section 1 (under the title page and after the section), then one symbol a section.
        const auto images = printer.ofKind(RecordedItem::Kind::Image);
        QCOMPARE(images.size(), std::size_t(kSectionCount + 1));
        QCOMPARE(images[0].page, 0);
        QCOMPARE(images[1].page, 1);
        QCOMPARE(images[0].image, images[1].image);
        for (std::size_t i = 2; i < images.size(); ++i)
            QVERIFY(images[i].image != images[1].image);
    }

    // The sample's section 1 does not fit under its title page: the title page gets section
    // 1's barcode and the footer, section 1 starts on page 2.
    void sectionOneAfterTheTitlePage() {
        const Declaration d = sample();
        RecordingSurface printer;
        MeasuringSurface measuring;
        printer.beginDocument("TEST - DOC");
        const auto placements = PrintDeclarationPages(printer, measuring, d);
        QVERIFY(placements.front().newPage);
        QCOMPARE(pageOf(printer, lit("СПРАВКА")), 0);
        QCOMPARE(pageOf(printer, lit("Раздел 1. Сведения о доходах")), 1);
        int barsOnTitlePage = 0;
        for (const auto& [area, item] : printer.blackAreas())
            barsOnTitlePage += item->page == 0;
        QVERIFY(barsOnTitlePage > 0);
        const std::string footer = FooterNameLine(d);
        int footers = 0;
        for (const auto& item : printer.texts())
            footers += item.page == 0 && item.text.find(footer) != std::string::npos;
        QVERIFY(footers >= 1);
    }
};

QTEST_MAIN(TestPrintJob)
#include "TestPrintJob.moc"
