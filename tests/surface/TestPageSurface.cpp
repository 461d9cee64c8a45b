// The page surfaces: the print font's metrics, text layout in a box, the PDF and printer
// pages (checked through Poppler's own tools: pdftotext, pdfinfo, pdftoppm) and that every
// surface lands a drawing at the same place.
#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "print/PrintUnit.h"
#include "surface/MeasuringSurface.h"
#include "surface/PageFonts.h"
#include "surface/PdfSurface.h"
#include "surface/PrinterSurface.h"
#include "surface/RecordingSurface.h"

#include <QBuffer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using cp1251::lit;

namespace {

// Draws on the measuring, recording, PDF and printer surfaces and checks that lines, heights and
// pages come out alike. Positions are in twips, 20 to a point, with y falling from 0 at the top of
// the page to negative values. The first tests check font metrics and line breaking in memory; the
// later ones write PDF files into one temporary folder, end the document, and read the file back
// with Poppler's tools. drawSample is the drawing shared by the tests that compare surfaces and
// extract text. A check that needs a missing tool is skipped.
QString u(const std::string& s) {
    return cp1251::decode(s);
}

// Asked before a test relies on a tool, because run() answers a missing program with an empty
// string, just as it does a failed one.
bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// A program that does not start, needs more than 30 seconds or exits with an error gives an empty
// string, so callers cannot tell failure from empty output; their checks must ask for something
// that has to be there.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The final "-" makes pdftotext write to standard output, and the encoding matches the UTF-8
// decoding in run(), without which the Cyrillic searches would fail.
QString pdfText(const QString& file) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
}

// Gives -1 when pdfinfo fails or prints no page count, which no expected count equals, so a broken
// file fails the comparison.
int pdfPages(const QString& file) {
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page rendered in grey levels at the given resolution.
QImage render(const QString& file, int dpi) {
    // pdftoppm adds the extension itself: with -gray and -singlefile the result is the prefix plus
    // ".pgm", with no page number in between.
    const QString prefix = file + QStringLiteral(".render");
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), file, prefix});
    // If rendering failed there is no file and the image is null; callers must check its size
    // before reading pixels.
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// 0 is black and 255 is white, so ink is a value below a threshold.
int grey(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y));
}

// The bounding box of pixels darker than the threshold within the region.
QRect inkBox(const QImage& image, const QRect& region, int threshold = 128) {
    // Starts as a null rectangle, and uniting it with the first dark pixel gives that pixel's 1 by
    // 1 box; a region without ink therefore returns null. Both loops include the last row and
    // column: QRect(200, 60, 110, 60) covers x 200 to 309 and y 60 to 119. The region must lie
    // inside the image.
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (grey(image, x, y) < threshold)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The names and the birth date come back in the page footer, where pdfKeepsTextAsText looks for
// them; change both together.
Declaration sampleDeclaration() {
    Declaration d;
    d.person.surname = lit("Иванов");
    d.person.firstName = lit("Иван");
    d.person.patronymic = lit("Иванович");
    d.person.birthDate = "01.02.1970";
    return d;
}

// A section-like drawing over two pages: heading, wrapped and shrunk texts, a table that
// breaks its page, a rule and the footer.
int drawSample(PageSurface& s) {
    // y is the running position. PrintText and PrintTextAt return the height used, which is
    // subtracted, while PrintLines and PrintTable return the new position, which is assigned.
    // Mixing the two up would send later parts to a wrong place on the page.
    const Declaration d = sampleDeclaration();
    const std::string& f = kTimesNewRoman;
    int y = kPageTop;
    y -= PrintText(s, f, 12, lit("Раздел 3. Сведения о денежных средствах, находящихся на счетах в банках"),
                   800, y, 0, 0, 1, 700, false, true, false);
    y -= PrintTextAt(
        s, f, 12,
        lit("Текст, который не помещается в одну строку и поэтому переносится по словам у правого "
            "края поля, как в справке о доходах."),
        1600, y, false);
    y -= PrintText(s, f, 14, lit("Строка, которую уменьшают до ширины поля от 1600 до 6000 твипов"), 1600, y,
                   6000, 0, 0, 0, false, true, false);
    y = PrintLines(s, f, 12, lit("Первая строка;;третья строка после пустой;"), 1600, y, 11150, 0, 1, 0,
                   false, false);
    // A ";" splits a cell into lines. pdfKeepsTextAsText demands that no ";" reaches the page and
    // that two of these headings occur once in the document, so new sample text must not contain
    // either.
    const std::vector<std::string> headers = {
        lit("№;п/п"),
        lit("Наименование и адрес банка или иной кредитной организации"),
        lit("Вид и валюта счета"),
        lit("Дата открытия счета"),
        lit("Номер счета"),
        lit("Остаток на счете;(руб.)")};
    // One width for each header and for each of the six cells in a row.
    const std::vector<int> widths = {400, 3600, 1500, 1400, 2000, 1300};
    std::vector<std::vector<std::string>> rows;
    // Forty rows are enough to push the table over exactly one page break. The account number ends
    // in the row number, so row 40 reads 408178100000000040, which the text test takes as proof
    // that the second page was printed.
    for (int i = 1; i <= 40; ++i)
        rows.push_back({std::to_string(i), lit("ОАО \"Сбербанк России\", г. Москва, ул. Вавилова, д. 19"),
                        lit("текущий, рубль"), "01.02.2003", "4081781000000000" + std::to_string(i),
                        i % 3 ? lit("12 345,67") : lit("не имею")});
    y = PrintTable(s, d, y - 240, 1000, headers, widths, rows, 2, 3, -1);
    y -= PrintTextAt(s, f, 12, "--------------------------------------", 1600, y, false);
    // The time is a fixed string so that the text can be searched for it. The footer does not
    // change y, so the returned value is the end of the body.
    PrintPageFooter(s, d, "05.03.2024 07:08:09");
    return y;
}

// A QPrinter that writes a PDF file, so the printer surface can be tested without a device. The
// caller receives ownership and hands it on to the PrinterSurface.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file, int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setResolution(dpi);
    // With margins, the printer's drawing origin would move away from the paper's corner, and the
    // mapping test expects twip 1440 at pixel 72 on both devices.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

} // namespace

// The tests share one temporary folder and no drawing state: each builds its own surfaces. File
// names differ between tests, and those run for several rows put the device or the script into the
// name, so no run reads another's output.
class TestPageSurface : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void cellHeight_data();
    void cellHeight();
    void cyrillicIsCovered();
    void boldIsWider();

    void layout_data();
    void layout();
    void layoutAlignment_data();
    void layoutAlignment();

    void sameEndOnEverySurface();
    void pdfKeepsTextAsText();
    void pdfMapsTwipsToThePage_data();
    void pdfMapsTwipsToThePage();
    void lazyPages_data();
    void lazyPages();
    void pdfClipsBelowTheBox();
    void pdfToDevice();
    void failingDevices();
    void pageSizes();

private:
    // Removes the folder and the files in it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// QtTest calls this before the other tests and does not run them if it fails, so they can rely on
// the folder and on a font that is drawn as text.
void TestPageSurface::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(PageFonts::instance().drawsAsText());
}

// ---------------------------------------------------------------------------- font

void TestPageSurface::cellHeight_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");
    for (int size : {1, 9, 10, 12, 14, 72})
        for (bool bold : {false, true})
            QTest::addRow("%d pt%s", size, bold ? " bold" : "") << size << bold;
}

void TestPageSurface::cellHeight() {
    QFETCH(int, size);
    QFETCH(bool, bold);
    // As a positive font height: the cell (ascent + descent) is 20 twips per point.
    MeasuringSurface m;
    m.setFont(PageFont{size, bold});
    // Exact, with no tolerance: 12 pt must give 240 twips and 72 pt 1440, in bold as well. The
    // layout tests count on 240 for each line.
    QCOMPARE(m.measure(lit("Йу")).height(), 20 * size);
    // Empty text is as high as one line but has no width, so height does not depend on the
    // characters.
    QCOMPARE(m.measure(std::string()).height(), 20 * size);
    QCOMPARE(m.measure(std::string()).width(), 0);
    const double ascent = PageFonts::instance().ascent(PageFont{size, bold});
    // At 12 pt the ascent has to lie between 180 and 240 twips, leaving part of the cell for the
    // descent.
    QVERIFY(ascent > 0.75 * 20 * size && ascent < 20 * size);
    // The em of Times New Roman is about 90 % of its cell: "M" is close to an em wide.
    const int em = m.measure("M").width();
    // At 12 pt the bounds are 168 and 216 twips; a font scaled so that its em filled the whole
    // cell would tend to exceed the upper one.
    QVERIFY2(em > 0.7 * 20 * size && em < 0.9 * 20 * size, qPrintable(QString::number(em)));
}

void TestPageSurface::cyrillicIsCovered() {
    const PageFonts& fonts = PageFonts::instance();
    // Every letter of code page 1251 (А..я, Ё, ё) and the number sign have a glyph.
    std::string letters;
    // Bytes 0xC0 to 0xFF are the 64 letters in a row; Ё, ё and № lie outside that range and are
    // added below. One byte is one character here, so the loop can test them singly.
    for (int b = 0xC0; b <= 0xFF; ++b)
        letters += static_cast<char>(b);
    letters += lit("Ёё№");
    for (char c : letters) {
        const std::string one(1, c);
        QVERIFY2(fonts.width(PageFont{12, false}, one) > 0, qPrintable(u(one)));
        // Glyph 0 is the font's sign for a missing character and can have a width of its own, so
        // the width check alone would let it pass. An empty run also yields 0 and fails.
        QVERIFY2(fonts.glyphRun(PageFont{12, false}, one).glyphIndexes().value(0) != 0, qPrintable(u(one)));
    }
}

void TestPageSurface::boldIsWider() {
    const PageFonts& fonts = PageFonts::instance();
    const std::string text = lit("СПРАВКА о доходах");
    QVERIFY(fonts.width(PageFont{12, true}, text) > fonts.width(PageFont{12, false}, text));
    // Widths scale with the size.
    const int w12 = fonts.width(PageFont{12, false}, text);
    const int w24 = fonts.width(PageFont{24, false}, text);
    // Widths are whole twips, and doubling w12 doubles its rounding error too, hence the tolerance
    // of one.
    QVERIFY(std::abs(w24 - 2 * w12) <= 1);
}

// ---------------------------------------------------------------------------- layout

void TestPageSurface::layout_data() {
    // Widths of 0 and below are relative to the measured text, so the rows at the edge of wrapping
    // hold whatever the font's exact widths are. The 100000 rows are too wide to wrap, which
    // leaves line feeds as the sole cause of breaks.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // the box's width; negative: that much less than the text's
    QTest::addColumn<QStringList>("lines");

    const QString two = QString::fromUtf8("Сведения о доходах");
    QTest::newRow("exactly as wide: one line") << two << 0 << QStringList{two};
    QTest::newRow("one twip narrower: wraps")
        << two << -1 << QStringList{QString::fromUtf8("Сведения о"), QString::fromUtf8("доходах")};
    QTest::newRow("a word wider than the box stays whole")
        << QString::fromUtf8("Сведения о доходах") << 300
        << QStringList{QString::fromUtf8("Сведения"), QString::fromUtf8("о"), QString::fromUtf8("доходах")};
    QTest::newRow("blanks at a break are dropped, leading ones kept")
        << QString::fromUtf8("  ааа     ббб") << -1
        << QStringList{QString::fromUtf8("  ааа"), QString::fromUtf8("ббб")};
    QTest::newRow("CR LF and LF break lines") << "a\r\nb\nc" << 100000 << QStringList{"a", "b", "c"};
    QTest::newRow("empty paragraph between") << "a\n\nb" << 100000 << QStringList{"a", "", "b"};
    QTest::newRow("final line feed adds no line") << "a\r\n" << 100000 << QStringList{"a"};
    QTest::newRow("empty text has no lines") << "" << 100000 << QStringList{};
}

void TestPageSurface::layout() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);

    const std::string bytes = cp1251::fromUtf16(text);
    RecordingSurface s;
    s.setFont(PageFont{12, false});
    // The font is set before measuring, since measure() uses the surface's current font. With -1
    // the box is one twip narrower than the text.
    const int boxWidth = width <= 0 ? s.measure(bytes).width() + width : width;
    const int h = s.drawText(TwipRect{1000, -2000, 1000 + boxWidth, -16800}, bytes, TextAlign::Left);
    // drawText returns the height as a negative number, unlike PrintTextAt: three lines give -720,
    // no lines give 0.
    QCOMPARE(h, -240 * int(lines.size()));
    QStringList got;
    int top = -2000;
    // One drawText call is one recorded item, and the row with empty text needs that item too,
    // with no lines in it.
    for (const PlacedLine& line : s.items.front().lines) {
        got << u(line.text);
        QCOMPARE(line.top, top);
        QCOMPARE(line.x, 1000);
        // The width belongs to the line as placed, so blanks dropped at a break must not be
        // counted in it.
        QCOMPARE(line.width, s.measure(line.text).width());
        top -= 240;
    }
    QCOMPARE(got, lines);
}

void TestPageSurface::layoutAlignment_data() {
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("offset"); // x of the line relative to the box's left, as a function below
    QTest::newRow("left") << 0 << 0;
    QTest::newRow("centre") << 1 << 1;
    QTest::newRow("right") << 2 << 2;
}

// The number in the row serves both as the TextAlign value and as the index into expected, so the
// two orders must agree.
void TestPageSurface::layoutAlignment() {
    QFETCH(int, align);
    const std::string text = lit("СПРАВКА");
    RecordingSurface s;
    s.drawText(TwipRect{567, -1000, 11905, -16800}, text, TextAlign(align));
    const PlacedLine& line = s.items.front().lines.front();
    const int w = s.measure(text).width();
    // The box is 11338 wide. For a text of 1001 twips the free space is 10337, half of it rounds
    // down to 5168, and the centred line starts at 5735; aligned right it starts at 10904.
    const int expected[] = {567, 567 + (11905 - 567 - w) / 2, 11905 - w};
    QCOMPARE(line.x, expected[align]);
}

// ---------------------------------------------------------------------------- surfaces

void TestPageSurface::sameEndOnEverySurface() {
    MeasuringSurface measuring;
    RecordingSurface recording;
    PdfSurface pdf(path(QStringLiteral("same.pdf")));
    PrinterSurface printer(pdfPrinter(path(QStringLiteral("same-printer.pdf")), 600));
    QVERIFY(measuring.beginDocument(QStringLiteral("TEST - DOC")));
    QVERIFY(pdf.beginDocument(QStringLiteral("TEST - DOC")));
    QVERIFY(printer.beginDocument(QStringLiteral("TEST - DOC")));

    // The measuring surface sets the reference. Rounding to device pixels on the PDF or the
    // printer must not leak into y, or page breaks would differ between them.
    const int yMeasured = drawSample(measuring);
    const int yRecorded = drawSample(recording);
    const int yPdf = drawSample(pdf);
    const int yPrinter = drawSample(printer);
    QCOMPARE(yRecorded, yMeasured);
    QCOMPARE(yPdf, yMeasured);
    QCOMPARE(yPrinter, yMeasured);
    QCOMPARE(recording.pageBreaks, 1); // the table went on on a second page

    // The last page is ended before the document; that adds no empty page, so the files still have
    // two.
    for (PageSurface* s : std::initializer_list<PageSurface*>{&measuring, &pdf, &printer}) {
        s->endPage();
        QVERIFY(s->endDocument());
    }
    // The skip comes after the position checks, which therefore run without Poppler as well.
    if (!haveTool("pdfinfo"))
        QSKIP("pdfinfo is not installed");
    QCOMPARE(pdfPages(path(QStringLiteral("same.pdf"))), 2);
    QCOMPARE(pdfPages(path(QStringLiteral("same-printer.pdf"))), 2);
}

void TestPageSurface::pdfKeepsTextAsText() {
    if (!haveTool("pdftotext"))
        QSKIP("pdftotext is not installed");
    const QString file = path(QStringLiteral("text.pdf"));
    const QString printed = path(QStringLiteral("text-printer.pdf"));
    {
        // The inner block destroys both surfaces before the tools open their files.
        PdfSurface pdf(file);
        QVERIFY(pdf.beginDocument(QStringLiteral("TEST - DOC")));
        drawSample(pdf);
        pdf.endPage();
        QVERIFY(pdf.endDocument());
        PrinterSurface printer(pdfPrinter(printed, 300));
        QVERIFY(printer.beginDocument(QStringLiteral("TEST - DOC")));
        drawSample(printer);
        printer.endPage();
        QVERIFY(printer.endDocument());
    }
    for (const QString& f : {file, printed}) {
        const QString text = pdfText(f);
        QVERIFY2(text.contains(QString::fromUtf8("Раздел 3. Сведения о денежных средствах")),
                 qPrintable(text.left(300)));
        QVERIFY(text.contains(QString::fromUtf8("Первая строка")));
        QVERIFY(text.contains(QString::fromUtf8("Иванов Иван Иванович, 01.02.1970")));
        QVERIFY(text.contains(QStringLiteral("05.03.2024 07:08:09")));
        QVERIFY(text.contains(QString::fromUtf8("не имею")));
        // Rows of the second page, and the separators never printed.
        QVERIFY(text.contains(QStringLiteral("408178100000000040")));
        QVERIFY(!text.contains(QLatin1Char(';')));
        // Header cells centred vertically are in the document once.
        QCOMPARE(text.count(QString::fromUtf8("Наименование")), 1);
        QCOMPARE(text.count(QString::fromUtf8("Номер счета")), 1);
    }
}

void TestPageSurface::pdfMapsTwipsToThePage_data() {
    QTest::addColumn<int>("device"); // 0 PDF surface, 1 printer surface at 600 dpi
    QTest::newRow("pdf") << 0;
    QTest::newRow("printer") << 1;
}

void TestPageSurface::pdfMapsTwipsToThePage() {
    QFETCH(int, device);
    if (!haveTool("pdftoppm"))
        QSKIP("pdftoppm is not installed");
    const QString file = path(QStringLiteral("map%1.pdf").arg(device));
    {
        // Both devices get the same calls through the base class and are then held to the same
        // pixel checks.
        std::unique_ptr<PainterSurface> s;
        if (device == 0)
            s = std::make_unique<PdfSurface>(file);
        else
            s = std::make_unique<PrinterSurface>(pdfPrinter(file, 600));
        QVERIFY(s->beginDocument(QStringLiteral("TEST - DOC")));
        // One inch to two inches from the top left corner.
        s->rectangle(TwipRect{1440, -1440, 2880, -2880});
        // A filled bar and a line.
        s->fillBlack(4320, -1440, 5760, -2160);
        s->line(1440, -4320, 7200, -4320);
        // A big text at a point: its ink stays within its cell.
        s->setFont(PageFont{72, false});
        s->textOut(1440, -5760, lit("ЖЩ"));
        // Grey stays on until it is switched off.
        s->setGrey(true);
        s->textOut(1440, -8640, lit("Ж"));
        s->setGrey(false);
        QVERIFY(s->endDocument());
    }
    // At 72 dpi one pixel is 20 twips.
    const QImage page = render(file, 72);
    // A4 is about 595.3 by 841.9 points. A failed rendering has another size and ends the test
    // here, before any pixel is read.
    QCOMPARE(page.size(), QSize(595, 842));
    // The rectangle's edges, its inside left blank.
    QVERIFY(grey(page, 72, 100) < 128);
    QVERIFY(grey(page, 144, 100) < 128);
    QVERIFY(grey(page, 100, 72) < 128);
    QVERIFY(grey(page, 100, 144) < 128);
    QVERIFY(grey(page, 108, 108) > 200);
    // The bar: x 216..288, y 72..108.
    QCOMPARE(inkBox(page, QRect(200, 60, 110, 60)), QRect(216, 72, 72, 36));
    // The line at y = 216.
    const QRect lineInk = inkBox(page, QRect(60, 200, 320, 30));
    QVERIFY(std::abs(lineInk.top() - 216) <= 1 && lineInk.height() <= 2);
    QVERIFY(std::abs(lineInk.left() - 72) <= 1 && std::abs(lineInk.right() - 359) <= 1);
    // The text's cell: top 288, height 72 (1440 twips), width as measured.
    MeasuringSurface m;
    m.setFont(PageFont{72, false});
    // Division drops the fraction of a pixel, which is why the right bound below allows one more.
    const int width = m.measure(lit("ЖЩ")).width() / 20;
    const QRect textInk = inkBox(page, QRect(40, 270, 300, 110));
    QVERIFY2(textInk.top() >= 288 && textInk.bottom() < 288 + 72,
             qPrintable(QStringLiteral("%1..%2").arg(textInk.top()).arg(textInk.bottom())));
    QVERIFY2(textInk.left() >= 71 && textInk.right() <= 72 + width + 1,
             qPrintable(QStringLiteral("%1..%2 of %3").arg(textInk.left()).arg(textInk.right()).arg(width)));
    QVERIFY(textInk.height() > 40); // capitals fill most of the cell
    // Grey text: no black ink, but light grey ink.
    const QRect greyRegion(60, 420, 100, 80);
    // No pixel is darker than 128 but some are below 230, so the text is visible and clearly
    // lighter than black.
    QVERIFY(inkBox(page, greyRegion, 128).isNull());
    QVERIFY(!inkBox(page, greyRegion, 230).isNull());
}

// endPage closes the page and the next one appears when it is needed. In "dppdp" the second p
// finds no open page and yields a blank one, so the later drawing lands on page 3; in "d" the end
// of the document closes the page.
void TestPageSurface::lazyPages_data() {
    QTest::addColumn<QString>("script"); // d draw, p endPage
    QTest::addColumn<int>("pages");
    QTest::newRow("draw, end page") << "dp" << 1;
    QTest::newRow("draw, no end page") << "d" << 1;
    QTest::newRow("two pages") << "dpdp" << 2;
    QTest::newRow("empty page between") << "dppdp" << 3;
    QTest::newRow("end page twice at the end") << "dpp" << 2;
}

void TestPageSurface::lazyPages() {
    QFETCH(QString, script);
    QFETCH(int, pages);
    const QString file = path(QStringLiteral("pages-%1.pdf").arg(script));
    PdfSurface pdf(file);
    QVERIFY(pdf.beginDocument(QStringLiteral("TEST - DOC")));
    for (QChar c : script) {
        if (c == QLatin1Char('d'))
            PrintTextAt(pdf, kTimesNewRoman, 12, lit("страница"), 1600, -567, false);
        else
            pdf.endPage();
    }
    QVERIFY(pdf.endDocument());
    // The surface's own count is checked first, then the count in the finished file.
    QCOMPARE(pdf.pageCount(), pages);
    if (!haveTool("pdfinfo"))
        QSKIP("pdfinfo is not installed");
    QCOMPARE(pdfPages(file), pages);
}

void TestPageSurface::pdfClipsBelowTheBox() {
    if (!haveTool("pdftotext"))
        QSKIP("pdftotext is not installed");
    const QString file = path(QStringLiteral("clip.pdf"));
    {
        PdfSurface pdf(file);
        QVERIFY(pdf.beginDocument(QStringLiteral("TEST - DOC")));
        pdf.setFont(PageFont{12, false});
        // Three lines of 240 in a box 300 high: the third lies wholly below it.
        const int h =
            pdf.drawText(TwipRect{1600, -1000, 11150, -1300}, "alpha\nbravo\ncharlie", TextAlign::Left);
        // The returned height covers all three lines although the box is 300 high: clipping
        // affects what is drawn, not what is measured.
        QCOMPARE(h, -720);
        QVERIFY(pdf.endDocument());
    }
    const QString text = pdfText(file);
    // Must come before the check for the missing word, which an empty text from a failed tool
    // would also pass. The second line, from 1240 to 1480, straddles the box's end at 1300 and is
    // not checked.
    QVERIFY(text.contains(QStringLiteral("alpha")));
    QVERIFY(!text.contains(QStringLiteral("charlie")));
}

void TestPageSurface::pdfToDevice() {
    // Declared outside the block and opened by the test, so it outlives the surface that writes to
    // it.
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        PdfSurface pdf(&buffer);
        QVERIFY(pdf.beginDocument(QStringLiteral("TEST - DOC")));
        PrintTextAt(pdf, kTimesNewRoman, 12, lit("проверка"), 1600, -567, false);
        pdf.endPage();
        QVERIFY(pdf.endDocument());
    }
    QVERIFY(buffer.data().startsWith("%PDF"));
    // The title may be stored in an encoding that hides the plain letters, so the key alone is
    // accepted.
    QVERIFY(buffer.data().contains("TEST - DOC") || buffer.data().contains("/Title"));
}

void TestPageSurface::failingDevices() {
    // A printer that is not installed: nothing is drawn, nothing breaks.
    PrinterSurface missing(QStringLiteral("no such printer 7f3a"));
    QVERIFY(!missing.beginDocument(QStringLiteral("TEST - DOC")));
    // The height still comes back when the document did not begin, so layout code can run to its
    // end without checking each call.
    QCOMPARE(PrintTextAt(missing, kTimesNewRoman, 12, lit("текст"), 1600, -567, false), 240);
    missing.rectangle(TwipRect{0, 0, 100, -100});
    missing.endPage();
    QVERIFY(!missing.endDocument());
    QCOMPARE(missing.pageSize(), QSize());

    // A file that cannot be written.
    PdfSurface unwritable(path(QStringLiteral("no-such-dir/out.pdf")));
    QVERIFY(!unwritable.beginDocument(QStringLiteral("TEST - DOC")));
    QCOMPARE(PrintTextAt(unwritable, kTimesNewRoman, 12, lit("текст"), 1600, -567, false), 240);
    QVERIFY(!unwritable.endDocument());
}

void TestPageSurface::pageSizes() {
    QCOMPARE(MeasuringSurface().pageSize(), kA4PageTwips);
    QCOMPARE(RecordingSurface().pageSize(), kA4PageTwips);
    PdfSurface pdf(path(QStringLiteral("size.pdf")));
    QCOMPARE(pdf.pageSize(), kA4PageTwips);
    PrinterSurface printer(pdfPrinter(path(QStringLiteral("size-printer.pdf")), 600));
    const QSize s = printer.pageSize();
    // At 600 dpi one device pixel is 2.4 twips, so a page size rounded to pixels can be off by
    // that much.
    QVERIFY(std::abs(s.width() - kA4PageTwips.width()) <= 3 &&
            std::abs(s.height() - kA4PageTwips.height()) <= 3);
}

// Creates the application object that Qt's fonts and QPrinter need.
QTEST_MAIN(TestPageSurface)
#include "TestPageSurface.moc"
