// Declarations whose table rows are taller than the room left on a page, or than a whole page:
// 101 other incomes in section 1's row 7, 99 entries of one kind in sections 2.1 and 2.2, an
// entry of 2.1 and a row of 5.2 of 3,000 characters, 200 rows in section 3. Printed by the job,
// every value is on the paper in its order (pdftotext reads the PDF), nothing lies below the
// page's bottom margin or reaches into the footer (the recording surface's boxes), and every
// barcode on the pages reads back, through Poppler and zxing-cpp, as exactly the content printed.
// Each section drawn on its own ends where the measuring surface says it ends.
//
// DEKLARIS_KEEP_TALL_ROWS=DIR keeps the printed PDFs there, to look at.

#include "model/Cp1251.h"
#include "print/PageLimits.h"
#include "print/PrintJob.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"
#include "surface/RecordingSurface.h"
#include "tests/printjob/PrintedPages.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <set>

namespace {

std::string cp(const QString& text) {
    return cp1251::fromUtf16(text);
}

// The smallest declaration the print job's checks let through.
Declaration minimal() {
    Declaration d;
    PersonData& p = d.person;
    p.surname = cp(QStringLiteral("Петров"));
    p.firstName = cp(QStringLiteral("Пётр"));
    p.patronymic = cp(QStringLiteral("Петрович"));
    p.birthDate = "03.04.1965";
    p.workPlace = cp(QStringLiteral("Министерство финансов"));
    p.address = cp(QStringLiteral("ул. Лесная, д. 1"));
    p.addressee = cp(QStringLiteral("Отдел кадров"));
    p.fillDate = "15.04.2010";
    d.income.amounts[0] = "1000";
    return d;
}

// A text of `length` characters that keeps to a few words, so that its section still packs into
// a symbol, with numbered marks along it that show its order on the paper.
QString longText(const QString& mark, int length) {
    QString text;
    for (int n = 1; text.size() < length; ++n)
        text += QStringLiteral("%1 (%2) Московская область, Одинцовский район, деревня Лесная, ")
                    .arg(mark)
                    .arg(n);
    return text.left(length).trimmed();
}

// The values a printed declaration must show, column by column: each list in the order of the
// paper (a table's columns are read on their own, as pdftotext may give them line by line or
// column by column).
using Columns = QList<QStringList>;

struct Case {
    Declaration declaration;
    Columns columns;
    bool packsIntoSymbols = true; // every section's content fits into a symbol
};

Case otherIncomes() {
    Case c{minimal(), {{}, {}}};
    for (int n = 1; n <= IncomeData::kMaxOtherRows; ++n) {
        c.declaration.income.other.push_back(
            {cp(QStringLiteral("Доход %1-й").arg(n)), std::to_string(1000000 + n)});
        c.columns[0] << QStringLiteral("Доход %1-й").arg(n);
        c.columns[1] << QStringLiteral("1 000 %1,00").arg(n, 3, 10, QLatin1Char('0'));
    }
    return c;
}

// 99 entries of one kind, alike but for the number the page gives each, so that the section
// still packs into a symbol.
Case oneKind(bool vehicles) {
    Case c{minimal(), {{}, {}}};
    const QString name = vehicles ? QStringLiteral("Лада Гранта") : QStringLiteral("Квартира");
    const QString place =
        vehicles ? QStringLiteral("ГИБДД г. Твери") : QStringLiteral("г. Тверь, ул. Садовая");
    std::vector<std::vector<EntryStore::Entry>> stores(vehicles ? 8 : 6);
    for (int n = 1; n <= EntryStore::kMaxEntries; ++n) {
        stores[2].push_back({cp(name), cp(QStringLiteral("индивидуальная")), cp(place),
                             vehicles ? std::string() : std::string("54,5")});
        c.columns[0] << QStringLiteral("%1) ").arg(n) + name;
        c.columns[1] << place;
    }
    (vehicles ? c.declaration.vehicles : c.declaration.realEstate).setStores(stores);
    return c;
}

Case longEstateEntry() {
    Case c{minimal(), {}};
    const QString address = longText(QStringLiteral("участок"), 3000);
    std::vector<std::vector<EntryStore::Entry>> stores(6);
    stores[0] = {
        {cp(QStringLiteral("Земельный участок")), cp(QStringLiteral("индивидуальная")), cp(address), "600"},
        {cp(QStringLiteral("Огород")), cp(QStringLiteral("общая")), cp(QStringLiteral("д. Лесная")), "30"}};
    c.declaration.realEstate.setStores(stores);
    c.columns << QStringList{QStringLiteral("1) Земельный участок"), QStringLiteral("2) Огород")}
              << address.split(QLatin1Char(' ')) + QStringList{QStringLiteral("д. Лесная")}
              << QStringList{QStringLiteral("600"), QStringLiteral("30")};
    return c;
}

Case longObligation() {
    Case c{minimal(), {}};
    const QString terms = longText(QStringLiteral("условие"), 3000);
    c.declaration.table(TableSection::S52)
        .setRows({{cp(QStringLiteral("кредит")), cp(QStringLiteral("ПАО Сбербанк")),
                   cp(QStringLiteral("договор")), "500000", cp(terms)},
                  {cp(QStringLiteral("заем")), cp(QStringLiteral("Иванов И. И.")),
                   cp(QStringLiteral("расписка")), "20000", cp(QStringLiteral("без процентов"))}});
    c.columns << QStringList{QStringLiteral("кредит"), QStringLiteral("заем")}
              << QStringList{QStringLiteral("500 000,00"), QStringLiteral("20 000,00")}
              << terms.split(QLatin1Char(' ')) + QStringList{QStringLiteral("без процентов")}
              << QStringList{QStringLiteral("Достоверность и полноту настоящих сведений подтверждаю.")};
    return c;
}

Case bankAccounts() {
    Case c{minimal(), {{}, {}, {}}};
    std::vector<std::array<std::string, 5>> rows;
    for (int n = 1; n <= 200; ++n) {
        const QString bank = QStringLiteral("Банк %1-й, г. Москва").arg(n);
        const std::string account = "40817810" + std::to_string(100000000000LL + n);
        rows.push_back({cp(bank), account, "01.02.2005", cp(QStringLiteral("текущий, рубль")),
                        std::to_string(200000 + n)});
        c.columns[0] << bank;
        c.columns[1] << QString::fromStdString(account);
        c.columns[2] << QStringLiteral("200 %1,00").arg(n, 3, 10, QLatin1Char('0'));
    }
    c.declaration.table(TableSection::S3).setRows(rows);
    c.packsIntoSymbols = false; // two hundred accounts are far more than a symbol holds
    return c;
}

Case caseNamed(const QString& name) {
    static const std::map<QString, std::function<Case()>> cases = {
        {QStringLiteral("101 other incomes"), otherIncomes},
        {QStringLiteral("99 entries of one kind in 2.1"), [] { return oneKind(false); }},
        {QStringLiteral("99 entries of one kind in 2.2"), [] { return oneKind(true); }},
        {QStringLiteral("a 2.1 entry of 3000 characters"), longEstateEntry},
        {QStringLiteral("a 5.2 row of 3000 characters"), longObligation},
        {QStringLiteral("200 rows in section 3"), bankAccounts},
    };
    return cases.at(name)();
}

} // namespace

class TestTallRows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The measuring pass cuts rows as the printing pass does: a section ends where it was measured
    // to end, also when its rows run over pages.
    void measuredWhereDrawn_data() { printed_data(); }
    void measuredWhereDrawn() {
        QFETCH(QString, name);
        const Declaration d = caseNamed(name).declaration;
        const JobBarcodes barcodes(d);
        using Printer = int (*)(PageSurface&, const Declaration&, int, AfterTable, const PageBarcode&);
        const auto section1 = [](PageSurface& s, const Declaration& dd, int y, AfterTable afterTable,
                                 const PageBarcode& b) {
            return PrintSection1(s, dd, y, afterTable, false, b);
        };
        const std::pair<Section, Printer> printers[] = {
            {Section::S1, section1},        {Section::S21, PrintSection21}, {Section::S22, PrintSection22},
            {Section::S3, PrintSection3},   {Section::S41, PrintSection41}, {Section::S42, PrintSection42},
            {Section::S51, PrintSection51}, {Section::S52, PrintSection52}};
        for (const auto& [section, print] : printers) {
            for (const int y : {0, kPageTop, -9000}) {
                MeasuringSurface measuring;
                RecordingSurface drawn;
                const int measured =
                    print(measuring, d, y, AfterTable::WhereItFits, barcodes.measuring(section));
                QCOMPARE(print(drawn, d, y, AfterTable::WhereItFits, barcodes.printing(section, nullptr)),
                         measured);
            }
        }
    }

    void printed_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"101 other incomes", "99 entries of one kind in 2.1", "99 entries of one kind in 2.2",
              "a 2.1 entry of 3000 characters", "a 5.2 row of 3000 characters", "200 rows in section 3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void printed() {
        QFETCH(QString, name);
        const Case c = caseNamed(name);
        const Declaration& d = c.declaration;
        const JobBarcodes barcodes(d);
        QCOMPARE(barcodes.tooLong().isEmpty(), c.packsIntoSymbols);

        // On the recording surface: nothing below the bottom margin, nothing in the footer's band
        // but the footer itself.
        RecordingSurface recording;
        QVERIFY(recording.beginDocument(kPrintDocumentTitle));
        {
            MeasuringSurface measuring(recording.pageSize());
            PrintDeclarationPages(recording, measuring, d, barcodes);
        }
        const QStringList outside = printed::outOfBounds(recording);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));

        // In the PDF: every value in its order.
        const QString keep = qEnvironmentVariable("DEKLARIS_KEEP_TALL_ROWS");
        const QString pdf =
            (keep.isEmpty() ? m_dir.path() : keep) + QLatin1Char('/') + name + QStringLiteral(".pdf");
        {
            PdfSurface surface(pdf);
            QVERIFY(surface.beginDocument(kPrintDocumentTitle));
            MeasuringSurface measuring(surface.pageSize());
            PrintDeclarationPages(surface, measuring, d, barcodes);
            QVERIFY(surface.endDocument());
        }
        const std::optional<QString> text = printed::pdfText(pdf);
        QVERIFY(text);
        for (const QStringList& column : c.columns) {
            const QString missing = printed::missingInOrder(*text, column);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QStringLiteral("\"%1\" is not on the paper in its place").arg(missing)));
        }

        // Every symbol read back is a content printed, byte for byte, and every content printed
        // is read back.
        const std::set<std::string> printedContents = printed::symbolsPrinted(barcodes);
        QVERIFY(!printedContents.empty());
        QVERIFY(printed::symbolsRead(pdf) == printedContents);
    }
};

QTEST_MAIN(TestTallRows)
#include "TestTallRows.moc"
