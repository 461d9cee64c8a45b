#pragma once
// What the print job's tests look at on the pages a declaration prints: where the recording
// surface's items put ink, the text of the printed PDF as pdftotext reads it, and the symbols
// on its pages as Poppler and zxing-cpp read them back.

#include "model/Cp1251.h"
#include "print/PageLimits.h"
#include "print/PrintJob.h"
#include "surface/RecordingSurface.h"
#include "tests/pdf417/PdfImages.h"
#include "tests/pdf417/Zxing.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace printed {

// The page's bottom margin mirrors its top margin.
inline constexpr int kBottomMargin = -(16840 + kPageTop);

inline bool isFooter(const RecordedItem& item) {
    return (item.kind == RecordedItem::Kind::TextOut || item.kind == RecordedItem::Kind::DrawText) &&
           item.font.size == 9 && (item.box.top == kFooterTop || item.box.top == -15900);
}

// The lowest point the item puts ink at.
inline int lowestPoint(const RecordedItem& item) {
    switch (item.kind) {
    case RecordedItem::Kind::TextOut:
    case RecordedItem::Kind::DrawText: {
        int lowest = 0;
        for (const PlacedLine& line : item.lines)
            if (line.top > item.box.bottom && line.width > 0) // lines below the box are clipped
                lowest = std::min(lowest, line.top - 20 * item.font.size);
        return lowest;
    }
    case RecordedItem::Kind::FillBlack:
        return static_cast<int>(std::floor(std::min(item.area.top, item.area.bottom)));
    case RecordedItem::Kind::EndPage:
        return 0;
    default:
        return std::min(item.box.top, item.box.bottom);
    }
}

// The items that put ink below the bottom margin, or, but for the footer, below the top of the
// footer, one line each; empty when there are none.
inline QStringList outOfBounds(const RecordingSurface& recording) {
    QStringList out;
    for (const RecordedItem& item : recording.items) {
        const int lowest = lowestPoint(item);
        if (lowest < kBottomMargin || (!isFooter(item) && lowest < kFooterTop))
            out << QStringLiteral("page %1: \"%2\" (kind %3) down to %4")
                       .arg(item.page + 1)
                       .arg(cp1251::decode(item.text).left(40))
                       .arg(static_cast<int>(item.kind))
                       .arg(lowest);
    }
    return out;
}

// Blanks and line breaks, as pdftotext happens to place them, do not matter.
inline QString squeezed(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// The first value of the list not found in the text after the one before it; empty when every
// value is there in order.
inline QString missingInOrder(const QString& text, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& value : values) {
        const QString wanted = squeezed(value);
        if (wanted.isEmpty())
            continue;
        const qsizetype at = text.indexOf(wanted, from);
        if (at < 0)
            return value;
        from = at + wanted.size();
    }
    return QString();
}

// The PDF's text as pdftotext reads it, squeezed; nullopt when pdftotext fails.
inline std::optional<QString> pdfText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return std::nullopt;
    return squeezed(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}

// Every PDF417 symbol on the PDF's pages, rendered at 300 dpi by Poppler and read by zxing-cpp.
inline std::set<std::string> symbolsRead(const QString& pdf) {
    std::set<std::string> read;
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    std::set<int> symbolPages;
    for (const PlacedImage& placed : placedImages(file.readAll()))
        symbolPages.insert(placed.page);
    const auto document = Poppler::Document::load(pdf);
    if (!document)
        return read;
    for (const int p : symbolPages)
        for (const std::string& content : readPdf417(document->page(p)->renderToImage(300, 300)))
            read.insert(content);
    return read;
}

// The contents of the job's symbols: those of the sections that fit into one.
inline std::set<std::string> symbolsPrinted(const JobBarcodes& barcodes) {
    std::set<std::string> printed;
    for (int s = 0; s < kSectionCount; ++s)
        if (barcodes[static_cast<Section>(s)].rows > 0)
            printed.insert(barcodes[static_cast<Section>(s)].content);
    return printed;
}

} // namespace printed
