// What follows a section's table on the paper: its closing lines, rule, footnotes and barcode,
// and in section 5.2 first the signature block. Where it keeps above the page footer under the
// table it is drawn there as it always was; where it would reach into the footer or below the
// bottom margin, the page ends after the table and it opens the next page.
//
// printed: whole declarations whose tables end low on a page, as the job prints them (the cases
// of 5.2 and of the other sections whose closing texts used to run into the footer or off the
// paper, and one that always fitted). On the recording surface nothing but the footer reaches
// below the footer's top; in the PDF (pdftotext) the signature block and every footnote are
// there in their order; every symbol reads back (Poppler, zxing-cpp) byte for byte.
//
// anyStart: every section page drawn from y = -567 down to near the footer: nothing below the
// footer's top; where the section in one run keeps above it, the very same items; where not,
// the closing part at the top of the next page; the measuring pass ends where the drawing does.
//
// DEKLARIS_KEEP_AFTER_TABLE=DIR keeps the printed PDFs there, to look at.

#include "model/Cp1251.h"
#include "print/PageLimits.h"
#include "print/PrintJob.h"
#include "print/SectionWording.h"
#include "surface/MeasuringSurface.h"
#include "surface/PdfSurface.h"
#include "surface/RecordingSurface.h"
#include "tests/printjob/GeneratedDeclarations.h"
#include "tests/printjob/PrintedPages.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

using cp1251::lit;
using generated::cp;

// The 5.2 case that always fitted and those that did not, by where the closing part goes.
enum class Close { UnderTable, NextPage };

// Rows that pack well, so that every section gets its symbol: `rows[t]` alike rows in table t,
// the first of them with a first cell of `longCell` words, which wraps to many lines.
Declaration compact(std::array<int, kTableCount> rows, int longCell = 0) {
    Declaration d = generated::declaration(1, 0);
    for (int t = 0; t < kTableCount; ++t) {
        std::vector<std::array<std::string, 5>> cells;
        for (int i = 0; i < rows[static_cast<std::size_t>(t)]; ++i) {
            const QString first = longCell > 0 && i == 0 ? QStringLiteral("долгий текст ").repeated(longCell)
                                                         : QStringLiteral("кредит в банке");
            cells.push_back({cp(first), cp(QStringLiteral("ПАО Сбербанк")), std::to_string(1000 + i), "12",
                             cp(QStringLiteral("договор"))});
        }
        d.table(static_cast<TableSection>(t)).setRows(cells);
    }
    return d;
}

std::array<int, kTableCount> onlyIn(TableSection t, int rows) {
    std::array<int, kTableCount> out{};
    out[static_cast<std::size_t>(t)] = rows;
    return out;
}

// Alike rows that pack well into table t.
void setCompactRows(Declaration& d, TableSection t, int rows) {
    d.table(t) = compact(onlyIn(t, rows)).table(t);
}

// Alike entries of the first kind of a list.
std::vector<std::vector<EntryStore::Entry>> compactEntries(int kinds, int entries, bool vehicles) {
    std::vector<std::vector<EntryStore::Entry>> stores(static_cast<std::size_t>(kinds));
    for (int i = 0; i < entries; ++i)
        stores[0].push_back({cp(vehicles ? QStringLiteral("Лада") : QStringLiteral("Квартира")),
                             cp(QStringLiteral("индивидуальная")),
                             cp(vehicles ? QStringLiteral("ГИБДД") : QStringLiteral("г. Тверь")),
                             vehicles ? std::string() : std::string("54,5")});
    return stores;
}

// Declarations in which one section's entries, a few random words each, are more than a symbol
// holds: that section prints without its barcode, so its footnotes are the last thing it draws,
// and they used to run into the footer. (With its barcode, the job's measure of a section other
// than 5.2 reaches far enough below its footnotes and symbol to start it on a new page in time.) The section
// after it is long enough to start a page of its own (with its barcode): a section drawn right under one
// without a barcode is printed over that one's last wrapped footnote line, which is another matter.
Declaration noSymbolIn(Section s) {
    const int next = 40;
    auto withTable = [](unsigned seed, int scale, TableSection t) {
        const Declaration full = generated::declaration(seed, scale);
        Declaration d = generated::declaration(seed, 0);
        d.table(t) = full.table(t);
        return d;
    };
    Declaration d;
    switch (s) {
    case Section::S1:
        d = generated::declaration(1, 0);
        d.income = generated::declaration(1, 60).income;
        d.realEstate.setStores(compactEntries(6, next, false));
        break;
    case Section::S21:
        d = generated::declaration(1, 0);
        d.realEstate = generated::declaration(1, 31).realEstate;
        d.vehicles.setStores(compactEntries(8, next, true));
        break;
    case Section::S22:
        d = generated::declaration(1, 0);
        d.vehicles = generated::declaration(1, 59).vehicles;
        setCompactRows(d, TableSection::S3, next);
        break;
    case Section::S3:
        d = withTable(1, 29, TableSection::S3);
        setCompactRows(d, TableSection::S41, next);
        break;
    case Section::S41:
        d = withTable(1, 30, TableSection::S41);
        setCompactRows(d, TableSection::S42, next);
        break;
    case Section::S42:
        d = withTable(1, 30, TableSection::S42);
        setCompactRows(d, TableSection::S51, next);
        break;
    case Section::S51:
    case Section::S52:
        d = withTable(1, 60, TableSection::S51);
        setCompactRows(d, TableSection::S52, next);
        break;
    }
    return d;
}

struct Case {
    std::function<Declaration()> declaration;
    Section section;             // whose closing part is looked at
    Close close;                 // where it goes
    bool signatureMoves = false; // section 5.2: the signature block opens the next page
    bool withSymbol = true;      // the section prints its barcode
};

const std::map<QString, Case>& cases() {
    static const std::map<QString, Case> all = {
        {QStringLiteral("5.2, 20 rows: all under the table"),
         {[] { return compact(onlyIn(TableSection::S52, 20)); }, Section::S52, Close::UnderTable}},
        {QStringLiteral("5.2, 29 rows: the barcode would reach into the footer"),
         {[] { return compact(onlyIn(TableSection::S52, 29)); }, Section::S52, Close::NextPage}},
        {QStringLiteral("5.2, 31 rows: the barcode would pass the bottom margin"),
         {[] { return compact(onlyIn(TableSection::S52, 31)); }, Section::S52, Close::NextPage}},
        {QStringLiteral("5.2, 60 rows: the officer's line would fall into the footer"),
         {[] { return compact(onlyIn(TableSection::S52, 60)); }, Section::S52, Close::NextPage, true}},
        {QStringLiteral("5.2, 25 rows, a long cell: the officer's line would be off the paper"),
         {[] { return compact(onlyIn(TableSection::S52, 25), 40); }, Section::S52, Close::NextPage, true}},
        {QStringLiteral("5.2, 30 rows, a long cell: the confirmation would be in the footer"),
         {[] { return compact(onlyIn(TableSection::S52, 30), 40); }, Section::S52, Close::NextPage, true}},
        {QStringLiteral("every table 28 rows: 5.2 breaks after its table, its signature block moves"),
         {[] { return generated::declaration(16, 28); }, Section::S52, Close::NextPage, true, false}},
        {QStringLiteral("5.1, 60 rows, no barcode"),
         {[] { return noSymbolIn(Section::S51); }, Section::S51, Close::NextPage, false, false}},
        {QStringLiteral("4.2, 30 rows, no barcode"),
         {[] { return noSymbolIn(Section::S42); }, Section::S42, Close::NextPage, false, false}},
        {QStringLiteral("4.1, 30 rows, no barcode"),
         {[] { return noSymbolIn(Section::S41); }, Section::S41, Close::NextPage, false, false}},
        {QStringLiteral("3, 29 rows, no barcode"),
         {[] { return noSymbolIn(Section::S3); }, Section::S3, Close::NextPage, false, false}},
        {QStringLiteral("2.2, 59 entries, no barcode"),
         {[] { return noSymbolIn(Section::S22); }, Section::S22, Close::NextPage, false, false}},
        {QStringLiteral("2.1, 31 entries, no barcode"),
         {[] { return noSymbolIn(Section::S21); }, Section::S21, Close::NextPage, false, false}},
        {QStringLiteral("1, 60 other incomes, no barcode"),
         {[] { return noSymbolIn(Section::S1); }, Section::S1, Close::NextPage, false, false}},
    };
    return all;
}

// Everything printed below the tables, in the order of the paper: every section's footnotes and
// closing lines, and the signature block before the footnotes of 5.2.
QStringList closingTexts(const Declaration& d) {
    const int v = d.FormVariant();
    auto text = [](const std::string& bytes) { return cp1251::decode(bytes); };
    QStringList out;
    for (const std::string& line : Section1Footnote(v).lines)
        out << text(line);
    out << QStringLiteral("<2> Доход, полученный в иностранной валюте, указывается в рублях по курсу Банка "
                          "России на дату получения дохода.");
    for (const bool vehicles : {false, true}) {
        const OwnershipFootnote f = PropertyFootnote(v, vehicles);
        out << text(f.line1) << text(f.line2) << text(f.line3);
        if (!vehicles)
            out << QStringLiteral(
                "<2> Указывается вид земельного участка (пая, доли): под индивидуальное "
                "жилищное строительство, дачный, садовый, приусадебный, огородный и другие.");
    }
    out << QStringLiteral("<1> Указываются вид счета (депозитный, текущий, расчетный, ссудный и другие) и "
                          "валюта счета.")
        << text(Section3BalanceFootnote(v))
        << QStringLiteral("<1> Указываются полное или сокращенное официальное наименование организации")
        << QStringLiteral("<2> Уставный капитал указывается согласно учредительным документам организации")
        << QStringLiteral("<3> Доля участия выражается в процентах от уставного капитала.")
        << QStringLiteral("и количество акций.")
        << QStringLiteral("<4> Указываются основание приобретения доли участия")
        << QStringLiteral(
               "Итого по разделу 4 \"Сведения о ценных бумагах\" суммарная декларированная стоимость")
        << QStringLiteral("включая доли участия в коммерческих организациях:")
        << QStringLiteral("<1> Указываются все ценные бумаги по видам (облигации, векселя и другие)")
        << QStringLiteral("иное участие в коммерческих организациях\"")
        << QStringLiteral("<2> Указывается общая стоимость ценных бумаг данного вида")
        << QStringLiteral("указывается в рублях по курсу Банка России на отчетную дату.")
        << QStringLiteral("<1> Указываются по состоянию на отчетную дату.")
        << QStringLiteral(
               "<2> Указывается вид недвижимого имущества (земельный участок, жилой дом, дача и другие).")
        << QStringLiteral("<3> Указываются вид пользования (аренда, безвозмездное пользование и другие)")
        << QStringLiteral(
               "<4> Указываются основание пользования (договор, фактическое предоставление и другие)")
        << QStringLiteral("Достоверность и полноту настоящих сведений подтверждаю.")
        << QStringLiteral("\" 15 \" апреля") << QStringLiteral("20 10 г.") << text(SignatureHintOf(v).text)
        << text(ReceivingOfficerHint(v)) << text(Section52ObligationFootnote(v))
        << QStringLiteral("<2> Указывается существо обязательства (заем, кредит и другие).")
        << QStringLiteral("<3> Указывается вторая сторона обязательства: кредитор или должник")
        << QStringLiteral("<4> Указываются основание возникновения обязательства")
        << QStringLiteral("<5> Указывается сумма основного обязательства (без суммы процентов).")
        << QStringLiteral("<6> Указываются годовая процентная ставка обязательства");
    return out;
}

const std::string& ruleText() {
    static const std::string rule(38, '-');
    return rule;
}

// The items of the given kind and text in drawing order.
std::vector<RecordedItem> itemsWith(const RecordingSurface& s, const std::string& text) {
    std::vector<RecordedItem> out;
    for (const RecordedItem& item : s.texts())
        if (item.text == text)
            out.push_back(item);
    return out;
}

// The bottom of the lowest table frame of the page, below which the section's closing part starts.
int tableEnd(const RecordingSurface& s, int page) {
    int end = 0;
    for (const RecordedItem& item : s.ofKind(RecordedItem::Kind::Rectangle))
        if (item.page == page)
            end = std::min(end, item.box.bottom);
    return end;
}

// An item as it lies on the page, with the time of printing left out.
QString itemLine(const RecordedItem& item) {
    static const QRegularExpression moment(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    QString line = QStringLiteral("%1 p%2 f%3%4 g%5 [%6 %7 %8 %9]")
                       .arg(static_cast<int>(item.kind))
                       .arg(item.page)
                       .arg(item.font.size)
                       .arg(item.font.bold)
                       .arg(item.grey)
                       .arg(item.box.left)
                       .arg(item.box.top)
                       .arg(item.box.right)
                       .arg(item.box.bottom);
    line += QLatin1Char(' ') + cp1251::decode(item.text);
    for (const PlacedLine& placed : item.lines)
        line += QStringLiteral(" {%1 %2 %3}").arg(placed.x).arg(placed.top).arg(cp1251::decode(placed.text));
    return line.replace(moment, QStringLiteral("<time>"));
}

QStringList itemLines(const RecordingSurface& s) {
    QStringList out;
    for (const RecordedItem& item : s.items)
        out << itemLine(item);
    return out;
}

using Printer = std::function<int(PageSurface&, const Declaration&, int, AfterTable, const PageBarcode&)>;

Printer printerOf(Section s) {
    switch (s) {
    case Section::S1:
        return [](PageSurface& p, const Declaration& d, int y, AfterTable a, const PageBarcode& b) {
            return PrintSection1(p, d, y, a, false, b);
        };
    case Section::S21:
        return PrintSection21;
    case Section::S22:
        return PrintSection22;
    case Section::S3:
        return PrintSection3;
    case Section::S41:
        return PrintSection41;
    case Section::S42:
        return PrintSection42;
    case Section::S51:
        return PrintSection51;
    case Section::S52:
        return PrintSection52;
    }
    return {};
}

} // namespace

class TestAfterTable : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void printed_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, c] : cases())
            QTest::newRow(qPrintable(name)) << name;
    }
    void printed() {
        QFETCH(QString, name);
        const Case& c = cases().at(name);
        const Declaration d = c.declaration();
        const JobBarcodes barcodes(d);
        QCOMPARE(barcodes[c.section].rows > 0, c.withSymbol);

        RecordingSurface recording;
        QVERIFY(recording.beginDocument(kPrintDocumentTitle));
        MeasuringSurface measuring(recording.pageSize());
        const std::vector<SectionPlacement> placements =
            PrintDeclarationPages(recording, measuring, d, barcodes);
        const QStringList outside = printed::outOfBounds(recording);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));

        // Every section draws one rule under its table (or under its signature block): the
        // case's section starts its page with it, or has it right under its table.
        const std::vector<RecordedItem> rules = itemsWith(recording, ruleText());
        QVERIFY(rules.size() >= std::size_t(kSectionCount)); // the title page draws its own
        const RecordedItem& rule = rules[rules.size() - kSectionCount + static_cast<std::size_t>(c.section)];
        const int g = 240; // every section's heading step
        if (c.section == Section::S52) {
            const auto confirmations =
                itemsWith(recording, lit("Достоверность и полноту настоящих сведений подтверждаю."));
            QCOMPARE(confirmations.size(), std::size_t(1));
            const RecordedItem& confirmation = confirmations.front();
            const int tablePage = c.signatureMoves ? confirmation.page - 1 : confirmation.page;
            const int e = tableEnd(recording, tablePage);
            QCOMPARE(confirmation.box.top, c.signatureMoves ? kPageTop - g : e - g);
            const bool brokeAfterTable = placements.back().breakAfterTable;
            if (c.close == Close::UnderTable)
                QVERIFY(rule.page == confirmation.page && rule.box.top == e - 11 * g);
            else if (c.signatureMoves) // the footnotes follow the signature block on its page
                QVERIFY(rule.page == confirmation.page && rule.box.top == kPageTop - 11 * g);
            else
                QVERIFY(rule.page == confirmation.page + 1 && rule.box.top == kPageTop);
            QVERIFY(!brokeAfterTable || c.close == Close::NextPage);
        } else {
            QCOMPARE(c.close, Close::NextPage);
            QCOMPARE(rule.box.top,
                     c.section == Section::S42 ? kPageTop - 3 * g : kPageTop); // 4.2: its total first
        }
        // Both lines to sign on are on the paper.
        int signatureLines = 0;
        for (const RecordedItem& line : recording.ofKind(RecordedItem::Kind::Line))
            signatureLines += line.box.right == 11000 && (line.box.left == 3800 || line.box.left == 1600);
        QCOMPARE(signatureLines, 2);

        const QString keep = qEnvironmentVariable("DEKLARIS_KEEP_AFTER_TABLE");
        const QString pdf = (keep.isEmpty() ? m_dir.path() : keep) + QLatin1Char('/') +
                            QString(name).replace(QLatin1Char(':'), QLatin1Char(';')) +
                            QStringLiteral(".pdf");
        {
            PdfSurface surface(pdf);
            QVERIFY(surface.beginDocument(kPrintDocumentTitle));
            MeasuringSurface pdfMeasuring(surface.pageSize());
            PrintDeclarationPages(surface, pdfMeasuring, d, barcodes);
            QVERIFY(surface.endDocument());
        }
        const std::optional<QString> text = printed::pdfText(pdf);
        QVERIFY(text);
        const QString missing = printed::missingInOrder(*text, closingTexts(d));
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("\"%1\" is not on the paper in its place").arg(missing)));

        const std::set<std::string> printedContents = printed::symbolsPrinted(barcodes);
        QVERIFY(!printedContents.empty());
        QVERIFY(printed::symbolsRead(pdf) == printedContents);
    }

    void anyStart_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("withSymbol");
        QTest::addColumn<bool>("breakAfterTable");
        for (int s = 0; s < kSectionCount; ++s) {
            const QString name = QString::fromLatin1(SectionName(static_cast<Section>(s)));
            QTest::newRow(qPrintable(name + QStringLiteral(", with its symbol"))) << s << true << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", too long for a symbol")))
                << s << false << false;
        }
        QTest::newRow("5.2, with its symbol, break after its table") << int(Section::S52) << true << true;
    }
    void anyStart() {
        QFETCH(int, section);
        QFETCH(bool, withSymbol);
        QFETCH(bool, breakAfterTable);
        const Section s = static_cast<Section>(section);
        const Declaration d = withSymbol ? compact({2, 2, 2, 2, 2}) : generated::declaration(1, 60);
        const JobBarcodes barcodes(d);
        QCOMPARE(barcodes[s].rows > 0, withSymbol);
        const Printer print = printerOf(s);
        const AfterTable afterTable = breakAfterTable ? AfterTable::NextPage : AfterTable::WhereItFits;
        int moved = 0;
        for (int y = kPageTop; y > kFooterTop + 2500; y -= 97) {
            RecordingSurface drawn, oneRun;
            const int end = print(drawn, d, y, afterTable, barcodes.printing(s, nullptr));
            print(oneRun, d, y, AfterTable::InOneRun, barcodes.printing(s, nullptr));
            const QString at = QStringLiteral("from y = %1").arg(y);
            const QStringList outside = printed::outOfBounds(drawn);
            QVERIFY2(outside.isEmpty(), qPrintable(at + QLatin1Char('\n') + outside.join(QLatin1Char('\n'))));
            MeasuringSurface measuring;
            QCOMPARE(print(measuring, d, y, afterTable, barcodes.measuring(s)), end);

            const bool fitted = printed::outOfBounds(oneRun).isEmpty();
            if (fitted && !breakAfterTable) {
                QVERIFY2(itemLines(drawn) == itemLines(oneRun), qPrintable(at));
                continue;
            }
            ++moved;
            // What moved opens the page after the table's last one, and takes no more pages.
            int tablePage = 0;
            for (const RecordedItem& frame : drawn.ofKind(RecordedItem::Kind::Rectangle))
                tablePage = frame.page;
            const auto rules = itemsWith(drawn, ruleText());
            QCOMPARE(rules.size(), std::size_t(1));
            QVERIFY2(drawn.items.back().page == tablePage + 1 && rules.front().page == tablePage + 1,
                     qPrintable(at));
            if (s != Section::S52) {
                QVERIFY2(rules.front().box.top == (s == Section::S42 ? kPageTop - 3 * 240 : kPageTop),
                         qPrintable(at));
                continue;
            }
            // Section 5.2 never leaves its signature block alone on a page: the footnotes follow it
            // there, or open the page after the table's when the signature block stayed under it.
            const auto confirmation =
                drawn.findText(lit("Достоверность и полноту настоящих сведений подтверждаю."));
            QVERIFY(confirmation);
            const bool signatureMoved = confirmation->page == tablePage + 1;
            QVERIFY2(rules.front().box.top == (signatureMoved ? confirmation->box.top - 10 * 240 : kPageTop),
                     qPrintable(at));
            QVERIFY2(!signatureMoved || confirmation->box.top == kPageTop - 240, qPrintable(at));
        }
        QVERIFY(moved > 0);
    }
};

QTEST_MAIN(TestAfterTable)
#include "TestAfterTable.moc"
