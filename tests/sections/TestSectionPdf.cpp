// The eight section pages printed into a PDF, each on its own page, and read back by
// Poppler: the page text holds the headings, the formatted cells, the totals and the date in
// words, where the page code put them.

#include "print/PrintUnit.h"
#include "print/SectionPages.h"
#include "surface/PdfSurface.h"
#include "tests/sections/SectionFixtures.h"

#include <QBuffer>
#include <QTest>
#include <memory>
#include <poppler-qt6.h>

using namespace fixtures;

namespace {

// Blanks and line breaks as Poppler happens to join them do not matter here.
QString squeezed(QString text) {
    // simplified() turns line breaks, tabs and other blanks into single spaces, so removing ' '
    // afterwards takes them all out: "1 200 000,00" becomes "1200000,00" whichever kind of blank
    // groups its digits. The page text and the expected text must both pass through here to be
    // comparable.
    return text.simplified().remove(' ');
}

} // namespace

// Qt Test runs initTestCase() once before the other slots. It prints and loads the document, and
// the two tests then only read m_document. A failed check there keeps them from running, so they
// use the pointer without testing it.
class TestSectionPdf : public QObject {
    Q_OBJECT

    QByteArray m_pdf;
    std::unique_ptr<Poppler::Document> m_document;

private slots:
    void initTestCase() {
        const Declaration d = filledDeclaration();
        QBuffer buffer(&m_pdf);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        {
            // The block ends the surface's life while the buffer it writes to still exists, and
            // before m_pdf is parsed.
            PdfSurface pdf(&buffer);
            QVERIFY(pdf.beginDocument(QStringLiteral("sections")));
            // Section 1 takes a flag where the others take a barcode, so it cannot go through the
            // loop's function pointer.
            PrintSection1(pdf, d, kPageTop, AfterTable::WhereItFits, false);
            using Printer = int (*)(PageSurface&, const Declaration&, int, AfterTable, const PageBarcode&);
            for (Printer print : {PrintSection21, PrintSection22, PrintSection3, PrintSection41,
                                  PrintSection42, PrintSection51, PrintSection52}) {
                // The previous page is closed before the next section is printed: seven turns and
                // section 1 make the eight pages checked below. The order of the list fixes the
                // page indices used in pageText_data().
                pdf.endPage();
                print(pdf, d, kPageTop, AfterTable::WhereItFits, {});
            }
            QVERIFY(pdf.endDocument());
        }
        m_document = Poppler::Document::loadFromData(m_pdf);
        QVERIFY(m_document);
        QCOMPARE(m_document->numPages(), 8);
        // An unset variable reads as empty and nothing is written. By this point the PDF has
        // loaded with the right number of pages.
        if (const QByteArray keep = qgetenv("DEKLARIS_KEEP_SECTIONS_PDF"); !keep.isEmpty()) {
            QFile out(QString::fromLocal8Bit(keep));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(m_pdf);
        }
    }

    // The page column counts from 0 in printing order, so section 2.1 is page 1 and section 5.2 is
    // page 7.
    void pageText_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("1") << 0
                           << QStringList{"Раздел 1. Сведения о доходах <1>",
                                          "1 200 000,00",
                                          "35 000,50",
                                          "не имею",
                                          "Продажа автомобиля",
                                          "350 000,00",
                                          "1 598 521,25",
                                          "<2> Доход, полученный в иностранной валюте",
                                          "Иванов Иван Иванович"};
        QTest::newRow("2.1") << 1
                             << QStringList{"Раздел 2.1. Недвижимое имущество", "1) Дачный участок",
                                            "общая долевая, 1/2", "54,3",
                                            "<2> Указывается вид земельного участка"};
        QTest::newRow("2.2") << 2
                             << QStringList{"Раздел 2.2. Транспортные средства", "1) Toyota Camry",
                                            "ГИБДД г. Москвы", "Иные транспортные средства:"};
        QTest::newRow("3") << 3
                           << QStringList{"и иных кредитных организациях", "40817810000000000001",
                                          "150 000,25"};
        QTest::newRow("4.1") << 4
                             << QStringList{"4.1. Акции и иное участие", "25%", "33,3%, 3 акц. по", "90,00"};
        QTest::newRow("4.2") << 5
                             << QStringList{
                                    "4.2. Иные ценные бумаги", "10 000,00",
                                    "включая доли участия в коммерческих организациях: 260 030,00 руб."};
        QTest::newRow("5.1") << 6 << QStringList{"5.1. Объекты недвижимого имущества", "54,00"};
        QTest::newRow("5.2") << 7
                             << QStringList{"5.2. Прочие обязательства <1>",
                                            "500 000,00",
                                            "Достоверность и полноту настоящих сведений подтверждаю.",
                                            "05",
                                            "марта",
                                            "(подпись гражданина, претендующего на замещение должности "
                                            "федеральной государственной службы)",
                                            "(Ф.И.О. и подпись лица, принявшего справку)"};
    }
    void pageText() {
        QFETCH(int, page);
        QFETCH(QStringList, texts);
        std::unique_ptr<Poppler::Page> p = m_document->page(page);
        QVERIFY(p);
        // A null rectangle asks Poppler for the text of the whole page.
        const QString onPage = squeezed(p->text(QRectF()));
        // Each text is looked for anywhere on the page, so their order does not matter. The first
        // one lacking ends the row and is named in the message.
        for (const QString& t : texts)
            QVERIFY2(onPage.contains(squeezed(t)),
                     qPrintable(QStringLiteral("page %1 lacks %2").arg(page).arg(t)));
    }

    // The footnotes lie below the table: Poppler places the rule under the last table cell.
    void ruleUnderTable() {
        // Index 3 is section 3, the page with the balance "150 000,25".
        std::unique_ptr<Poppler::Page> p = m_document->page(3);
        double ruleTop = 0;
        double cellBottom = 0;
        // textList() gives words, not lines, so the balance is recognised by its first digit
        // group, "150".
        for (const auto& box : p->textList()) {
            if (box->text().startsWith(QStringLiteral("-----")))
                ruleTop = box->boundingBox().top();
            if (box->text() == QStringLiteral("150"))
                cellBottom = box->boundingBox().bottom();
        }
        // Zero means "not found". Both values are checked first, because a cellBottom left at 0
        // would let the comparison below pass for nothing.
        QVERIFY(ruleTop > 0);
        QVERIFY(cellBottom > 0);
        // Poppler's boxes measure y downwards from the top of the page, so the larger value lies
        // lower.
        QVERIFY(ruleTop > cellBottom);
    }
};

QTEST_MAIN(TestSectionPdf)
#include "TestSectionPdf.moc"
