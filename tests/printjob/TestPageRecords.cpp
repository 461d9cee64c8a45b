// Every operation the print job draws, for the sample and for generated declarations of many
// sizes, kept as one digest per declaration in tests/data/page-records.txt: a change to the
// pagination or to any primitive that moves a single twip of these pages shows up here.
//
// The digest covers every recorded item (kind, page, text, font, alignment, colour, box, the
// lines as placed, black areas, the size of images) and where each section went. It leaves
// out what differs from run to run by design: the time of printing in the footer and the bars
// of the symbols, whose content the random padding of the encryption changes (their number of
// rows, and so their boxes, follows from the content's length alone).
//
// DEKLARIS_WRITE_PAGE_RECORDS=FILE writes the digests of the code as it is into FILE instead of
// comparing; DEKLARIS_DUMP_PAGE_RECORDS=DIR also writes what each digest is made of, one item a
// line, into DIR, for a diff that shows where two versions part.

#include "print/PrintJob.h"
#include "surface/MeasuringSurface.h"
#include "surface/RecordingSurface.h"
#include "tests/printjob/GeneratedDeclarations.h"
#include "tests/sections/SectionFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>
#include <map>

namespace {

const QString kRecordsFile = QStringLiteral(DEKLARIS_TEST_DATA "/page-records.txt");

// The declarations recorded: the sample, and generated ones from one row or entry a table up to
// tables that run over several pages.
std::vector<std::pair<QString, Declaration>> recordedDeclarations() {
    std::vector<std::pair<QString, Declaration>> out;
    out.emplace_back(QStringLiteral("sample"), generated::sample());
    const struct {
        unsigned seed;
        int scale;
    } generations[] = {{1, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {5, 6},
                       {6, 7},   {7, 8},   {9, 9},   {8, 10},  {10, 12}, {11, 14}, {12, 16},
                       {13, 18}, {14, 20}, {15, 24}, {16, 28}, {17, 32}, {18, 36}};
    for (const auto& [seed, scale] : generations)
        out.emplace_back(QStringLiteral("generated %1 (%2 a table)").arg(seed).arg(scale),
                         generated::declaration(seed, scale));
    // The wording of other posts, a relative's declaration among them, and the widest texts
    // outside the tables.
    for (const int variant : {1, 2, 13, 26, 27}) {
        Declaration d = generated::declaration(20 + static_cast<unsigned>(variant), 6);
        fixtures::setVariant(d, variant);
        out.emplace_back(
            QStringLiteral("generated %1 (6 a table), variant %2").arg(20 + variant).arg(variant),
            std::move(d));
    }
    out.emplace_back(QStringLiteral("filled"), fixtures::filledDeclaration());
    out.emplace_back(QStringLiteral("long texts"), fixtures::longTextsDeclaration());
    return out;
}

QString timeless(const std::string& text) {
    static const QRegularExpression moment(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    const QString decoded = cp1251::decode(text);
    return moment.match(decoded).hasMatch() ? QStringLiteral("<time>") : decoded;
}

QString box(const TwipRect& b) {
    return QStringLiteral("%1 %2 %3 %4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom);
}

QString itemLine(const RecordedItem& item) {
    QString line = QStringLiteral("%1 p%2 f%3%4 a%5 g%6 t%7 [%8] h%9")
                       .arg(static_cast<int>(item.kind))
                       .arg(item.page)
                       .arg(item.font.size)
                       .arg(item.font.bold ? QStringLiteral("b") : QString())
                       .arg(static_cast<int>(item.align))
                       .arg(item.grey)
                       .arg(item.transparent)
                       .arg(box(item.box))
                       .arg(item.height);
    if (!item.text.empty())
        line += QStringLiteral(" \"%1\"").arg(timeless(item.text));
    for (const PlacedLine& placed : item.lines)
        line += QStringLiteral(" {%1 %2 %3 \"%4\"}")
                    .arg(placed.x)
                    .arg(placed.top)
                    .arg(placed.width)
                    .arg(timeless(placed.text));
    if (item.kind == RecordedItem::Kind::FillBlack)
        line += QStringLiteral(" (%1 %2 %3 %4)")
                    .arg(item.area.left, 0, 'f', 3)
                    .arg(item.area.top, 0, 'f', 3)
                    .arg(item.area.right, 0, 'f', 3)
                    .arg(item.area.bottom, 0, 'f', 3);
    if (item.kind == RecordedItem::Kind::Image)
        line += QStringLiteral(" image %1x%2").arg(item.imageSize.width()).arg(item.imageSize.height());
    return line;
}

// The job's pages on the recording surface, one line an item, then one a section placed.
QStringList recordedLines(const Declaration& d) {
    RecordingSurface printer;
    printer.beginDocument(kPrintDocumentTitle);
    MeasuringSurface measuring(printer.pageSize());
    const std::vector<SectionPlacement> placements = PrintDeclarationPages(printer, measuring, d);
    printer.endDocument();
    QStringList lines;
    for (const RecordedItem& item : printer.items)
        lines << itemLine(item);
    for (const SectionPlacement& p : placements)
        lines << QStringLiteral("section %1: %2 %3 %4 %5 %6")
                     .arg(QString::fromLatin1(SectionName(p.section)))
                     .arg(p.yBefore)
                     .arg(p.measured)
                     .arg(p.newPage)
                     .arg(p.breakAfterTable)
                     .arg(p.yAfter);
    return lines;
}

QString digestOf(const QStringList& lines) {
    return QString::fromLatin1(
        QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::map<QString, QString> readRecords() {
    std::map<QString, QString> records;
    QFile file(kRecordsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return records;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        if (!line.startsWith(QLatin1Char('#')) && tab > 0)
            records[line.left(tab)] = line.mid(tab + 1);
    }
    return records;
}

} // namespace

class TestPageRecords : public QObject {
    Q_OBJECT

    std::vector<std::pair<QString, Declaration>> m_declarations = recordedDeclarations();

private slots:
    void initTestCase() {
        const QString writeTo = qEnvironmentVariable("DEKLARIS_WRITE_PAGE_RECORDS");
        const QString dumpTo = qEnvironmentVariable("DEKLARIS_DUMP_PAGE_RECORDS");
        if (writeTo.isEmpty() && dumpTo.isEmpty())
            return;
        QStringList out{
            QStringLiteral("# The print job's pages of tests/printjob/TestPageRecords, a SHA-256 digest "
                           "per declaration (name, a tab, the digest).")};
        for (const auto& [name, d] : m_declarations) {
            const QStringList lines = recordedLines(d);
            out << name + QLatin1Char('\t') + digestOf(lines);
            if (!dumpTo.isEmpty()) {
                QDir().mkpath(dumpTo);
                QFile dump(QDir(dumpTo).filePath(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                 QStringLiteral(".txt")));
                QVERIFY(dump.open(QIODevice::WriteOnly | QIODevice::Text));
                dump.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            }
        }
        if (!writeTo.isEmpty()) {
            QFile file(writeTo);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
            file.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        }
    }

    void samePages_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < m_declarations.size(); ++i)
            QTest::newRow(qPrintable(m_declarations[i].first)) << static_cast<int>(i);
    }
    void samePages() {
        QFETCH(int, index);
        const auto& [name, d] = m_declarations[static_cast<std::size_t>(index)];
        const std::map<QString, QString> records = readRecords();
        const auto it = records.find(name);
        QVERIFY2(it != records.end(), qPrintable(QStringLiteral("no record of \"%1\"").arg(name)));
        QCOMPARE(digestOf(recordedLines(d)), it->second);
    }
};

QTEST_MAIN(TestPageRecords)
#include "TestPageRecords.moc"
