/*
 * Reads enough of a PDF to find its image objects and the places where the pages draw them. The
 * bytes are split into objects by number, and small helpers take values out of their dictionaries,
 * follow references and inflate streams. On top of these, pdfImages collects the image
 * dictionaries, barcodeImageFaults lists what separates one from a plain 1-bit grey image, and
 * placedImages follows the matrix operators of each page to get rectangles in twips. No parsed
 * data is kept between calls, so pdfImages and placedImages each split the whole PDF again.
 */
#include "tests/pdf417/PdfImages.h"

#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace {

// Every object's text from "N 0 obj" to "endobj", by number.
std::map<int, QByteArray> objects(const QByteArray& pdf) {
    std::map<int, QByteArray> out;
    static const QRegularExpression start(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\b"));
    // Latin-1 turns each byte into one character, so positions found in the text are also valid in
    // the bytes of pdf. With UTF-8, binary stream data would shift them.
    const QString text = QString::fromLatin1(pdf);
    auto it = start.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype from = m.capturedEnd(0);
        const qsizetype to = pdf.indexOf("endobj", from);
        if (to < 0)
            break;
        // A number that occurs again replaces the earlier object, as in a PDF with appended
        // changes.
        out[m.captured(1).toInt()] = pdf.mid(from, to - from);
    }
    return out;
}

// The dictionary of an object: the text between its first << and the >> that closes it.
QByteArray dictionaryOf(const QByteArray& object) {
    const qsizetype open = object.indexOf("<<");
    if (open < 0)
        return {};
    // Counts nested dictionaries, so that "<< /A << /B 1 >> /C 2 >>" is returned up to and
    // including /C 2. Each mark is skipped as a pair, so ">>>>" closes two levels. Without a
    // matching end the result is empty.
    int depth = 0;
    for (qsizetype i = open; i + 1 < object.size(); ++i) {
        if (object[i] == '<' && object[i + 1] == '<') {
            ++depth;
            ++i;
        } else if (object[i] == '>' && object[i + 1] == '>') {
            if (--depth == 0)
                return object.mid(open + 2, i - open - 2);
            ++i;
        }
    }
    return {};
}

// Returns the first value of a whole key as text: an array, a name, a number, a reference such as
// "12 0 R", or true or false. A missing key or another kind of value gives an empty result. Nested
// dictionaries are searched too, as the text is taken flat.
QByteArray valueAfter(const QByteArray& dictionary, const char* key) {
    static const QRegularExpression value(
        QStringLiteral("^\\s*(\\[[^\\]]*\\]|/[^\\s/\\[<>]+|[-\\d.]+(?:\\s+\\d+\\s+R)?|true|false)"));
    const QByteArray name = QByteArray(key);
    qsizetype at = 0;
    while ((at = dictionary.indexOf(name, at)) >= 0) {
        const qsizetype end = at + name.size();
        // A whole key, not the start of a longer one.
        if (end < dictionary.size() && (std::isalnum(static_cast<unsigned char>(dictionary[end])) != 0)) {
            at = end;
            continue;
        }
        const auto m = value.match(QString::fromLatin1(dictionary.mid(end)));
        return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
    }
    return {};
}

int intValue(const std::map<int, QByteArray>& all, const QByteArray& value) {
    // A direct number, or "N 0 R" pointing to an object holding one.
    const QList<QByteArray> parts = value.simplified().split(' ');
    if (parts.size() == 3 && parts[2] == "R") {
        const auto it = all.find(parts[0].toInt());
        // The stored object text begins after "obj", so for a plain number it is just that number.
        // A missing object gives -1, which streamOf refuses as a length.
        return it == all.end() ? -1 : it->second.trimmed().toInt();
    }
    return value.trimmed().toInt();
}

int reference(const QByteArray& value) {
    const QList<QByteArray> parts = value.simplified().split(' ');
    // Object number, or -1 for anything but a single reference. No object has that number, so
    // streamOf then returns no data.
    return parts.size() == 3 && parts[2] == "R" ? parts[0].toInt() : -1;
}

QByteArray inflate(const QByteArray& data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    int ret = Z_OK;
    // Each round empties the buffer into out. A cut stream ends the loop with an error code and
    // not with Z_STREAM_END, and the part already decoded is thrown away.
    while (ret == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        // The leading colons select zlib's function; without them the name would mean this one.
        ret = ::inflate(&z, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return ret == Z_STREAM_END ? out : QByteArray();
}

// The decoded data of a stream object.
QByteArray streamOf(const std::map<int, QByteArray>& all, int number) {
    const auto it = all.find(number);
    if (it == all.end())
        return {};
    const QByteArray& object = it->second;
    const QByteArray dictionary = dictionaryOf(object);
    const int length = intValue(all, valueAfter(dictionary, "/Length"));
    // The search starts behind the dictionary, so the word inside a key or value is not taken for
    // the start of the data.
    qsizetype at = object.indexOf("stream", object.indexOf(dictionary) + dictionary.size());
    if (at < 0 || length < 0)
        return {};
    at += 6;
    if (object.mid(at, 2) == "\r\n")
        at += 2;
    else if (object[at] == '\n')
        at += 1;
    // The stated length decides where the data ends, since binary data may itself contain any
    // word.
    const QByteArray raw = object.mid(at, length);
    return valueAfter(dictionary, "/Filter") == "/FlateDecode" ? inflate(raw) : raw;
}

} // namespace

PdfImage imageFromDictionary(int object, const QByteArray& dictionary) {
    PdfImage image;
    image.object = object;
    image.dictionary = dictionary;
    // A missing key becomes 0 here, and false for the two flags below.
    image.width = valueAfter(dictionary, "/Width").toInt();
    image.height = valueAfter(dictionary, "/Height").toInt();
    image.bitsPerComponent = valueAfter(dictionary, "/BitsPerComponent").toInt();
    image.colorSpace = valueAfter(dictionary, "/ColorSpace");
    const QByteArray filter = valueAfter(dictionary, "/Filter");
    static const QRegularExpression names(QStringLiteral("/[A-Za-z0-9]+"));
    // Handles a single name and an array alike: "[/ASCII85Decode /FlateDecode]" gives two entries
    // in their order.
    auto it = names.globalMatch(QString::fromLatin1(filter));
    while (it.hasNext())
        image.filters << it.next().captured(0).toLatin1();
    image.imageMask = valueAfter(dictionary, "/ImageMask") == "true";
    image.interpolate = valueAfter(dictionary, "/Interpolate") == "true";
    return image;
}

std::map<int, PdfImage> pdfImages(const QByteArray& pdf) {
    std::map<int, PdfImage> out;
    for (const auto& [number, object] : objects(pdf)) {
        const QByteArray dictionary = dictionaryOf(object);
        if (valueAfter(dictionary, "/Subtype") == "/Image")
            out[number] = imageFromDictionary(number, dictionary);
    }
    return out;
}

// An empty list means that the image passes. Each deviation gets its own entry, so one image can
// report several.
QStringList barcodeImageFaults(const PdfImage& image) {
    QStringList faults;
    for (const QByteArray& filter : image.filters) {
        if (filter != "/FlateDecode")
            faults << QStringLiteral("stored with %1").arg(QString::fromLatin1(filter));
    }
    if (image.interpolate)
        faults << QStringLiteral("interpolated");
    if (image.imageMask)
        faults << QStringLiteral("a mask");
    if (image.bitsPerComponent != 1 || image.colorSpace != "/DeviceGray")
        faults << QStringLiteral("%1 bits of %2, not a 1-bit grey image")
                      .arg(image.bitsPerComponent)
                      .arg(QString::fromLatin1(image.colorSpace));
    return faults;
}

std::vector<PlacedImage> placedImages(const QByteArray& pdf) {
    std::vector<PlacedImage> out;
    const std::map<int, QByteArray> all = objects(pdf);
    // The page tree as Qt writes it: one /Pages object whose /Kids are the pages in order.
    QList<int> pages;
    for (const auto& [number, object] : all) {
        const QByteArray dictionary = dictionaryOf(object);
        if (valueAfter(dictionary, "/Type") != "/Pages")
            continue;
        static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
        auto it = kid.globalMatch(QString::fromLatin1(valueAfter(dictionary, "/Kids")));
        while (it.hasNext())
            pages << it.next().captured(1).toInt();
    }
    for (int p = 0; p < pages.size(); ++p) {
        // A page number without an object gives an empty dictionary.
        const QByteArray page = dictionaryOf(all.count(pages[p]) ? all.at(pages[p]) : QByteArray());
        const QList<QByteArray> box = valueAfter(page, "/MediaBox").mid(1).chopped(1).simplified().split(' ');
        const double pageHeight = box.size() == 4 ? box[3].toDouble() : 0;
        const QByteArray content = streamOf(all, reference(valueAfter(page, "/Contents")));

        // Only the graphics state's matrix matters here: q, Q, cm and Do.
        std::vector<QTransform> stack{QTransform()};
        std::vector<double> operands;
        QByteArray name;
        // Operands come before their operator, so numbers and the last name are collected until an
        // operator uses them.
        for (const QByteArray& token : content.simplified().split(' ')) {
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                operands.push_back(value);
                continue;
            }
            if (token.startsWith('/')) {
                name = token;
                continue;
            }
            if (token == "q") {
                stack.push_back(stack.back());
            } else if (token == "Q") {
                // The first matrix always stays, so stack.back() remains valid even with more Q
                // than q.
                if (stack.size() > 1)
                    stack.pop_back();
            } else if (token == "cm" && operands.size() >= 6) {
                const auto m = operands.end() - 6;
                // The new matrix stands on the left because Qt multiplies row vectors: it applies
                // first, then the matrix so far.
                stack.back() = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * stack.back();
            } else if (token == "Do" && name.startsWith("/Im")) {
                // The unit square in points from the page's bottom-left, in twips from its top-left.
                const QRectF unit = stack.back().mapRect(QRectF(0, 0, 1, 1));
                // For the matrix 100 0 0 50 10 700 on a page 842 points high, the square spans 10
                // to 110 and 700 to 750. This gives 200, (750 - 842) * 20 = -1840, 2200 and -2840:
                // heights are negative below the top of the page. The object number is read from
                // the name, 7 from "/Im7".
                out.push_back(PlacedImage{p, name.mid(3).toInt(), unit.left() * 20,
                                          (unit.bottom() - pageHeight) * 20, unit.right() * 20,
                                          (unit.top() - pageHeight) * 20});
            }
            // Each operator, known or not, uses up its operands, so they cannot slip into a later
            // cm.
            operands.clear();
        }
    }
    return out;
}
