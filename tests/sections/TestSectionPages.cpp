// The section pages drawn on the recording surface: the footnotes of each variant at their
// multiples of the heading step below the rule, the barcode's top, the returned y with its
// multiple of the barcode height, the break after the table and the signature block.

#include "barcode/SectionBarcode.h"
#include "model/SectionText.h"
#include "print/PrintUnit.h"
#include "print/SectionCells.h"
#include "print/SectionDrawing.h"
#include "print/SectionPages.h"
#include "print/SectionWording.h"
#include "surface/MeasuringSurface.h"
#include "surface/RecordingSurface.h"
#include "tests/sections/PageOverlaps.h"
#include "tests/sections/SectionFixtures.h"

#include <QTest>

using namespace fixtures;

namespace {

// The rule is drawn as text, so the tests look it up with findText like a footnote. Its top is the
// anchor from which the lines below it, the barcode and the returned y are counted.
const std::string kRule(38, '-');

// How an expected line is drawn: in the box 1600..11150 at its size, wrapping where it is
// wider (Wrap); shrunk to one line of that box (OneLine); or in a box up to the page's right
// edge (the recording surface's A4 page ends before x = 13000), shrunk to fit (Squeezed).
struct ExpectedLine {
    QString text;
    // y falls towards the foot of the page, so a positive count lies below the anchor and a
    // negative one above it. With the rule at t and g = 240, 3 steps mean t - 720, while the -2 of
    // the total in section 4.2 means t + 480.
    int steps = 0; // the line's top is anchor - steps * g
    int size = 9;  // its font size (a shrunk line may be smaller)
    // The fit decides what verifyLine asks for: Wrap pins the font size, the two other fits accept
    // a smaller font but insist on a single line.
    LineFit fit = LineFit::Wrap;
};
using ExpectedLines = QList<ExpectedLine>;

// Gives the sections one common signature, so that a data row can name a section by its
// enumerator. The result is the y returned by the section's own function. A new section needs a
// case here, otherwise nothing is drawn for it and the result is 0.
int printSection(Section s, PageSurface& surface, const Declaration& d, int y, bool breakAfter) {
    const AfterTable afterTable = breakAfter ? AfterTable::NextPage : AfterTable::WhereItFits;
    switch (s) {
    case Section::S1:
        // The final false asks for the full section. With true, section 1 draws just its barcode
        // and the footer, which section1BarcodeOnly tests by calling the function directly.
        return PrintSection1(surface, d, y, afterTable, false);
    case Section::S21:
        return PrintSection21(surface, d, y, afterTable);
    case Section::S22:
        return PrintSection22(surface, d, y, afterTable);
    case Section::S3:
        return PrintSection3(surface, d, y, afterTable);
    case Section::S41:
        return PrintSection41(surface, d, y, afterTable);
    case Section::S42:
        return PrintSection42(surface, d, y, afterTable);
    case Section::S51:
        return PrintSection51(surface, d, y, afterTable);
    case Section::S52:
        return PrintSection52(surface, d, y, afterTable);
    }
    return 0;
}

// The height the barcode of this section gets, as the real barcode code returns it.
int barcodeHeight(const Declaration& d, Section s) {
    // The barcode is started at 0 on a surface of its own, so the y it returns is its height. That
    // height H is negative, because y falls down the page, and callers therefore add multiples of
    // it: section 2.1 ends at rule - 480 + 9 * H.
    MeasuringSurface scratch;
    // The barcode text is built here a second time, so the declaration must be in the state in
    // which it was printed, with its variant already set. Otherwise the height could belong to a
    // different text.
    return PrintSectionBarcode(scratch, 0, BuildSectionText(d, s));
}

// The barcode symbol: its picture, stretched into its box from x = 3500.
std::optional<RecordedItem> barcodeArea(const RecordingSurface& surface) {
    // The left edge is what tells the symbol from other images on the surface. If the barcode's
    // box moves sideways, the 3500 has to follow, or the search comes back empty.
    for (const RecordedItem& item : surface.ofKind(RecordedItem::Kind::Image))
        if (item.box.left == 3500)
            return item;
    return std::nullopt;
}

// The lowest edge of the table borders on the last page they were drawn on.
int tableEnd(const RecordingSurface& surface) {
    // Pages count from 0: after one break the rule is expected on page 1.
    int page = 0;
    int end = 0;
    // The loop relies on the rectangles coming in drawing order, so that a changed page number
    // means the table has gone on to a further page.
    for (const RecordedItem& item : surface.ofKind(RecordedItem::Kind::Rectangle)) {
        if (item.page != page) {
            page = item.page;
            // Without this reset the result could come from an earlier page: borders down to
            // -14000 on page 0 and to -3000 on page 1 would give -14000 instead of -3000.
            end = 0;
        }
        // The lower edge is the smaller number, hence min. Starting from 0 works because the
        // borders lie at negative y; with no rectangle at all the result stays 0.
        end = std::min(end, item.box.bottom);
    }
    return end;
}

// Recognises the footer by height alone, since its three texts sit on these two tops. A body text
// landing exactly on one of them would count as footer too.
bool isFooter(const RecordedItem& item) {
    return item.box.top == -15750 || item.box.top == -15900;
}

} // namespace

// QTest keeps the values of data columns as Qt meta types, so types of our own have to be
// declared. The macro specialises a template and must stand at global scope, outside the unnamed
// namespace. ExpectedLines needs no declaration, because Qt handles a QList of a declared type by
// itself.
Q_DECLARE_METATYPE(ExpectedLine)
Q_DECLARE_METATYPE(Section)

class TestSectionPages : public QObject {
    Q_OBJECT

    void verifyLine(const RecordingSurface& surface, const ExpectedLine& line, int anchor, int g) {
        // The expected text is a QString, so cp converts it to the encoding the surface records.
        // Blanks at either end belong to the text and must be kept in the rows.
        const auto item = surface.findText(cp(line.text));
        // This guards the dereferences below. The macro returns from verifyLine alone, so layout
        // goes on with the next line and one row can report several wrong lines.
        QVERIFY2(item, qPrintable("not drawn: " + line.text));
        QCOMPARE(item->box.top, anchor - line.steps * g);
        QCOMPARE(item->box.left, 1600);
        // A squeezed line may run on to the edge of the paper, beyond the usual right border.
        // Checking the box as well as the text catches a line that has been given the wrong kind
        // of fit.
        QCOMPARE(item->box.right, line.fit == LineFit::Squeezed ? kA4PageTwips.width() : kDefaultRight);
        if (line.fit == LineFit::Wrap) {
            // Equality matters here: a footnote that was shrunk to fit instead of being wrapped
            // would have the right text and top but a smaller font.
            QCOMPARE(item->font.size, line.size);
        } else {
            // How far the text shrinks depends on its measured width, so only the upper limit is
            // checked. The single line below proves that it did not wrap.
            QVERIFY(item->font.size <= line.size);
            QCOMPARE(item->lines.size(), size_t(1));
        }
    }

private slots:
    // Every section on its own page from y = -567: rule at the end of the table (or the given
    // steps below it), the lines below the rule, the barcode and the returned y.
    void layout_data() {
        // QFETCH finds a column by its name, but the rows fill the columns by position. The order
        // of the << operators must follow the order of these calls, and the types must match
        // exactly, which is why the rows spell out ExpectedLines before the braces.
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("ruleSteps"); // the rule lies this many g below the table's end
        QTest::addColumn<ExpectedLines>("lines");
        QTest::addColumn<int>("barcodeSteps"); // the barcode's top, g below the rule
        // Since H is negative, adding returnH * H moves the result down. For variant 1 of section
        // 1, with 4 steps and 6 H, a rule at t gives t - 960 + 6 * H.
        QTest::addColumn<int>("returnSteps");  // the result: rule - returnSteps * g + returnH * H
        QTest::addColumn<int>("returnH");

        // In the rows of section 1 this footnote starts at step 0, 2 or 3, depending on the room
        // taken by footnote <1>. The barcode follows 5 steps below it, and returnSteps is 4 less
        // than barcodeSteps, so the three numbers have to change together.
        const QString income2 =
            "<2> Доход, полученный в иностранной валюте, указывается в рублях по курсу Банка "
            "России на дату получения дохода.";
        QTest::newRow("1, variant 0: no footnote <1>")
            << Section::S1 << 0 << 0 << ExpectedLines{{income2, 0}} << 5 << 1 << 6;
        // Footnote <1> is one text that has steps 1 and 2 to wrap into, so <2> starts at step 3,
        // at t - 720. The barcode then begins at t - 8 * 240 = t - 1920.
        QTest::newRow("1, variant 1")
            << Section::S1 << 1 << 0
            << ExpectedLines{{"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за год, "
                              "предшествующий году подачи документов для замещения должности федеральной "
                              "государственной службы.",
                              1},
                             {income2, 3}}
            << 8 << 4 << 6;
        // This shorter footnote gets one step instead of two. Footnote <2>, the barcode and the
        // returned y all move up by one step against variant 1: 2, 7 and 3 instead of 3, 8 and 4.
        QTest::newRow("1, variant 7")
            << Section::S1 << 7 << 0
            << ExpectedLines{{"<1> Указываются доходы за отчетный финансовый год (с 1 января по 31 декабря).",
                              1},
                             {income2, 2}}
            << 7 << 3 << 6;
        // Here footnote <1> is drawn as two separate texts, each with its own top, and not as one
        // wrapped text. Joined into a single expected line, they would not be found on the
        // surface.
        QTest::newRow("1, variant 9: two lines")
            << Section::S1 << 9 << 0
            << ExpectedLines{{"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за год, "
                              "предшествующий году подачи гражданином документов",
                              1},
                             {"для замещения государственной должности Российской Федерации.", 2},
                             {income2, 3}}
            << 8 << 4 << 6;
        QTest::newRow("1, variant 26: two lines")
            << Section::S1 << 26 << 0
            << ExpectedLines{{"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за год, "
                              "предшествующий году объявления в средствах",
                              1},
                             {"массовой информации об открытии вакансии судьи.", 2},
                             {income2, 3}}
            << 8 << 4 << 6;
        QTest::newRow("1, variant 32: the reporting period")
            << Section::S1 << 32 << 0
            << ExpectedLines{{"<1> Указываются доходы (включая пенсии, пособия, иные выплаты) за отчетный "
                              "период.",
                              1},
                             {income2, 2}}
            << 7 << 3 << 6;

        // own1 and own2 are the first two lines of the ownership footnote. own2 ends with a blank
        // because the rows append the person described by the variant; without it two words would
        // run together.
        const QString own1 = "<1> Указывается вид собственности (индивидуальная, общая); для совместной "
                             "собственности указываются иные лица (Ф.И.О. или";
        const QString own2 = "наименование), в собственности которых находится имущество; для долевой "
                             "собственности указывается доля ";
        const QString land =
            "<2> Указывается вид земельного участка (пая, доли): под индивидуальное жилищное "
            "строительство, дачный, садовый, приусадебный, огородный и другие.";
        // The blank that opens the third line is part of what is drawn and must stay in the
        // expected text. The second line is shrunk within the normal box here, whereas variant 2
        // lets it run to the edge of the page.
        QTest::newRow("2.1, variant 1: third line with a leading blank")
            << Section::S21 << 1 << 0
            << ExpectedLines{{own1, 1},
                             {own2 + "гражданина, претендующего", 2, 9, LineFit::OneLine},
                             {" на замещение должности федеральной государственной службы, который "
                              "представляет "
                              "сведения.",
                              3},
                             {land, 4}}
            << 6 << 2 << 9;
        QTest::newRow("2.1, variant 2: squeezed")
            << Section::S21 << 2 << 0
            << ExpectedLines{{own1, 1},
                             {own2 + "члена семьи гражданина,", 2, 9, LineFit::Squeezed},
                             {"претендующего на замещение должности федеральной государственной службы, "
                              "который "
                              "представляет сведения.",
                              3},
                             {land, 4}}
            << 6 << 2 << 9;
        // The blank after the comma ends the drawn text, so it has to be expected as well. Rows
        // like this one list only some of the lines: layout checks the lines it is given and does
        // not complain about others on the page.
        QTest::newRow("2.1, variant 27: trailing blank")
            << Section::S21 << 27 << 0
            << ExpectedLines{{own2 + "судьи, ", 2, 9, LineFit::Squeezed},
                             {"который представляет сведения.", 3}}
            << 6 << 2 << 9;
        // With the default fit the second line must appear at its full 9 points in the normal box.
        // The same line is shrunk in the rows of variants 1, 2, 14 and 27.
        QTest::newRow("2.1, variant 0: federal servant, plain")
            << Section::S21 << 0 << 0
            << ExpectedLines{{own2 + "федерального", 2},
                             {"государственного служащего, который представляет сведения.", 3}}
            << 6 << 2 << 9;
        QTest::newRow("2.1, variant 14")
            << Section::S21 << 14 << 0
            << ExpectedLines{{own2 + "члена семьи лица, поступающего", 2, 9, LineFit::Squeezed},
                             {"на работу на должность руководителя федерального государственного учреждения, "
                              "представляющего сведения.",
                              3}}
            << 6 << 2 << 9;
        // The barcode lies 5 steps below the rule here, one less than in section 2.1. The result
        // adds 6 barcode heights where section 2.1 adds 9.
        QTest::newRow("2.2, variant 1: its own line 3")
            << Section::S22 << 1 << 0
            << ExpectedLines{{own1, 1},
                             {own2 + "гражданина,", 2},
                             {"претендующего на замещение должности федеральной государственной службы, "
                              "который "
                              "представляет сведения.",
                              3}}
            << 5 << 2 << 6;
        QTest::newRow("2.2, variant 12")
            << Section::S22 << 12 << 0
            << ExpectedLines{{own2 + "члена семьи лица,", 2, 9, LineFit::Squeezed},
                             {"замещающего государственную должность Российской "
                              "Федерации, которое представляет "
                              "сведения.",
                              3}}
            << 5 << 2 << 6;

        const QString account1 =
            "<1> Указываются вид счета (депозитный, текущий, расчетный, ссудный и другие) и валюта счета.";
        // This text and onDate differ in a few words about the date, while their steps and the
        // positions after them are the same. Choosing the wrong wording for a variant would
        // therefore show in the text search and not in the layout numbers.
        const QString asOf =
            "<2> Остаток на счете указывается по состоянию на отчетную дату. Для счетов в "
            "иностранной валюте остаток указывается в рублях по курсу Банка России на отчетную "
            "дату.";
        const QString onDate = "<2> Остаток на счете указывается на отчетную дату. Для счетов в иностранной "
                               "валюте остаток указывается в рублях по курсу Банка России на отчетную дату.";
        // QTest copies the row name, so the temporary string behind qPrintable need not outlive
        // the statement.
        for (int v : {5, 9, 10, 11})
            QTest::newRow(qPrintable(QString("3, variant %1: as of the date").arg(v)))
                << Section::S3 << v << 0 << ExpectedLines{{account1, 1}, {asOf, 2}} << 5 << 2 << 6;
        for (int v : {0, 1, 6, 12})
            QTest::newRow(qPrintable(QString("3, variant %1").arg(v)))
                << Section::S3 << v << 0 << ExpectedLines{{account1, 1}, {onDate, 2}} << 5 << 2 << 6;

        // The two blanks after <1> are drawn and must be kept. Footnotes <1> and <2> have two
        // steps each, <3> is split by hand into steps 5 and 6, and <4> has steps 7 to 9 before the
        // barcode at step 10.
        QTest::newRow("4.1")
            << Section::S41 << 1 << 0
            << ExpectedLines{{"<1>  Указываются полное или сокращенное официальное наименование организации "
                              "и ее "
                              "организационно-правовая форма (акционерное общество, общество с ограниченной "
                              "ответственностью, товарищество, производственный кооператив и другие).",
                              1},
                             {"<2> Уставный капитал указывается согласно учредительным документам "
                              "организации по состоянию "
                              "на отчетную дату. Для уставных капиталов, выраженных в иностранной валюте, "
                              "уставный капитал "
                              "указывается в рублях по курсу Банка России на отчетную дату.",
                              3},
                             {"<3> Доля участия выражается в процентах от уставного капитала. Для "
                              "акционерных обществ "
                              "указываются также номинальная стоимость",
                              5, 9, LineFit::OneLine},
                             {"и количество акций.", 6},
                             {"<4> Указываются основание приобретения доли участия (учредительный договор, "
                              "приватизация, "
                              "покупка, мена, дарение, наследование и другие), а также реквизиты (дата, "
                              "номер) "
                              "соответствующего договора или акта.",
                              7}}
            << 10 << 5 << 7;
        // 4.1 of the fixture: 25 % of 1 000 000 and 3 shares of 10; 4.2: 10 000.
        QTest::newRow("4.2: totals above the rule")
            << Section::S42 << 1 << 3
            << ExpectedLines{{"Итого по разделу 4 \"Сведения о ценных бумагах\" суммарная декларированная "
                              "стоимость ценных бумаг,",
                              -2, 12, LineFit::OneLine},
                             {"включая доли участия в коммерческих организациях: 260 030,00 руб.", -1, 12},
                             {"<1> Указываются все ценные бумаги по видам (облигации, векселя и другие), за "
                              "исключением акций, указанных в подразделе 4.1 \"Акции и",
                              1, 9, LineFit::OneLine},
                             {"иное участие в коммерческих организациях\"", 2},
                             {"<2> Указывается общая стоимость ценных бумаг данного вида исходя из стоимости "
                              "их "
                              "приобретения (а если ее нельзя определить -",
                              3},
                             {"исходя из рыночной стоимости или номинальной стоимости). Для обязательств, "
                              "выраженных в иностранной валюте, стоимость",
                              4},
                             {"указывается в рублях по курсу Банка России на отчетную дату.", 5}}
            << 7 << 4 << 7;
        // Each of the four footnotes has a single step, and one step stays free between the last
        // of them and the barcode at step 6.
        QTest::newRow("5.1")
            << Section::S51 << 1 << 0
            << ExpectedLines{{"<1> Указываются по состоянию на отчетную дату.", 1},
                             {"<2> Указывается вид недвижимого имущества (земельный участок, жилой дом, дача "
                              "и "
                              "другие).",
                              2},
                             {"<3> Указываются вид пользования (аренда, безвозмездное пользование и другие) "
                              "и сроки "
                              "пользования.",
                              3},
                             {"<4> Указываются основание пользования (договор, фактическое предоставление и "
                              "другие), а также реквизиты (дата, номер) соответствующего договора или акта.",
                              4}}
            << 6 << 4 << 7;

        // The lines shared by the rows of section 5.2; footnote <1> is put in front because its
        // wording depends on the variant. Its steps 1 and 2 are left free here. The last entry is
        // anchored to the rule as well: the rule lies 11 steps below the table, so -10 puts the
        // confirmation one step below the table's end.
        const ExpectedLines obligations = {
            {"<2> Указывается существо обязательства (заем, кредит и другие).", 3},
            {"<3> Указывается вторая сторона обязательства: кредитор или должник, его фамилия, имя и "
             "отчество "
             "(наименование юридического лица), адрес.",
             4},
            {"<4> Указываются основание возникновения обязательства (договор, передача денег или имущества и "
             "другие), а также реквизиты (дата, номер) соответствующего договора или акта.",
             6},
            {"<5> Указывается сумма основного обязательства (без суммы процентов). Для обязательств, "
             "выраженных в "
             "иностранной валюте, сумма указывается в рублях по курсу Банка России на отчетную дату.",
             8},
            {"<6> Указываются годовая процентная ставка обязательства, заложенное в обеспечение "
             "обязательства "
             "имущество, выданные в обеспечение обязательства гарантии и поручительства.",
             10},
            {"Достоверность и полноту настоящих сведений подтверждаю.", -10, 12}};
        const QString twenty =
            "<1> Указываются имеющиеся на отчетную дату срочные обязательства финансового "
            "характера на сумму, превышающую уровень 20 процентов дохода за отчетный период, за "
            "исключением обязательств, составляющих менее 100 тыс. рублей.";
        const QString wage = "<1> Указываются имеющиеся на отчетную дату срочные обязательства финансового "
                             "характера на сумму, превышающую 100-кратный размер минимальной оплаты труда, "
                             "установленный на отчетную дату.";
        // The result has 0 steps and 6 H, so it is counted from the rule itself: t + 6 * H,
        // although the barcode begins 12 steps further down.
        for (int v : {13, 16})
            QTest::newRow(qPrintable(QString("5.2, variant %1: 20 percent").arg(v)))
                << Section::S52 << v << 11 << (ExpectedLines{{twenty, 1}} + obligations) << 12 << 0 << 6;
        for (int v : {1, 12, 17, 28})
            QTest::newRow(qPrintable(QString("5.2, variant %1: minimum wage").arg(v)))
                << Section::S52 << v << 11 << (ExpectedLines{{wage, 1}} + obligations) << 12 << 0 << 6;
    }
    void layout() {
        QFETCH(Section, section);
        QFETCH(int, variant);
        QFETCH(int, ruleSteps);
        QFETCH(ExpectedLines, lines);
        QFETCH(int, barcodeSteps);
        QFETCH(int, returnSteps);
        QFETCH(int, returnH);

        Declaration d = filledDeclaration();
        setVariant(d, variant);
        // Makes sure that the fixture really produced the wanted variant. A row could otherwise
        // test the wording of a different one under its own name.
        QCOMPARE(d.FormVariant(), variant);
        RecordingSurface surface;
        const int y = printSection(section, surface, d, kPageTop, false);

        // The tops compared below are plain y values without a page, so they can be set against
        // each other only while the section stays on one page.
        QCOMPARE(surface.pageBreaks, 0);
        // The first text drawn is the section's heading, and its height is the step used for the
        // layout. Pinning it to 240 also backs the tests further down, which use that number
        // directly.
        const int g = surface.texts().front().height;
        QCOMPARE(g, 240); // one 12-point heading line
        const auto rule = surface.findText(kRule);
        QVERIFY(rule);
        const int t = rule->box.top;
        // Ties the rule to the table. Most sections have 0 steps here; section 4.2 has 3 because
        // its totals come first, and section 5.2 has 11 because the signature block does.
        QCOMPARE(t, tableEnd(surface) - ruleSteps * g);
        // The expected total of section 4.2 follows from the fixture: 25 % of 1 000 000 is 250
        // 000, 3 shares of 10 are 30, and with the 10 000 of the other securities the sum is 260
        // 030.
        for (const ExpectedLine& line : lines)
            verifyLine(surface, line, t, g);

        // A height of 0 or above would mean that the barcode code drew nothing downwards, and the
        // comparison of the returned y would then say little about the barcode.
        const int h = barcodeHeight(d, section);
        QVERIFY(h < 0);
        const auto barcode = barcodeArea(surface);
        QVERIFY(barcode);
        QCOMPARE(barcode->box.top, t - barcodeSteps * g);
        // For section 2.1 this reads t - 480 + 9 * H, while its barcode starts at t - 1440. The
        // returned y is thus not simply the barcode's top plus its height.
        QCOMPARE(y, t - returnSteps * g + returnH * h);

        // The footer ends the section.
        const auto texts = surface.texts();
        QVERIFY(isFooter(texts.back()));
        QVERIFY(texts.back().grey);
    }

    // No text outside the tables runs into another, into the barcode or off the paper, in any
    // section and form variant: a line laid out one heading step above the next item fits its
    // box, a footnote given more steps wraps into the room below it, a squeezed line ends on
    // the page. Tried with the texts at their widest, from the top of the page and with the
    // break after the table.
    void noOverprint_data() {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("breakAfterTable");
        // The cast needs the Section enumerators to run from 0 without gaps. Each section is
        // combined with variants 0 to 32 and both break settings, which makes 66 rows per section.
        for (int s = 0; s < kSectionCount; ++s)
            for (int v = 0; v <= 32; ++v)
                for (bool breakAfter : {false, true})
                    QTest::addRow("%s, variant %d%s", SectionName(static_cast<Section>(s)), v,
                                  breakAfter ? ", break" : "")
                        << static_cast<Section>(s) << v << breakAfter;
    }
    void noOverprint() {
        QFETCH(Section, section);
        QFETCH(int, variant);
        QFETCH(bool, breakAfterTable);
        Declaration d = longTextsDeclaration();
        setVariant(d, variant);
        QCOMPARE(d.FormVariant(), variant);
        RecordingSurface surface;
        printSection(section, surface, d, kPageTop, breakAfterTable);
        // Findings are collected instead of failing at the first one, so the message of a failed
        // row lists every collision on its pages.
        QStringList found;
        const std::vector<overlaps::Cell> cells = overlaps::cellsOutsideTables(surface);
        // This needs its own check: a text can leave the paper without touching another text, and
        // the search for overlaps would not see it.
        for (const overlaps::Cell& c : cells)
            if (c.box.right > surface.pageSize().width())
                found << QStringLiteral("\"%1\" ends at %2, beyond the page's width %3")
                             .arg(text(c.text))
                             .arg(c.box.right)
                             .arg(surface.pageSize().width());
        for (const overlaps::Overlap& o : overlaps::overlappingCells(cells)) {
            // Without a post type there is no footnote <1>, and footnote <2> takes its place at
            // the height of the rule: that layout is kept as it is.
            if (section == Section::S1 && variant == 0 && (o.a.text == kRule || o.b.text == kRule))
                continue;
            found << o.toString();
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // The measuring pass ends where the printed section ends.
    void measuredEnd_data() {
        QTest::addColumn<Section>("section");
        for (int s = 0; s < kSectionCount; ++s)
            QTest::newRow(SectionName(static_cast<Section>(s))) << static_cast<Section>(s);
    }
    void measuredEnd() {
        QFETCH(Section, section);
        const Declaration d = filledDeclaration();
        MeasuringSurface measuring;
        RecordingSurface printed;
        // Both surfaces start at 0 with the same declaration, so any difference comes from the way
        // a surface measures or draws. barcodeHeight leans on the same agreement when it takes a
        // height from the measuring surface.
        QCOMPARE(printSection(section, measuring, d, 0, false), printSection(section, printed, d, 0, false));
    }

    // With the break after the table the page ends with the footer, and the rule starts the
    // next page at -567; sections 2.1 and 2.2 break only when their table ends below -11000.
    void breakAfterTable_data() {
        QTest::addColumn<Section>("section");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("breaks");
        for (int s = 0; s < kSectionCount; ++s) {
            const auto section = static_cast<Section>(s);
            // Section 5.2 is left out because its rule does not open a plain remainder of the
            // section: the signature block stays behind on the first page. section52Break covers
            // it.
            if (section == Section::S52)
                continue;
            // From the top of the page the fixture's tables of 2.1 and 2.2 end above -11000, so
            // these two rows expect no break even though one is asked for.
            QTest::newRow(qPrintable(QString("%1 from the top").arg(SectionName(section))))
                << section << kPageTop << (section != Section::S21 && section != Section::S22);
            // Starting at -11000 puts the end of the table below that limit whatever its height,
            // so 2.1 and 2.2 must break as well.
            QTest::newRow(qPrintable(QString("%1 low on the page").arg(SectionName(section))))
                << section << -11000 << true;
        }
    }
    void breakAfterTable() {
        QFETCH(Section, section);
        QFETCH(int, start);
        QFETCH(bool, breaks);
        const Declaration d = filledDeclaration();
        RecordingSurface surface;
        const int y = printSection(section, surface, d, start, true);
        QCOMPARE(surface.pageBreaks, breaks ? 1 : 0);
        const auto rule = surface.findText(kRule);
        QVERIFY(rule);
        // When the request for a break is not taken up, the rule follows the table directly, as in
        // the layout rows of these two sections.
        if (!breaks) {
            QCOMPARE(rule->box.top, tableEnd(surface));
            return;
        }
        QCOMPARE(rule->page, 1);
        // In section 4.2 the totals open the new page and the rule comes 3 steps after them: -567
        // - 720 = -1287.
        const int t = section == Section::S42 ? kPageTop - 3 * 240 : kPageTop;
        QCOMPARE(rule->box.top, t);
        // The footer closes the page of the table: the three footer texts right before the break.
        const auto end = std::find_if(surface.items.begin(), surface.items.end(), [](const RecordedItem& i) {
            return i.kind == RecordedItem::Kind::EndPage;
        });
        int footerTexts = 0;
        for (auto it = surface.items.begin(); it != end; ++it)
            if ((it->kind == RecordedItem::Kind::DrawText || it->kind == RecordedItem::Kind::TextOut) &&
                isFooter(*it))
                ++footerTexts;
        QCOMPARE(footerTexts, 3);
        // The rest of the section is laid out from the new page's top as without a break.
        RecordingSurface unbroken;
        // The second run starts at the same y without the break, and its own rule serves as the
        // reference.
        const int plain = printSection(section, unbroken, d, start, false);
        const int unbrokenRule = unbroken.findText(kRule)->box.top;
        // Compares distances from the rule, because the two rules lie at different heights and on
        // different pages. Equal distances mean that the break moved the remainder as a whole.
        QCOMPARE(y - t, plain - unbrokenRule);
    }

    // Section 5.2 keeps its signature block under the table and moves only the footnotes.
    void section52Break() {
        Declaration d = filledDeclaration();
        RecordingSurface surface;
        const int y = PrintSection52(surface, d, kPageTop, AfterTable::NextPage);
        QCOMPARE(surface.pageBreaks, 1);
        const int g = 240;
        // The table is on page 0, and the confirmation is measured from its end there, while the
        // rule and the barcode below are measured from the top of page 1.
        const int e = tableEnd(surface);
        const auto confirmation =
            surface.findText(cp("Достоверность и полноту настоящих сведений подтверждаю."));
        QVERIFY(confirmation);
        QCOMPARE(confirmation->page, 0);
        QCOMPARE(confirmation->box.top, e - g);
        const auto rule = surface.findText(kRule);
        QCOMPARE(rule->page, 1);
        QCOMPARE(rule->box.top, kPageTop);
        // The same 12 steps as in the layout rows, now counted from the page top: -567 - 2880 =
        // -3447. The returned y keeps its 6 H from the rule.
        QCOMPARE(barcodeArea(surface)->box.top, kPageTop - 12 * g);
        QCOMPARE(y, kPageTop + 6 * barcodeHeight(d, Section::S52));
    }

    // With barcode only, section 1 draws its barcode at y and the footer, nothing else.
    void section1BarcodeOnly() {
        const Declaration d = filledDeclaration();
        RecordingSurface surface;
        const int start = -9000;
        const int y = PrintSection1(surface, d, start, AfterTable::WhereItFits, true);
        // No steps are added in this mode. The result is 6 barcode heights from the start, while
        // the barcode itself begins right at the start.
        QCOMPARE(y, start + 6 * barcodeHeight(d, Section::S1));
        QCOMPARE(barcodeArea(surface)->box.top, start);
        const auto texts = surface.texts();
        // The footer consists of three texts. A heading, footnote or rule drawn by mistake would
        // raise the count or fail the height check in the loop.
        QCOMPARE(texts.size(), size_t(3));
        for (const auto& item : texts)
            QVERIFY(isFooter(item));
        QVERIFY(surface.ofKind(RecordedItem::Kind::Rectangle).empty());
        QCOMPARE(surface.pageBreaks, 0);
    }

    // Row 7 on the page: the kinds and the amounts on the same lines.
    void section1OtherIncomesOnThePage() {
        const Declaration d = filledDeclaration();
        RecordingSurface surface;
        PrintSection1(surface, d, kPageTop, AfterTable::WhereItFits, false);
        const auto rent = surface.findText(cp("Аренда"));
        const auto rentAmount = surface.findText(cp("12 000,00"));
        const auto sale = surface.findText(cp("Продажа автомобиля"));
        const auto saleAmount = surface.findText(cp("350 000,00"));
        QVERIFY(rent && rentAmount && sale && saleAmount);
        // Kinds and amounts are separate texts in separate columns, so nothing but equal tops
        // shows that an amount stands beside its own kind.
        QCOMPARE(rentAmount->box.top, rent->box.top);
        QCOMPARE(saleAmount->box.top, sale->box.top);
        QCOMPARE(rentAmount->align, TextAlign::Center); // column 2 is centred
        const auto total = surface.findText(cp("1 598 521,25"));
        QVERIFY(total);
    }

    // The signature block: the fill date in words, the lines and the hints by variant.
    void signatureBlock_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("fillDate");
        QTest::addColumn<QString>("dayMonth");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("hintLeft");
        // The column holds the numeric value of TextAlign, which signatureBlock compares after a
        // cast to int. Reordering that enum would make these rows fail.
        QTest::addColumn<int>("hintAlign"); // -1: no hint
        QTest::addColumn<QString>("officer");
        const QString federal = "(подпись федерального государственного служащего)";
        const QString officer = "(Ф.И.О. и подпись лица, принявшего справку)";
        const QString judgeOfficer = "(подпись лица, принявшего сведения)";
        // The fill date is split into parts: 05.03.2010 gives the day 05 with its leading zero,
        // the month as a word in the genitive, and the year as 20 and 10 with a blank between
        // them.
        QTest::newRow("5, March") << 5 << "05.03.2010"
                                  << "\" 05 \"  марта"
                                  << "20 10  г." << federal << 4800 << 1 << officer;
        QTest::newRow("6, same hint") << 6 << "17.09.2011"
                                      << "\" 17 \"  сентября"
                                      << "20 11  г." << federal << 4800 << 1 << officer;
        QTest::newRow("1, candidate")
            << 1 << "01.12.2010"
            << "\" 01 \"  декабря"
            << "20 10  г."
            << "(подпись гражданина, претендующего на замещение должности федеральной государственной службы)"
            << 4800 << 1 << officer;
        QTest::newRow("2, relative from 4000") << 2 << "01.01.2010"
                                               << "\" 01 \"  января"
                                               << "20 10  г."
                                               << "(подпись гражданина, претендующего на замещение должности "
                                                  "федеральной государственной службы, "
                                                  "который представляет сведения)"
                                               << 4000 << 1 << officer;
        QTest::newRow("3, left-aligned")
            << 3 << "01.01.2010"
            << "\" 01 \"  января"
            << "20 10  г."
            << "(подпись гражданина, претендующего на замещение должности члена Правительства Российской "
               "Федерации)"
            << 4800 << 0 << officer;
        QTest::newRow("7, plain from 4100")
            << 7 << "01.01.2010"
            << "\" 01 \"  января"
            << "20 10  г."
            << "(подпись члена Правительства Российской Федерации, который представляет сведения)" << 4100
            << 0 << officer;
        QTest::newRow("8, plain from 4100")
            << 8 << "01.01.2010"
            << "\" 01 \"  января"
            << "20 10  г."
            << "(подпись члена Правительства Российской Федерации, который представляет сведения)" << 4100
            << 0 << officer;
        QTest::newRow("14") << 14 << "01.01.2010"
                            << "\" 01 \"  января"
                            << "20 10  г."
                            << "(подпись лица, поступающего на работу на должность руководителя федерального "
                               "государственного учреждения, представляющего сведения)"
                            << 4100 << 1 << officer;
        QTest::newRow("25, judge candidate")
            << 25 << "01.01.2010"
            << "\" 01 \"  января"
            << "20 10  г."
            << "(подпись претендента на должность судьи)" << 4100 << 1 << judgeOfficer;
        QTest::newRow("28, judge") << 28 << "01.01.2010"
                                   << "\" 01 \"  января"
                                   << "20 10  г."
                                   << "(подпись судьи)" << 4100 << 1 << judgeOfficer;
        // For this variant no hint is drawn, so the empty text and the 0 are fillers that are not
        // compared; the officer's line is still expected.
        QTest::newRow("0, no hint") << 0 << "01.01.2010"
                                    << "\" 01 \"  января"
                                    << "20 10  г."
                                    << "" << 0 << -1 << officer;
        // The fixed signs remain when the date is empty. The blanks around the day and the year
        // meet, which leaves two blanks between the quotation marks and three between 20 and the
        // abbreviation.
        QTest::newRow("empty fill date") << 5 << ""
                                         << "\"  \"  "
                                         << "20   г." << federal << 4800 << 1 << officer;
    }
    void signatureBlock() {
        QFETCH(int, variant);
        QFETCH(QString, fillDate);
        QFETCH(QString, dayMonth);
        QFETCH(QString, year);
        QFETCH(QString, hint);
        QFETCH(int, hintLeft);
        QFETCH(int, hintAlign);
        QFETCH(QString, officer);

        Declaration d = filledDeclaration();
        setVariant(d, variant);
        // Replaces the fixture's date before printing, so that the day, the month and the year on
        // the page come from the row.
        d.person.fillDate = cp(fillDate);
        RecordingSurface surface;
        PrintSection52(surface, d, kPageTop, AfterTable::WhereItFits);
        const int g = 240;
        const int e = tableEnd(surface);

        const auto date = surface.findText(cp(dayMonth));
        QVERIFY2(date, qPrintable(dayMonth));
        QCOMPARE(date->box.top, e - 3 * g);
        QCOMPARE(date->box.left, 1600);
        QCOMPARE(date->font.size, 12);
        const auto yearItem = surface.findText(cp(year));
        QVERIFY(yearItem);
        QCOMPARE(yearItem->box.top, e - 3 * g);
        QCOMPARE(yearItem->box.left, 3100);

        std::vector<TwipRect> lines;
        for (const auto& item : surface.ofKind(RecordedItem::Kind::Line))
            lines.push_back(item.box);
        // s is the height of the lines under the date and the signature, one step below the top of
        // the date text, so the text stands on its line. o is the height of the officer's line,
        // five steps further down.
        const int s = e - 4 * g;
        const int o = e - 9 * g;
        // The vector comparison fixes the number and the drawing order of the lines as well as
        // their ends. An extra line on the surface fails the test, even outside the signature
        // block.
        QCOMPARE(lines, (std::vector<TwipRect>{{1700, s, 2000, s},
                                               {2100, s, 3050, s},
                                               {3250, s, 3600, s},
                                               {3800, s, 11000, s},
                                               {1600, o, 11000, o}}));

        // The hint hangs directly under the signature line, so it is found by its top and not by
        // its text. That also catches a hint with the wrong wording, or one drawn where none is
        // wanted.
        std::vector<RecordedItem> hints;
        for (const auto& item : surface.texts())
            if (item.box.top == s)
                hints.push_back(item);
        if (hintAlign < 0) {
            QVERIFY(hints.empty());
        } else {
            QCOMPARE(hints.size(), size_t(1));
            QCOMPARE(text(hints[0].text), hint);
            QCOMPARE(hints[0].box.left, hintLeft);
            QCOMPARE(hints[0].box.right, kDefaultRight);
            QCOMPARE(int(hints[0].align), hintAlign);
            // 8 points is the upper limit; a long hint may be shrunk to fit between its left edge
            // and the right border.
            QVERIFY(hints[0].font.size <= 8);
        }
        const auto officerItem = surface.findText(cp(officer));
        QVERIFY(officerItem);
        // The officer's hint starts at the height of its line, as the signature hint does at s.
        QCOMPARE(officerItem->box.top, o);
        QCOMPARE(officerItem->box.left, 1600);
        QCOMPARE(officerItem->align, TextAlign::Center);
    }

    // The heading lines and the table of each section with an empty declaration: the absence
    // texts and the relative's wording.
    void emptyDeclaration_data() {
        QTest::addColumn<Section>("section");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("absences");
        QTest::newRow("1") << Section::S1 << false << QStringList{"Раздел 1. Сведения о доходах <1>"} << 6;
        QTest::newRow("2.1") << Section::S21 << false
                             << QStringList{"Раздел 2. Сведения об имуществе",
                                            "Раздел 2.1. Недвижимое имущество"}
                             << 6;
        // The second column switches to the relative's wording, so the 8 absences are counted in
        // the third person here.
        QTest::newRow("2.2 relative")
            << Section::S22 << true << QStringList{"Раздел 2.2. Транспортные средства"} << 8;
        QTest::newRow("3")
            << Section::S3 << false
            << QStringList{"Раздел 3. Сведения о денежных средствах, находящихся на счетах в банках",
                           "и иных кредитных организациях"}
            << 1;
        QTest::newRow("4.1") << Section::S41 << false
                             << QStringList{"Раздел 4. Сведения о ценных бумагах",
                                            "4.1. Акции и иное участие в коммерческих организациях"}
                             << 1;
        QTest::newRow("4.2") << Section::S42 << true << QStringList{"4.2. Иные ценные бумаги"} << 1;
        QTest::newRow("5.1")
            << Section::S51 << false
            << QStringList{"Раздел 5. Сведения об обязательствах имущественного характера",
                           "5.1. Объекты недвижимого имущества, находящиеся в пользовании <1>"}
            << 1;
        QTest::newRow("5.2") << Section::S52 << false << QStringList{"5.2. Прочие обязательства <1>"} << 1;
    }
    void emptyDeclaration() {
        QFETCH(Section, section);
        QFETCH(bool, relative);
        QFETCH(QStringList, headings);
        QFETCH(int, absences);
        Declaration d;
        d.person.aboutRelative = relative;
        // One income amount is given and the rest of the declaration stays empty, so the row for
        // section 1 counts absences beside a filled line.
        d.income.amounts[0] = "1000";
        RecordingSurface surface;
        printSection(section, surface, d, kPageTop, false);
        const auto texts = surface.texts();
        for (int i = 0; i < headings.size(); ++i) {
            // Takes the headings from the front of the recorded texts, so they must be drawn
            // before the table and in this order. The second one lies one step lower, at -567 -
            // 240 = -807.
            const auto& item = texts[static_cast<size_t>(i)];
            QCOMPARE(text(item.text), headings[i]);
            QCOMPARE(item.box.top, kPageTop - i * 240);
            QCOMPARE(item.box.left, 800);
            QCOMPARE(item.align, TextAlign::Center);
            QVERIFY(item.font.bold);
        }
        const std::string absence = cp(relative ? "не имеет" : "не имею");
        // The wording of the other person must not appear at all. A count of the right wording
        // would not reveal a mixed table by itself.
        const std::string other = cp(relative ? "не имею" : "не имеет");
        int found = 0;
        for (const auto& item : texts) {
            // The comparison adds 1 for a text that is exactly the absence phrase. A longer text
            // that merely contains it does not count.
            found += item.text == absence;
            QVERIFY(item.text != other);
        }
        QCOMPARE(found, absences);
        // Without securities the total is still drawn, as 0,00, and is not replaced by the absence
        // wording or left out.
        if (section == Section::S42)
            QVERIFY(surface.findText(cp("включая доли участия в коммерческих организациях: 0,00 руб.")));
    }
};

// Supplies main and runs the private slots as tests; verifyLine is no slot and so is not run by
// itself. The moc output has to be included after it because the class with Q_OBJECT is defined in
// a source file and not in a header.
QTEST_MAIN(TestSectionPages)
#include "TestSectionPages.moc"
