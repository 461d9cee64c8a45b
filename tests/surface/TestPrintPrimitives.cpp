// The drawing primitives on the recording surface: where each item lands, in which font and
// alignment, and the signed heights the pages rely on.
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "print/PrintUnit.h"
#include "surface/PageFonts.h"
#include "surface/RecordingSurface.h"

#include <QRegularExpression>
#include <QtTest>

using cp1251::lit;
using Kind = RecordedItem::Kind;

namespace {

// Turns the 1251 bytes held by the recorded items back into a QString, so that a failed QCOMPARE
// prints readable Cyrillic and results can be compared with the QString columns of the data slots.
QString u(const std::string& s) {
    return cp1251::decode(s);
}

// Measures with the same PageFonts instance for every caller, without needing a surface. Expected
// widths come from here instead of fixed numbers, so the checks follow the metrics of the
// installed fonts.
int widthOf(const std::string& text, PageFont font = kBaseFont) {
    return PageFonts::instance().width(font, text);
}

// Data rows hold QStrings, while the table functions take 1251 bytes. Order and empty strings are
// kept, which matters because a cell's position selects its column.
std::vector<std::string> cells(const QStringList& list) {
    std::vector<std::string> result;
    for (const QString& s : list)
        result.push_back(cp1251::fromUtf16(s));
    return result;
}

// Data columns carry QList<int>; the table functions want their column widths as a
// std::vector<int>.
std::vector<int> ints(const QList<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}

// The three names pass through lit and end up as 1251 bytes, but the birth date is stored as given
// and so has to be plain ASCII such as "01.01.1970". Fields not set here keep the defaults of
// Declaration.
Declaration declarant(const char* surname, const char* name, const char* patronymic, const char* birth) {
    Declaration d;
    d.person.surname = lit(surname);
    d.person.firstName = lit(name);
    d.person.patronymic = lit(patronymic);
    d.person.birthDate = birth;
    return d;
}

} // namespace

// Qt Test runs each private slot as a test. A slot X_data fills a table and X then runs once per
// row, so the two names must stay in step. Tests that draw create their own RecordingSurface, so
// no font, colour or page count carries over from one to the next. The tests compare the items a
// primitive recorded with positions worked out by hand in twips, where y falls from 0 towards the
// foot of the page and one point is 20 twips.
class TestPrintPrimitives : public QObject {
    Q_OBJECT

private slots:
    void printText_data();
    void printText();
    void printTextRestoresState();
    void shrinkToFit_data();
    void shrinkToFit();
    void printTextAtAndOutAt();

    void splitLines_data();
    void splitLines();
    void printLines_data();
    void printLines();
    void printLinesShrinksWideTexts_data();
    void printLinesShrinksWideTexts();
    void printLinesDoubleSpacing();

    void drawLine();

    void tableRowCells_data();
    void tableRowCells();
    void tableRowBorders();
    void headerRowCentresVertically_data();
    void headerRowCentresVertically();

    void tableWithoutRows();
    void tableBreaks_data();
    void tableBreaks();
    void tableRowContinues_data();
    void tableRowContinues();

    void nameLines_data();
    void nameLines();
    void footer();
    void footerShrinksLongNames();
    void timestamp();

    void splitToWidth_data();
    void splitToWidth();
    void splitToWidthUsesCurrentFont();
    void splitAddress_data();
    void splitAddress();
};

// ---------------------------------------------------------------------------- PrintText

void TestPrintPrimitives::printText_data() {
    // The order of these columns is the order of the << values in each row, and names and types
    // must match the QFETCH calls in printText. A new column needs a value in every row.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("pointMode");
    // expected
    QTest::addColumn<int>("kind"); // 0 box, 1 point
    // The expected right edge, bottom and alignment are compared for box rows only. Point rows
    // fill them with 0, since their box depends on the measured text width and is computed in the
    // test.
    QTest::addColumn<int>("boxRight");
    QTest::addColumn<int>("boxBottom");
    QTest::addColumn<int>("align");
    // The height is signed: a box returns it positive, a point returns it negative. At 12 points
    // one line gives 12 * 20 = 240 in a box and -240 at a point.
    QTest::addColumn<int>("result");

    // A short text that fits every box here on one line.
    QTest::newRow("box, defaults") << 12 << 1600 << -1000 << 0 << 0 << 0 << 0 << false << 0 << 11150 << -16800
                                   << 0 << 240;
    // A right edge of -5 and a bottom of 7 are no usable edges on a page whose y values are
    // negative, so both are replaced by the same defaults as 0: 11150 and -16800.
    QTest::newRow("negative right, positive bottom")
        << 12 << 1600 << -1000 << -5 << 7 << 0 << 0 << false << 0 << 11150 << -16800 << 0 << 240;
    // A bottom equal to the top would leave a box without height, so it too becomes -16800. The
    // two edges are treated separately: the right edge of 9000 is kept.
    QTest::newRow("bottom equal to top")
        << 10 << 1600 << -1000 << 9000 << -1000 << 0 << 0 << false << 0 << 9000 << -16800 << 0 << 200;
    // Both edges are usable here and pass through unchanged. Weight 700 selects bold, and 14 * 20
    // gives the 280.
    QTest::newRow("explicit box") << 14 << 1600 << -1000 << 9000 << -3000 << 0 << 700 << false << 0 << 9000
                                  << -3000 << 0 << 280;
    QTest::newRow("centred") << 12 << 567 << -2000 << 11905 << 0 << 1 << 700 << false << 0 << 11905 << -16800
                             << 1 << 240;
    QTest::newRow("point mode") << 12 << 1600 << -2000 << 0 << 0 << 0 << 0 << true << 1 << 0 << 0 << 0
                                << -240;
    // Format 2 draws at a point even though point mode is off. The left value of 0 plays no part;
    // the text is placed from the right edge, 10804.
    QTest::newRow("right-aligned at a point")
        << 12 << 0 << -567 << 10804 << 0 << 2 << 0 << false << 1 << 0 << 0 << 0 << -240;
    // With both set, the position still comes from the right edge, 11000, and not from left, 567.
    // Result: 9 * 20 = 180, negative as for any point.
    QTest::newRow("format 2 wins over point mode")
        << 9 << 567 << -15750 << 11000 << 0 << 2 << 0 << true << 1 << 0 << 0 << 0 << -180;
}

void TestPrintPrimitives::printText() {
    QFETCH(int, size);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(int, format);
    QFETCH(int, weight);
    QFETCH(bool, pointMode);
    QFETCH(int, kind);
    QFETCH(int, boxRight);
    QFETCH(int, boxBottom);
    QFETCH(int, align);
    QFETCH(int, result);

    const std::string text = lit("Утверждена Указом");
    RecordingSurface s;
    // The last two arguments turn off shrinking and grey, so the recorded size has to be the one
    // asked for and the item has to be black.
    QCOMPARE(PrintText(s, kTimesNewRoman, size, text, left, top, right, bottom, format, weight, pointMode,
                       false, false),
             result);
    QCOMPARE(s.items.size(), size_t(1));
    const RecordedItem& item = s.items.front();
    QCOMPARE(u(item.text), u(text));
    QCOMPARE(item.font.size, size);
    QCOMPARE(item.font.bold, weight == 700);
    QVERIFY(item.transparent);
    QVERIFY(!item.grey);
    if (kind == 0) {
        QCOMPARE(item.kind, Kind::DrawText);
        QCOMPARE(item.box, (TwipRect{left, top, boxRight, boxBottom}));
        QCOMPARE(int(item.align), align);
        QCOMPARE(item.lines.size(), size_t(1));
    } else {
        QCOMPARE(item.kind, Kind::TextOut);
        const int width = widthOf(text, PageFont{size, weight == 700});
        // Right alignment leaves a gap of 20 twips: with right = 10804 and a text 3000 wide, x is
        // 10804 - 3000 - 20 = 7784 and the text ends at 10784.
        const int x = format == 2 ? right - width - 20 : left;
        QCOMPARE(item.box, (TwipRect{x, top, x + width, top - 20 * size}));
    }
}

// Callers measure and draw in the surface's current font, so PrintText has to put back font and
// colour. The surface starts in 11 bold and the text is drawn in 9 regular grey, so that a setting
// left behind would differ from the starting one.
void TestPrintPrimitives::printTextRestoresState() {
    RecordingSurface s;
    s.setFont(PageFont{11, true});
    PrintText(s, kTimesNewRoman, 9, "12.03.2024 10:00:00", 567, -15900, 11000, 0, 2, 0, false, true, true);
    QCOMPARE(s.items.size(), size_t(1));
    QVERIFY(s.items.front().grey);
    QCOMPARE(s.items.front().font, (PageFont{9, false}));
    QCOMPARE(s.font(), (PageFont{11, true}));
    QVERIFY(!s.grey());
}

void TestPrintPrimitives::shrinkToFit_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("boxWidth");
    // True for boxes too narrow even at 1 point. Those rows check the lower limit, the others
    // check that the size found is the largest one that fits.
    QTest::addColumn<bool>("stopsAtOne");

    QTest::newRow("fits as asked") << 12 << 20000 << false;
    QTest::newRow("a few points smaller") << 14 << 4000 << false;
    QTest::newRow("much smaller") << 12 << 1200 << false;
    QTest::newRow("never fits: stops at 1 point") << 12 << 10 << true;
    // The right edge equals left, 1000, and is positive, so it does not fall back to 11150. If it
    // did, the box would be over 10000 wide and the size would not go down to 1.
    QTest::newRow("empty box: stops at 1 point") << 12 << 0 << true;
}

void TestPrintPrimitives::shrinkToFit() {
    QFETCH(int, size);
    QFETCH(int, boxWidth);
    QFETCH(bool, stopsAtOne);

    const std::string text = lit("Федеральный государственный служащий");
    // Box and point mode shrink alike; the point mode is measured against the box's width.
    for (const bool pointMode : {false, true}) {
        RecordingSurface s;
        // A fresh surface for each mode keeps the item at index 0. The right edge is given as an
        // absolute position, 1000 + boxWidth, because PrintText takes edges and not widths.
        const int h = PrintText(s, kTimesNewRoman, size, text, 1000, -2000, 1000 + boxWidth, 0, 0, 0,
                                pointMode, true, false);
        QCOMPARE(s.items.size(), size_t(1));
        const int used = s.items.front().font.size;
        // The height follows the size used, not the one asked for. In a box the text may still
        // wrap at 1 point, so the number of lines counts as well; at a point there is one line and
        // the sign is negative.
        QCOMPARE(h, pointMode ? -20 * used : 20 * used * int(s.items.front().lines.size()));
        if (stopsAtOne) {
            QCOMPARE(used, 1);
            // Shows that the size stopped at the lower limit and not because the text fitted at 1
            // point.
            QVERIFY(widthOf(text, PageFont{1, false}) > boxWidth);
        } else {
            // The largest size not above the one asked for at which the text fits.
            QVERIFY(widthOf(text, PageFont{used, false}) <= boxWidth);
            // One point more must be too wide, otherwise the text was shrunk too far. When the
            // asked size already fits there is nothing to check above it, as that size is the
            // upper limit.
            if (used < size)
                QVERIFY(widthOf(text, PageFont{used + 1, false}) > boxWidth);
        }
    }
    // The default right edge is the box for shrinking too.
    RecordingSurface s;
    // With right = 0 the edge becomes 11150, so the width left for the text is 11150 - 10000 =
    // 1150, far too little for 40 points. Shrinking against the literal 0 would give a negative
    // width.
    PrintText(s, kTimesNewRoman, 40, text, 10000, -2000, 0, 0, 0, 0, false, true, false);
    QVERIFY(widthOf(text, s.items.front().font) <= 11150 - 10000);
}

// The two short forms return opposite signs for the same 12 point line: 240 from the box form,
// -240 from the point form. A caller moving down the page subtracts the first and adds the second;
// here -3000 - 240 gives the -3240 of the second call.
void TestPrintPrimitives::printTextAtAndOutAt() {
    RecordingSurface s;
    const std::string text = lit("Я,");
    QCOMPARE(PrintTextAt(s, kTimesNewRoman, 12, text, 1600, -3000, false), 240);
    QCOMPARE(PrintTextOutAt(s, kTimesNewRoman, 12, text, 1600, -3240, false), -240);
    QCOMPARE(s.items.size(), size_t(2));
    QCOMPARE(s.items[0].kind, Kind::DrawText);
    QCOMPARE(s.items[0].box, (TwipRect{1600, -3000, 11150, -16800}));
    QCOMPARE(s.items[0].align, TextAlign::Left);
    QCOMPARE(s.items[1].kind, Kind::TextOut);
    QCOMPARE(s.items[1].box.left, 1600);
    QCOMPARE(s.items[1].box.top, -3240);
    // A text too long for one line wraps in the box and reports every line.
    const std::string words = [] {
        std::string w;
        for (int i = 0; i < 40; ++i)
            w += lit("слово ");
        return w;
    }();
    RecordingSurface w;
    const int h = PrintTextAt(w, kTimesNewRoman, 12, words, 1600, -3000, false);
    // Without this the next comparison would also hold for a single line and would say nothing
    // about wrapping.
    QVERIFY(w.items.front().lines.size() > 1);
    QCOMPARE(h, 240 * int(w.items.front().lines.size()));
}

// ---------------------------------------------------------------------------- PrintLines

void TestPrintPrimitives::splitLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Differs from the number of lines on purpose: CountLines gives separators plus one, while
    // SplitLines drops an empty last piece. For "a;b;" that is 3 against two lines, for an empty
    // text 1 against none. The table look-ahead weighs lines, so the two must not be taken for
    // each other.
    QTest::addColumn<int>("count");

    QTest::newRow("no separator") << "abc" << QStringList{"abc"} << 1;
    QTest::newRow("number header") << QString::fromUtf8("№;п/п") << QStringList{QString::fromUtf8("№"), "п/п"}
                                   << 2;
    QTest::newRow("double separator: empty middle line") << "a;;b" << QStringList{"a", "", "b"} << 3;
    QTest::newRow("trailing separator adds no line") << "a;b;" << QStringList{"a", "b"} << 3;
    QTest::newRow("leading separator: empty first line") << ";a" << QStringList{"", "a"} << 2;
    // Two separators make three empty pieces; the last one is dropped and two empty lines remain,
    // while the count stays at 3.
    QTest::newRow("only separators") << ";;" << QStringList{"", ""} << 3;
    QTest::newRow("empty") << "" << QStringList{} << 1;
}

void TestPrintPrimitives::splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(int, count);
    const std::string bytes = cp1251::fromUtf16(text);
    QStringList got;
    for (const std::string& line : SplitLines(bytes))
        got << u(line);
    QCOMPARE(got, lines);
    QCOMPARE(CountLines(bytes), count);
}

void TestPrintPrimitives::printLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QList<int>>("tops");
    // PrintLines returns the y below its last line, not a height, so a caller can hand the result
    // on as the next top.
    QTest::addColumn<int>("end");

    // 12 pt lines are 240 high; an empty line takes the base font's 200.
    QTest::newRow("one line") << "a" << QStringList{"a"} << QList<int>{-1000} << -1240;
    QTest::newRow("two lines") << "a;b" << QStringList{"a", "b"} << QList<int>{-1000, -1240} << -1480;
    // The first line ends at -1000 - 240 = -1240, the empty one takes 200 more, so "b" starts at
    // -1440 and ends at -1680. With 240 for the empty line it would start at -1480.
    QTest::newRow(";; gives an empty middle line")
        << "a;;b" << QStringList{"a", "b"} << QList<int>{-1000, -1440} << -1680;
    QTest::newRow("trailing ; adds none")
        << "a;b;" << QStringList{"a", "b"} << QList<int>{-1000, -1240} << -1480;
    // The empty first line is not drawn but still moves "a" down by 200, from -1000 to -1200.
    QTest::newRow("leading ;") << ";a" << QStringList{"a"} << QList<int>{-1200} << -1440;
    // Nothing is drawn and y comes back unchanged, so an empty text takes no room.
    QTest::newRow("empty text") << "" << QStringList{} << QList<int>{} << -1000;
}

void TestPrintPrimitives::printLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, drawn);
    QFETCH(QList<int>, tops);
    QFETCH(int, end);

    RecordingSurface s;
    const int y = PrintLines(s, kTimesNewRoman, 12, cp1251::fromUtf16(text), 1600, -1000, 11905, 0, 1, 700,
                             false, false);
    QCOMPARE(y, end);
    QStringList texts;
    QList<int> itemTops;
    // An empty line leaves no item behind; it shows solely as a gap between the tops of its
    // neighbours.
    for (const RecordedItem& item : s.items) {
        QCOMPARE(item.kind, Kind::DrawText);
        QCOMPARE(item.font, (PageFont{12, true}));
        QCOMPARE(item.align, TextAlign::Center);
        QCOMPARE(item.box.left, 1600);
        QCOMPARE(item.box.right, 11905);
        texts << u(item.text);
        itemTops << item.box.top;
    }
    QCOMPARE(texts, drawn);
    QCOMPARE(itemTops, tops);
    // The lines were drawn in 12 bold, so the base font here means that the font was put back
    // after the last of them.
    QCOMPARE(s.font(), kBaseFont);
}

void TestPrintPrimitives::printLinesShrinksWideTexts_data() {
    // Each line wider than the limit takes 2 points off the size for the whole text: 12 becomes 10
    // with one such line and 8 with two.
    QTest::addColumn<int>("wideLines");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");

    QTest::newRow("none wide") << 0 << 12 << 12;
    QTest::newRow("one wide") << 1 << 12 << 10;
    QTest::newRow("two wide") << 2 << 12 << 8;
    // 3 - 3 * 2 would be -3; the size is held at 1 instead.
    QTest::newRow("not below 1") << 3 << 3 << 1;
}

void TestPrintPrimitives::printLinesShrinksWideTexts() {
    QFETCH(int, wideLines);
    QFETCH(int, size);
    QFETCH(int, expected);

    // Wider than 8460 in the base font (the surface's font), whatever size is asked for.
    std::string wide;
    // Adding one letter at a time ends with the shortest run of "w" that passes 8460, so the text
    // lies just over the limit and a noticeably larger limit would make the test fail.
    while (widthOf(wide) <= 8460)
        wide += "w";
    std::string text = "short";
    for (int i = 0; i < wideLines; ++i)
        text += ";" + wide;
    RecordingSurface s;
    // The box is 100000 wide so that fitting each line to its box has no effect and the reduction
    // by wide lines is seen alone.
    PrintLines(s, kTimesNewRoman, size, text, 0, -1000, 100000, 0, 0, 0, false, false);
    QCOMPARE(s.items.size(), size_t(1 + wideLines));
    // Every line uses the reduced size, the short one too (shrink to fit keeps it there:
    // the box is wide enough).
    for (const RecordedItem& item : s.items)
        QCOMPARE(item.font.size, expected);
}

// With double spacing a 12 point line moves y by 480 instead of 240: tops at -3000 and -3480, end
// at -3960. Lines after the first also leave the given left edge, 4000, and start at 800.
void TestPrintPrimitives::printLinesDoubleSpacing() {
    RecordingSurface s;
    const int y = PrintLines(s, kTimesNewRoman, 12, lit("Москва;ул. Тверская"), 4000, -3000, 10804, 0, 0, 0,
                             false, true);
    QCOMPARE(s.items.size(), size_t(2));
    QCOMPARE(s.items[0].box.left, 4000);
    QCOMPARE(s.items[0].box.top, -3000);
    QCOMPARE(s.items[1].box.left, 800);
    QCOMPARE(s.items[1].box.top, -3480);
    QCOMPARE(y, -3960);
}

// The end points are recorded as given, so a level line has a box whose top equals its bottom.
void TestPrintPrimitives::drawLine() {
    RecordingSurface s;
    DrawLine(s, 1780, -1530, 10804, -1530);
    QCOMPARE(s.items.size(), size_t(1));
    QCOMPARE(s.items[0].kind, Kind::Line);
    QCOMPARE(s.items[0].box, (TwipRect{1780, -1530, 10804, -1530}));
}

// ---------------------------------------------------------------------------- table rows

void TestPrintPrimitives::tableRowCells_data() {
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<int>("align");
    // Index of a column to centre, counted from 0, or -1 for none. It is the first of three such
    // arguments of PrintTableRow; the other two stay at -1 here.
    QTest::addColumn<int>("c1");
    // expected: per drawn text item its text, left, top and alignment; then the row height
    QTest::addColumn<QStringList>("texts");
    // A cell's left is x plus the widths before it plus the inset: 1000 + 70 = 1070, 1000 + 400 +
    // 70 = 1470 and 1000 + 3400 + 70 = 4470. Lines split at ';' repeat the left of their cell.
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<QList<int>>("aligns");
    QTest::addColumn<int>("height");

    // x = 1000, y = -3000, widths 400, 3000, 2000; left inset 70, top offset -10.
    QTest::newRow("number header on two lines, centred")
        << QStringList{QString::fromUtf8("№;п/п"), "a", "b"} << 1 << -1
        << QStringList{QString::fromUtf8("№"), "п/п", "a", "b"} << QList<int>{1070, 1070, 1470, 4470}
        << QList<int>{-3010, -3210, -3010, -3010} << QList<int>{1, 1, 1, 1} << -400;
    // The first cell comes out centred although the row's alignment is 0; the other two follow the
    // row.
    QTest::newRow("data row: number centred, others left")
        << QStringList{"1", "a", "b"} << 0 << -1 << QStringList{"1", "a", "b"} << QList<int>{1070, 1470, 4470}
        << QList<int>{-3010, -3010, -3010} << QList<int>{1, 0, 0} << -200;
    // A cell that contains "п/п" is centred wherever it stands, even with other text around it.
    // The first cell is centred as in any data row.
    QTest::newRow("п/п in a later cell is centred")
        << QStringList{"1", QString::fromUtf8("всего п/п"), "b"} << 0 << -1
        << QStringList{"1", QString::fromUtf8("всего п/п"), "b"} << QList<int>{1070, 1470, 4470}
        << QList<int>{-3010, -3010, -3010} << QList<int>{1, 1, 0} << -200;
    QTest::newRow("centred column") << QStringList{"1", "a", "b"} << 0 << 2 << QStringList{"1", "a", "b"}
                                    << QList<int>{1070, 1470, 4470} << QList<int>{-3010, -3010, -3010}
                                    << QList<int>{1, 0, 1} << -200;
    // The empty line counts in both places: "b" starts at -3010 - 2 * 200 = -3410 and the row is
    // three lines, 600, high.
    QTest::newRow(";; in a cell: empty middle line")
        << QStringList{"1", "a;;b", "c"} << 0 << -1 << QStringList{"1", "a", "b", "c"}
        << QList<int>{1070, 1470, 1470, 4470} << QList<int>{-3010, -3010, -3410, -3010}
        << QList<int>{1, 0, 0, 0} << -600;
    QTest::newRow("trailing ; in a cell adds no line")
        << QStringList{"1", "a;b;", "c"} << 0 << -1 << QStringList{"1", "a", "b", "c"}
        << QList<int>{1070, 1470, 1470, 4470} << QList<int>{-3010, -3010, -3210, -3010}
        << QList<int>{1, 0, 0, 0} << -400;
    // The height comes from the one filled cell, so empty cells neither draw text nor lower the
    // row.
    QTest::newRow("empty cells draw nothing")
        << QStringList{"", "a", ""} << 0 << -1 << QStringList{"a"} << QList<int>{1470} << QList<int>{-3010}
        << QList<int>{0} << -200;
    // A height of 0 means that such a row moves nothing below it.
    QTest::newRow("all cells empty: height 0") << QStringList{"", "", ""} << 0 << -1 << QStringList{}
                                               << QList<int>{} << QList<int>{} << QList<int>{} << 0;
}

void TestPrintPrimitives::tableRowCells() {
    QFETCH(QStringList, row);
    QFETCH(int, align);
    QFETCH(int, c1);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, tops);
    QFETCH(QList<int>, aligns);
    QFETCH(int, height);

    RecordingSurface s;
    const int h =
        PrintTableRow(s, 1000, -3000, cells(row), {400, 3000, 2000}, align, 70, -10, false, c1, -1, -1);
    QCOMPARE(h, height);
    QStringList gotTexts;
    QList<int> gotLefts, gotTops, gotAligns;
    // The frames are recorded as well, so the items are filtered by kind. What remains is in
    // drawing order: cell by cell from the left, and line by line within a cell.
    for (const RecordedItem& item : s.ofKind(Kind::DrawText)) {
        gotTexts << u(item.text);
        gotLefts << item.box.left;
        gotTops << item.box.top;
        gotAligns << int(item.align);
        QCOMPARE(item.font, kBaseFont);
        // The box reaches far below the page: 100 line heights.
        QCOMPARE(item.box.bottom, -20000);
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotLefts, lefts);
    QCOMPARE(gotTops, tops);
    QCOMPARE(gotAligns, aligns);
    // Wiping belongs to the centring of header rows; a plain row must not paint over what is
    // already on the page.
    QVERIFY(s.ofKind(Kind::WhiteBox).empty());
}

// The tallest cell sets the height of all frames: three lines in the middle cell make 600, so each
// frame runs from -3000 to -3600. Frames start at the row's own top and not at the text's, which
// is 10 lower, and neighbours share their edges at x = 1400 and 4400.
void TestPrintPrimitives::tableRowBorders() {
    RecordingSurface s;
    const int h = PrintTableRow(s, 1000, -3000, cells({"1", "a;b;c", "b"}), {400, 3000, 2000}, 0, 70, -10,
                                false, -1, -1, -1);
    QCOMPARE(h, -600);
    const auto rects = s.ofKind(Kind::Rectangle);
    QCOMPARE(rects.size(), size_t(3));
    QCOMPARE(rects[0].box, (TwipRect{1000, -3000, 1400, -3600}));
    QCOMPARE(rects[1].box, (TwipRect{1400, -3000, 4400, -3600}));
    QCOMPARE(rects[2].box, (TwipRect{4400, -3000, 6400, -3600}));
    // The borders come after the cells' texts.
    QCOMPARE(s.items.back().kind, Kind::Rectangle);
    // The last three items are the frames, so the fourth from the end has to be the last text. A
    // frame drawn between the cells would put another kind here, and its height could not yet take
    // later cells into account.
    QCOMPARE(s.items[s.items.size() - 4].kind, Kind::DrawText);
}

void TestPrintPrimitives::headerRowCentresVertically_data() {
    QTest::addColumn<QStringList>("row");
    // Widths vary because a cell of 500 makes "xxxx yyyy" wrap at its blank. That gives a cell of
    // two lines without a ';', which is drawn as one item and moved as a whole.
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("cell");     // the cell whose second drawing is checked
    QTest::addColumn<int>("lines");    // its number of lines
    // In these rows a one-line cell drops by half of the spare height. A two-line cell drops by
    // the spare height divided by n, the rounded ratio of row height to its own height, so it need
    // not end in the middle: beside seven lines it drops by 250, where half would be 500.
    QTest::addColumn<int>("finalTop"); // the top of its second drawing
    QTest::addColumn<int>("height");

    // y = -1000, so boxes start at -1010; base font lines are 200 high.
    // One line next to three: lowered by (-600 - -200) / 2 = -200.
    QTest::newRow("one line beside three")
        << QStringList{"a;b;c", "x"} << QList<int>{1000, 3000} << 1 << 1 << -1210 << -600;
    // One line beside two: lowered by -100.
    QTest::newRow("one line beside two")
        << QStringList{"a;b", "x"} << QList<int>{1000, 3000} << 1 << 1 << -1110 << -400;
    // Two lines beside five: n = round(1000 / 400 = 2.5) = 2 (halves to even), (-1000 + 400) / 2 = -300.
    QTest::newRow("two beside five: 2.5 rounds to 2")
        << QStringList{"a;b;c;d;e", "xxxx yyyy"} << QList<int>{1000, 500} << 1 << 2 << -1310 << -1000;
    // Two lines beside seven: n = round(1400 / 400 = 3.5) = 4, (-1400 + 400) / 4 = -250.
    QTest::newRow("two beside seven: 3.5 rounds to 4")
        << QStringList{"a;b;c;d;e;f;g", "xxxx yyyy"} << QList<int>{1000, 500} << 1 << 2 << -1260 << -1400;
    // Two lines beside three: n = round(600 / 400 = 1.5) = 2, (-600 + 400) / 2 = -100.
    QTest::newRow("two beside three: 1.5 rounds to 2")
        << QStringList{"a;b;c", "xxxx yyyy"} << QList<int>{1000, 500} << 1 << 2 << -1110 << -600;
    // A taller cell on the right does not move the one on its left.
    QTest::newRow("taller cell to the right")
        << QStringList{"x", "a;b;c"} << QList<int>{1000, 3000} << 0 << 1 << -1010 << -600;
    // Equal heights: drawn again in place.
    QTest::newRow("equal heights") << QStringList{"x", "y"} << QList<int>{1000, 3000} << 1 << 1 << -1010
                                   << -200;
}

void TestPrintPrimitives::headerRowCentresVertically() {
    QFETCH(QStringList, row);
    QFETCH(QList<int>, widths);
    QFETCH(int, cell);
    QFETCH(int, lines);
    QFETCH(int, finalTop);
    QFETCH(int, height);

    RecordingSurface s;
    QCOMPARE(PrintHeaderRow(s, 0, -1000, cells(row), ints(widths), 1), height);

    const std::string text = cells(row)[size_t(cell)];
    std::vector<RecordedItem> drawings;
    // Works because the cell looked for has no ';' and its text occurs once in the row. A text
    // split at ';' is recorded line by line and would not match the whole cell.
    for (const RecordedItem& item : s.ofKind(Kind::DrawText))
        if (item.text == text)
            drawings.push_back(item);
    // Adding up earlier widths is not needed as long as the checked cell is 0 or 1. A row that
    // checks cell 2 would need widths[0] + widths[1] here.
    const int left = (cell == 0 ? 0 : widths[0]) + 70;
    // Its area is wiped first (as high as the text, from the unmoved top), then the text is
    // drawn once, at its final place.
    QCOMPARE(drawings.size(), size_t(1));
    QCOMPARE(int(drawings[0].lines.size()), lines);
    QCOMPARE(drawings[0].box.top, finalTop);
    QCOMPARE(drawings[0].box.left, left);
    QCOMPARE(drawings[0].align, TextAlign::Center);
    size_t wipe = 0;
    // Looks for the first wipe that starts at this cell's left edge. The bound matters: without a
    // match the index stops at the end, and the check below fails before anything is read through
    // it.
    while (wipe < s.items.size() && !(s.items[wipe].kind == Kind::WhiteBox && s.items[wipe].box.left == left))
        ++wipe;
    QVERIFY(wipe < s.items.size());
    // The wiped area ends at the cell's right edge, not 70 beyond it. For cell 1 with widths 1000
    // and 3000 and one line it runs from 1070 to 4000 and from -1010 to -1210.
    QCOMPARE(s.items[wipe].box, (TwipRect{left, -1010, left - 70 + widths[cell], -1010 - 200 * lines}));
    // The text follows directly after its wipe, so the wipe cannot paint over it.
    QCOMPARE(u(s.items[wipe + 1].text), u(text));
}

// ---------------------------------------------------------------------------- tables

void TestPrintPrimitives::tableWithoutRows() {
    RecordingSurface s;
    // An empty declaration is enough, as no page is ended and its names would appear in a footer
    // alone.
    const Declaration d;
    const int y = PrintTable(s, d, -2000, 1000, cells({QString::fromUtf8("№;п/п"), "Вид", "Сумма"}),
                             {400, 3000, 2000}, {}, -1, -1, -1);
    // Header (two lines) and the number row (one line).
    QCOMPARE(y, -2000 - 400 - 200);
    QStringList texts;
    for (const RecordedItem& item : s.ofKind(Kind::DrawText))
        texts << u(item.text);
    QCOMPARE(texts, (QStringList{QString::fromUtf8("№"), "п/п", "Вид", "Сумма", "1", "2", "3"}));
    // Header cells without ';' have their area wiped before they are drawn.
    QCOMPARE(s.ofKind(Kind::WhiteBox).size(), size_t(5));
    // Three frames for the header and three for the number row. The five wipes are the two header
    // cells without ';' and the three numbers.
    QCOMPARE(s.ofKind(Kind::Rectangle).size(), size_t(6));
    QCOMPARE(s.pageBreaks, 0);
}

// Two rules can end a page: a row would reach the footer, or the look-ahead finds the table too
// high. The rows are chosen so that it is clear which one acts first. From -567 the footer stops
// the table after 73 rows, before the look-ahead would at 75; from 0 the look-ahead stops it at
// 75, while the footer would still allow a 76th.
void TestPrintPrimitives::tableBreaks_data() {
    QTest::addColumn<int>("font"); // the surface's font, in which the cells are drawn
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tallRow");   // index of a row whose cell 1 has two lines, -1 for none
    QTest::addColumn<int>("firstPage"); // rows on the first page
    QTest::addColumn<bool>("footer");   // the first page ends with the footer
    QTest::addColumn<int>("breaks");
    // The next page starts at -567 and repeats neither header nor number row. With 80 rows and 73
    // on the first page, 7 remain, hence -567 - 7 * 200 = -1967.
    QTest::addColumn<int>("end");

    // Header and number row take 400, every data row 200 (one line in the base font), its text
    // starting 10 below its top. From the top margin 73 rows end above the footer
    // (-567 - 400 - 73 * 200 - 10 = -15577); the 74th would reach it (-15777 < -15750).
    QTest::newRow("a row reaching the footer starts the next page")
        << 10 << -567 << 80 << -1 << 73 << true << 1 << -567 - 7 * 200;
    // From y = 0, where the measuring pass draws, the look-ahead (-400 - 200 k - 202 < -15500)
    // stops after 75 rows, before row 76 would reach the footer (-400 - 76 * 200 - 10 = -15610
    // still fits).
    QTest::newRow("look-ahead break with footer") << 10 << 0 << 80 << -1 << 75 << true << 1 << -567 - 5 * 200;
    // Row 75 expected to need two lines: the look-ahead breaks one row earlier.
    QTest::newRow("look-ahead counts lines of cell 1")
        << 10 << 0 << 80 << 74 << 74 << true << 1 << -567 - 400 - 5 * 200;
    // Starting low, the table's own height stays far from the look-ahead limit; the rows go on
    // down to the footer (-12000 - 400 - 16 * 200 - 10 = -15610), and the page ends with it.
    QTest::newRow("a table starting low breaks above the footer")
        << 10 << -12000 << 25 << -1 << 16 << true << 1 << -567 - 9 * 200;
    // A row whose text ends exactly at the footer's top fits (-12140 - 400 - 16 * 200 - 10).
    QTest::newRow("ending at the footer's top keeps the page")
        << 10 << -12140 << 16 << -1 << 16 << false << 0 << -12140 - 400 - 16 * 200;
    // The 16th row would end at -12141 - 400 - 16 * 200 - 10 = -15751, one past the limit of
    // -15750, so 15 rows stay and one moves on.
    QTest::newRow("a twip lower the last row starts the next page")
        << 10 << -12141 << 16 << -1 << 15 << true << 1 << -567 - 200;
    // In 9 pt lines are 180: after 83 rows the table is -360 - 83 * 180 = -15300 high, and
    // one more line of 202 would pass -15500 (while 200 would not).
    QTest::newRow("look-ahead weighs 202 a line") << 9 << 0 << 90 << -1 << 83 << true << 1 << -567 - 7 * 180;
}

void TestPrintPrimitives::tableBreaks() {
    QFETCH(int, font);
    QFETCH(int, y);
    QFETCH(int, rows);
    QFETCH(int, tallRow);
    QFETCH(int, firstPage);
    QFETCH(bool, footer);
    QFETCH(int, breaks);
    QFETCH(int, end);

    std::vector<std::vector<std::string>> data;
    // Cell 0 carries the row number counted from 1, while tallRow counts from 0, hence the i - 1.
    // The numbers let the checks below tell which rows landed on which page.
    for (int i = 1; i <= rows; ++i)
        data.push_back({std::to_string(i), i - 1 == tallRow ? "a;b" : "a", "b"});
    RecordingSurface s;
    // Has to come before PrintTable, which draws its cells in the font it finds on the surface. At
    // 9 points a row is 180 high, at 10 points 200.
    s.setFont(PageFont{font, false});
    const Declaration d = declarant("Иванов", "Иван", "Иванович", "01.01.1970");
    const int result = PrintTable(s, d, y, 1000, {"h1", "h2", "h3"}, {400, 3000, 2000}, data, -1, -1, -1);
    QCOMPARE(result, end);
    QCOMPARE(s.pageBreaks, breaks);

    // The row numbers (cell 0) on each page, below the header and the number row.
    QList<int> page0, page1;
    for (const RecordedItem& item : s.ofKind(Kind::DrawText)) {
        // 1070 is the text's left in column 0. The header and number row fill 2 * 20 * font below
        // y and are skipped, or the "1" of the number row would count as a data row: with y = 0
        // and 10 points its text lies at -210, the first data row at -410. Later pages have no
        // such rows.
        if (item.box.left != 1070 || (item.page == 0 && item.box.top > y - 2 * 20 * font))
            continue;
        (item.page == 0 ? page0 : page1) << u(item.text).toInt();
    }
    QCOMPARE(page0.size(), firstPage);
    // Rows are numbered from 1 without gaps, so the last number on the page must equal the number
    // of rows there.
    QCOMPARE(page0.back(), firstPage);
    QCOMPARE(page1.size(), rows - firstPage);

    // The first row of the second page starts at the top margin.
    if (firstPage < rows) {
        // The first text recorded on page 1 is cell 0 of the row moved there. Its top, -577, shows
        // that the row starts at the margin with no header above it.
        for (const RecordedItem& item : s.ofKind(Kind::DrawText)) {
            if (item.page == 1) {
                QCOMPARE(item.box.top, kPageTop - 10);
                break;
            }
        }
    }

    bool footerOnFirst = false, footerOnSecond = false;
    // The text "1.07 B" serves as the mark of a footer, since no cell of the table contains it.
    for (const RecordedItem& item : s.texts()) {
        if (item.text == "1.07 B")
            (item.page == 0 ? footerOnFirst : footerOnSecond) = true;
    }
    QCOMPARE(footerOnFirst, footer);
    // PrintTable adds the footer to a page it leaves; the page on which the table ends stays open
    // for whatever the caller prints next.
    QVERIFY(!footerOnSecond);
    if (footer) {
        // The footer is the last thing on the page.
        size_t endPage = 0;
        // Reached for rows that expect a page break, after the number of breaks has been compared,
        // so there is an EndPage item for the loop to stop at.
        while (s.items[endPage].kind != Kind::EndPage)
            ++endPage;
        QCOMPARE(u(s.items[endPage - 1].text).size(), 19); // the timestamp
        QVERIFY(s.items[endPage - 1].grey);
    }
}

namespace {

// The lines the recording surface holds for one column of a table (items whose box starts at
// `left`), page by page, each with its top.
struct ColumnLine {
    int page;
    // The top of the line itself, not of the item's box. The two differ from the second line of a
    // wrapped text on.
    int top;
    // Where the line begins; in a centred column this is not the left edge of the box.
    int x;
    QString text;
};
// On the first page, items whose box starts above `below` are left out, which removes the header
// and number row; one that starts exactly there is kept. Later pages are taken whole.
std::vector<ColumnLine> columnLines(const RecordingSurface& s, int left, int below) {
    std::vector<ColumnLine> out;
    for (const RecordedItem& item : s.ofKind(Kind::DrawText)) {
        if (item.box.left != left || (item.page == 0 && item.box.top > below))
            continue;
        // Going through lines instead of items makes a wrapped text, several lines in one item,
        // comparable with the same text drawn in parts on two pages.
        for (const PlacedLine& line : item.lines)
            out.push_back({item.page, line.top, line.x, u(line.text)});
    }
    return out;
}

} // namespace

void TestPrintPrimitives::tableRowContinues_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("cell1");
    QTest::addColumn<QString>("cell2");
    QTest::addColumn<int>("centred"); // c1: 1 centres column 1, -1 none
    // How many of the row's lines each page shows, empty ones included; the sum is the line count
    // of the tallest cell, as in 73 + 75 + 52 = 200. A leading 0 means that the row was sent to
    // the next page whole. The number of entries also gives the number of page breaks, entries
    // minus one.
    QTest::addColumn<QList<int>>("linesPerPage");

    // Each line holds a different number, so a line lost, repeated or out of order at a page's end
    // shows up in the text comparison. On a full page 75 lines end at -567 - 10 - 75 * 200 =
    // -15577; one more would pass -15750.
    QStringList numbers;
    for (int i = 1; i <= 200; ++i)
        numbers << QString::number(i);
    const QString words = QStringLiteral("слово ").repeated(60).trimmed(); // ten lines in its box

    // Header and number row take 400; the row starts 400 below y, its text 10 lower. From
    // -14800 two lines end above the footer (-15210 - 2 * 200 = -15610), a third would not.
    QTest::newRow("two lines fit, three go on") << -14800 << "1;2;3;4;5"
                                                << "b" << -1 << QList<int>{2, 3};
    // The tallest cell decides the split: the six lines of the last cell give 2 and 4, although
    // this cell has five. Its empty lines still hold their places, so "3" is the third line and
    // goes to the second page.
    QTest::newRow("empty lines count") << -14800 << "1;;3;;5"
                                       << "b;c;d;e;f;g" << -1 << QList<int>{2, 4};
    // From -15200 no line fits (-15610 - 200 < -15750): the row starts the next page whole.
    QTest::newRow("nothing fits") << -15200 << "1;2;3"
                                  << "b" << -1 << QList<int>{0, 3};
    // From the top margin 73 lines fit under the header, 75 on every further page.
    QTest::newRow("taller than a page") << -567 << "a" << numbers.join(';') << -1 << QList<int>{73, 75, 52};
    // A row whose cell 1 is expected to be that tall is sent to a new page by the look-ahead
    // before it starts.
    QTest::newRow("expected taller than a page")
        << -567 << numbers.join(';') << "b" << -1 << QList<int>{0, 75, 75, 50};
    // A text wrapped in its box is cut between its lines, centred where the column is.
    QTest::newRow("a wrapped text") << -14800 << words << "b" << -1 << QList<int>{2, 8};
    QTest::newRow("a wrapped centred text") << -14800 << words << "b" << 1 << QList<int>{2, 8};
    // The longer cell is in column 2: column 1's lines all stay on the first page, under the
    // row's frame on both.
    QTest::newRow("a shorter cell") << -14800 << "1"
                                    << "b;c;d;e;f;g" << -1 << QList<int>{2, 4};
}

void TestPrintPrimitives::tableRowContinues() {
    QFETCH(int, y);
    QFETCH(QString, cell1);
    QFETCH(QString, cell2);
    QFETCH(int, centred);
    QFETCH(QList<int>, linesPerPage);

    const std::vector<std::string> row = cells({"1", cell1, cell2});
    const std::vector<int> widths = {400, 3000, 2000};
    const Declaration d = declarant("Иванов", "Иван", "Иванович", "01.01.1970");
    RecordingSurface s;
    const int end = PrintTable(s, d, y, 1000, {"h1", "h2", "h3"}, widths, {row}, centred, -1, -1);
    const int pages = static_cast<int>(linesPerPage.size());
    QCOMPARE(s.pageBreaks, pages - 1);
    // The rest of the row starts at the top margin without a header, so the end depends on the
    // last page's lines alone: for 2 and 3 it is -567 - 600 = -1167.
    QCOMPARE(end, kPageTop - 200 * linesPerPage.back());

    // The same row drawn whole, far from any page's end: the lines every column must show, in
    // their order and at the same place across the row.
    RecordingSurface whole;
    // PrintTableRow by itself does not break pages, so even 200 lines stay in one run. Widths,
    // inset, offset and centred column have to equal those PrintTable uses, or the comparison of x
    // and wrapping loses its meaning.
    PrintTableRow(whole, 1000, 0, row, ints({400, 3000, 2000}), 0, 70, -10, false, centred, -1, -1);
    for (const int left : {1070, 1470, 4470}) {
        // Everything in this drawing starts at -10 or lower, so a limit of 1 keeps it all. The
        // table's limit is y - 400, the top of the row, below header and number row.
        const std::vector<ColumnLine> expected = columnLines(whole, left, 1);
        const std::vector<ColumnLine> drawn = columnLines(s, left, y - 400);
        QCOMPARE(drawn.size(), expected.size());
        std::vector<int> before(static_cast<size_t>(pages), 0); // the row's lines on earlier pages
        for (int p = 1; p < pages; ++p)
            before[static_cast<size_t>(p)] = before[static_cast<size_t>(p - 1)] + linesPerPage[p - 1];
        for (size_t i = 0; i < drawn.size(); ++i) {
            QCOMPARE(drawn[i].text, expected[i].text);
            QCOMPARE(drawn[i].x, expected[i].x);
            // Taken from the position and not from i, because empty lines leave no item. In
            // "1;;3;;5" the second recorded line has its top at -410, which gives (410 - 10) / 200
            // = 2.
            const int line = -(expected[i].top + 10) / 200; // its line in the whole row
            const int page = drawn[i].page;
            QVERIFY(line >= before[static_cast<size_t>(page)]);
            QVERIFY(line < before[static_cast<size_t>(page)] + linesPerPage[page]);
            const int rowTop = page == 0 ? y - 400 : kPageTop;
            QCOMPARE(drawn[i].top, rowTop - 10 - 200 * (line - before[static_cast<size_t>(page)]));
            // The bottom of the line, not its top, has to stay at or above the footer.
            QVERIFY(drawn[i].top - 200 >= kFooterTop);
        }
    }

    // Each page's part of the row has the row's frame, as high as its lines; every page the row
    // leaves ends with the footer.
    for (int p = 0; p < pages; ++p) {
        // Frames are picked by page and by the top of the row's part, which keeps out the frames
        // of the header and number row. A page with no lines of the row must have no frame either.
        std::vector<TwipRect> frames;
        for (const RecordedItem& item : s.ofKind(Kind::Rectangle))
            if (item.page == p && item.box.top == (p == 0 ? y - 400 : kPageTop))
                frames.push_back(item.box);
        const int lines = linesPerPage[p];
        QCOMPARE(frames.size(), size_t(lines > 0 ? 3 : 0));
        for (const TwipRect& frame : frames)
            QCOMPARE(frame.top - frame.bottom, 200 * lines);
        bool footer = false;
        for (const RecordedItem& item : s.texts())
            footer = footer || (item.page == p && item.text == "1.07 B");
        // Each page the row leaves has a footer, the page where it ends has none.
        QCOMPARE(footer, p < pages - 1);
    }
}

// ---------------------------------------------------------------------------- footer

void TestPrintPrimitives::nameLines_data() {
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("declarantLine");
    // The two lines differ once the declaration is about a relative: the footer then names the
    // relative, while the declarant line stays with the declarant.
    QTest::addColumn<QString>("footerLine");

    // The date mask stands for a date not filled in. It has to be dropped together with the comma
    // before it, just like an empty string.
    const QString mask = QString::fromLatin1(kEmptyDate);
    QTest::newRow("declarant, full") << false << "Иванович"
                                     << "01.02.1970"
                                     << "Иванов Иван Иванович, 01.02.1970"
                                     << "Иванов Иван Иванович, 01.02.1970";
    QTest::newRow("declarant, no patronymic") << false << ""
                                              << "01.02.1970"
                                              << "Иванов Иван, 01.02.1970"
                                              << "Иванов Иван, 01.02.1970";
    QTest::newRow("declarant, empty date") << false << "Иванович"
                                           << ""
                                           << "Иванов Иван Иванович"
                                           << "Иванов Иван Иванович";
    QTest::newRow("declarant, date mask") << false << "" << mask << "Иванов Иван"
                                          << "Иванов Иван";
    QTest::newRow("relative, full") << true << "Петровна"
                                    << "03.04.2005"
                                    << "Иванов Иван"
                                    << "Петрова Анна Петровна, 03.04.2005";
    QTest::newRow("relative, no patronymic, mask") << true << "" << mask << "Иванов Иван"
                                                   << "Петрова Анна";
}

void TestPrintPrimitives::nameLines() {
    QFETCH(bool, relative);
    QFETCH(QString, patronymic);
    QFETCH(QString, birthDate);
    QFETCH(QString, declarantLine);
    QFETCH(QString, footerLine);

    Declaration d;
    PersonData& p = d.person;
    p.surname = lit("Иванов");
    p.firstName = lit("Иван");
    p.aboutRelative = relative;
    if (relative) {
        // The declarant's own patronymic and date are emptied, so the values in the row go to the
        // relative's fields alone and the expected declarant line is the bare "Иванов Иван".
        p.patronymic.clear();
        p.birthDate = kEmptyDate;
        p.relSurname = lit("Петрова");
        p.relFirstName = lit("Анна");
        p.relPatronymic = cp1251::fromUtf16(patronymic);
        p.relBirthDate = cp1251::fromUtf16(birthDate);
    } else {
        p.patronymic = cp1251::fromUtf16(patronymic);
        p.birthDate = cp1251::fromUtf16(birthDate);
    }
    QCOMPARE(u(DeclarantNameLine(d)), declarantLine);
    QCOMPARE(u(FooterNameLine(d)), footerLine);
}

void TestPrintPrimitives::footer() {
    RecordingSurface s;
    const Declaration d = declarant("Иванов", "Иван", "", "01.02.1970");
    // A fixed time is passed in so that the third text can be compared exactly.
    PrintPageFooter(s, d, "05.03.2024 07:08:09");
    const auto texts = s.texts();
    QCOMPARE(texts.size(), size_t(3));

    QCOMPARE(u(texts[0].text), QStringLiteral("1.07 B"));
    QCOMPARE(texts[0].kind, Kind::DrawText);
    // Given no right edge of its own, this box shows the defaults 11150 and -16800. It starts at
    // 800, while the other two texts are placed from the right.
    QCOMPARE(texts[0].box, (TwipRect{800, -15750, 11150, -16800}));
    QCOMPARE(texts[0].font, (PageFont{9, false}));

    const std::string name = lit("Иванов Иван, 01.02.1970");
    QCOMPARE(u(texts[1].text), u(name));
    QCOMPARE(texts[1].kind, Kind::TextOut);
    QCOMPARE(texts[1].font, (PageFont{9, false}));
    QCOMPARE(texts[1].box.right, 11000 - 20);
    QCOMPARE(texts[1].box.top, -15750);
    QVERIFY(!texts[1].grey);

    QCOMPARE(u(texts[2].text), QStringLiteral("05.03.2024 07:08:09"));
    QCOMPARE(texts[2].kind, Kind::TextOut);
    QCOMPARE(texts[2].box.right, 11000 - 20);
    // The timestamp lies 150 below the name and ends at the same x, 10980.
    QCOMPARE(texts[2].box.top, -15900);
    QVERIFY(texts[2].grey);
    // Grey is for the timestamp alone; left switched on, it would colour what is drawn next.
    QVERIFY(!s.grey());
}

void TestPrintPrimitives::footerShrinksLongNames() {
    RecordingSurface s;
    Declaration d;
    // 120 wide letters are far too long for the line at 9 points, whatever the exact font metrics,
    // so the name has to shrink.
    d.person.surname = std::string(120, 'W');
    d.person.firstName = lit("Иван");
    PrintPageFooter(s, d);
    const auto texts = s.texts();
    QCOMPARE(texts.size(), size_t(3));
    QVERIFY(texts[1].font.size < 9);
    QVERIFY(texts[1].box.right - texts[1].box.left <= 11000 - 567);
    // The start of the text is worked out from its width after shrinking, so the right edge stays
    // at 10980 in the smaller size as well.
    QCOMPARE(texts[1].box.right, 11000 - 20);
}

void TestPrintPrimitives::timestamp() {
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9));
    QCOMPARE(QString::fromStdString(TimestampText(moment)), QStringLiteral("05.03.2024 07:08:09"));
    // Without an argument the current time is used, so its value cannot be compared; length and
    // pattern are checked instead.
    const QString now = QString::fromStdString(TimestampText());
    QCOMPARE(now.size(), 19);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                .match(now)
                .hasMatch());
}

// ---------------------------------------------------------------------------- text helpers

void TestPrintPrimitives::splitToWidth_data() {
    QTest::addColumn<QString>("text");
    // Widths are given as the width of a sample text, which keeps the cases valid for any font
    // metrics. A delta of -1 puts the limit just below the sample.
    QTest::addColumn<QString>("fitting"); // the width is this text's width (+ delta)
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");

    const QString t = QString::fromUtf8("Министерство финансов Российской Федерации");
    QTest::newRow("exactly as wide: unchanged") << t << t << 0 << t;
    // The break goes to the last blank whose left part fits, and the ';' replaces that blank, so
    // the result can go straight to the functions that split at ';'.
    QTest::newRow("one twip too narrow: last blank")
        << t << t << -1 << QString::fromUtf8("Министерство финансов Российской;Федерации");
    QTest::newRow("first two words fit") << t << QString::fromUtf8("Министерство финансов") << 0
                                         << QString::fromUtf8("Министерство финансов;Российской Федерации");
    // Not even the first word fits, yet it is not cut: the break moves to the first blank after it
    // and the first line stays too wide.
    QTest::newRow("first word too wide: split after it")
        << t << QString::fromUtf8("Минист") << 0
        << QString::fromUtf8("Министерство;финансов Российской Федерации");
    QTest::newRow("no blank: unchanged") << "Министерствофинансов"
                                         << "Мини" << 0 << "Министерствофинансов";
    // A break at the leading blank would leave an empty first line, so this blank does not count.
    QTest::newRow("leading blank only: unchanged") << " Министерство"
                                                   << "Мини" << 0 << " Министерство";
    QTest::newRow("only one break, rest still too wide") << "aaaa bbbb cccc dddd"
                                                         << "aaaa" << 0 << "aaaa;bbbb cccc dddd";
    QTest::newRow("empty") << ""
                           << "" << 0 << "";
}

void TestPrintPrimitives::splitToWidth() {
    QFETCH(QString, text);
    QFETCH(QString, fitting);
    QFETCH(int, delta);
    QFETCH(QString, expected);

    RecordingSurface s;
    // Measured on the same surface and in the same font SplitToWidth will use, or the case of an
    // exact fit would not be exact.
    const int width = s.measure(cp1251::fromUtf16(fitting)).width() + delta;
    QCOMPARE(u(SplitToWidth(s, cp1251::fromUtf16(text), width)), expected);
    // Splitting measures the text but must not draw it.
    QVERIFY(s.items.empty());
}

// The same width and text give two results: the text fits in the base font, but at 12 points it is
// wider than the limit and is broken at its blank. The width must therefore be measured in the
// font that will be used for printing.
void TestPrintPrimitives::splitToWidthUsesCurrentFont() {
    RecordingSurface s;
    const std::string text = lit("Министерство финансов");
    const int width = s.measure(text).width();
    QCOMPARE(u(SplitToWidth(s, text, width)), u(text));
    s.setFont(PageFont{12, false});
    QCOMPARE(u(SplitToWidth(s, text, width)), QString::fromUtf8("Министерство;финансов"));
}

void TestPrintPrimitives::splitAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part1");
    QTest::addColumn<QString>("part2");

    const QString a70 = QString(70, QLatin1Char('a'));
    QTest::newRow("70 characters: one part") << a70 << a70 << "";
    // With no blank or comma to break at, the cut comes after 69 characters, not 70, so the second
    // part gets the 70th "a" and the "b".
    QTest::newRow("71 without blank or comma") << a70 + "b" << QString(69, QLatin1Char('a')) << "ab";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    const QString head = QString::fromUtf8("Москва, ул. Тверская, д. 1, кв. 2");
    const QString padded = head + QString(80 - head.size(), QLatin1Char('x'));
    // The blank stays at the start of the second part. Nothing is dropped at the break, unlike in
    // SplitToWidth, where ';' takes the place of the blank.
    QTest::newRow("last blank before 70")
        << padded << QString::fromUtf8("Москва, ул. Тверская, д. 1, кв.")
        << QString::fromUtf8(" 2") + QString(80 - head.size(), QLatin1Char('x'));
    const QString commas = QString::fromUtf8("Москва,ул.Тверская,д.1");
    QTest::newRow("last comma before 70")
        << commas + QString(60, QLatin1Char('x')) << QString::fromUtf8("Москва,ул.Тверская")
        << QString::fromUtf8(",д.1") + QString(60, QLatin1Char('x'));
    // Positions count from 1: after 69 letters the blank is the 70th character and is still
    // considered, so the break falls right before it.
    QTest::newRow("blank at 70") << QString(69, QLatin1Char('a')) + " bb" << QString(69, QLatin1Char('a'))
                                 << " bb";
    // One position further the blank is ignored and the fixed cut after 69 characters applies,
    // leaving "a b" for the second part.
    QTest::newRow("blank at 71 is not looked at") << a70 + " b" << QString(69, QLatin1Char('a')) << "a b";
    // A break before the first character is allowed, so the first part can be empty while the
    // second holds the whole text and is longer than 70.
    QTest::newRow("separator at 1") << "," + QString(75, QLatin1Char('a')) << ""
                                    << "," + QString(75, QLatin1Char('a'));
}

void TestPrintPrimitives::splitAddress() {
    QFETCH(QString, text);
    QFETCH(QString, part1);
    QFETCH(QString, part2);
    const std::string bytes = cp1251::fromUtf16(text);
    QCOMPARE(u(SplitAddress(bytes, 1)), part1);
    QCOMPARE(u(SplitAddress(bytes, 2)), part2);
    // Part numbers other than 1 and 2, tried here with 3, give an empty text.
    QCOMPARE(u(SplitAddress(bytes, 3)), QString());
    // The two parts joined must give back the address unchanged, separators included, whichever
    // way it was cut.
    QCOMPARE(u(SplitAddress(bytes, 1) + SplitAddress(bytes, 2)), text);
}

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included here, after the class, or the program would not link.
QTEST_MAIN(TestPrintPrimitives)
#include "TestPrintPrimitives.moc"
