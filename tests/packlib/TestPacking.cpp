// The barcode content: gzip member, RSA blocks, base64, and the way back.

#include "packlib/Base64.h"
#include "packlib/Gzip.h"
#include "packlib/Pack.h"
#include "packlib/Packing.h"
#include "packlib/RsaBlocks.h"
#include "packlib/RsaKey.h"

#include "tests/packlib/PackTestSupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>
#include <zlib.h>

using namespace packlib;

namespace {

// The same length and seed give the same bytes on each run, so a failing row can be repeated. With
// one seed, a longer result begins with the shorter one.
std::string randomBytes(std::size_t n, quint32 seed) {
    QRandomGenerator gen(seed);
    std::string out(n, '\0');
    for (auto& c : out)
        c = static_cast<char>(gen.bounded(256));
    return out;
}

// A text whose gzip member is exactly `size` bytes long. Random bytes do not compress, so
// the member grows with the text and every size above the smallest is met.
std::optional<std::string> textWithMemberSize(std::size_t size) {
    // The seed stays fixed during the search, so each try is the previous text plus one byte and
    // the member grows in small steps. A member is longer than such a text by its header and
    // trailer, so trying lengths beyond size would be pointless.
    for (std::size_t n = 0; n <= size; ++n) {
        std::string text = randomBytes(n, static_cast<quint32>(size));
        if (gzipMember(text, nullptr)->size() == size)
            return text;
    }
    // Reached when the member size jumps over the wanted value. blockSizes checks for this before
    // it uses the text.
    return std::nullopt;
}

// Reads four bytes, least significant first: E0 01 00 00 gives 224 + 256 = 480. The caller must
// make sure that at + 3 is inside the string. The casts to unsigned char matter where char is
// signed, since E0 would otherwise extend to FFFFFFE0 and spoil the upper bytes.
quint32 le32(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) |
           static_cast<quint32>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<quint32>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<quint32>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// zlib's own gzip reader and writer (window bits 31), independent of our header code.
std::optional<std::string> zlibGunzip(const std::string& member) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return std::nullopt;
    // Room for the length the trailer claims, and one byte more to see a longer stream.
    const std::size_t claimed = member.size() >= 4 ? le32(member, member.size() - 4) : 0;
    // The extra byte also means that an empty text, with a claimed length of 0, still gives zlib a
    // real output buffer.
    std::string out(claimed + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    zs.avail_in = static_cast<uInt>(member.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // The input is complete and the output is sized in advance, so a single call with Z_FINISH
    // must reach the end of the stream. Any other return code counts as failure below.
    const int rc = inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    // inflate stops at the end of the first gzip member, so input left over means extra bytes
    // after it. Such a member is refused although its own stream is complete.
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole ? std::optional(out) : std::nullopt;
}

std::string zlibGzip(const std::string& text, gz_header* header) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // zlib takes the header after deflateInit2 and before the first deflate call, which writes it.
    // It keeps the pointer, so the caller's gz_header and the texts it points to must live until
    // the compression is done.
    if (header)
        deflateSetHeader(&zs, header);
    // The 256 spare bytes come on top of zlib's own bound, so the one Z_FINISH call below has room
    // for the whole member with its optional header fields.
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 256, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Negative window bits make zlib write the bare deflate stream, without gzip header or trailer.
// gzipMemberLayout compares this result byte for byte with the middle of a member, so level,
// memory level and strategy here must stay equal to those gzipMember uses.
std::string rawDeflate(const std::string& text) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Goes by the string's size, so zero bytes inside binary data are kept.
QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// Switches the process to another current directory for the lifetime of the object and puts the
// old one back on every way out of the scope, including the early return of a failed QVERIFY. The
// old path is read in the initializer list, before the constructor body changes it.
struct CurrentDirectory {
    explicit CurrentDirectory(const QString& dir) : saved(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~CurrentDirectory() { QDir::setCurrent(saved); }
    QString saved;
};

} // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests go from the inner layers (gzip, base64, RSA blocks) to whole
// contents and the C functions. They share the two key pairs, which are set once and then just
// read.
class TestPacking : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void gzipMemberLayout_data();
    void gzipMemberLayout();
    void gunzipSkipsOptionalHeaderFields_data();
    void gunzipSkipsOptionalHeaderFields();
    void gunzipRejects_data();
    void gunzipRejects();

    void base64EncodeMatchesQt_data();
    void base64EncodeMatchesQt();
    void decodeBarcodeText_data();
    void decodeBarcodeText();

    void blockSizes_data();
    void blockSizes();
    void packsDifferentlyEachTime();
    void roundTrip_data();
    void roundTrip();
    void unpackRejects_data();
    void unpackRejects();
    void contentVariantsStillUnpack_data();
    void contentVariantsStillUnpack();

    void selfTest();
    void builtInPublicKey();
    void cExports_data();
    void cExports();

private:
    // Encrypts and encodes a given member as it is, without looking at it. unpackRejects_data uses
    // this to wrap damaged members in valid RSA blocks, so that the rejection has to come from the
    // gzip step and not from the decryption.
    std::string contentOfMember(const std::string& member) const {
        return base64Encode(*EncryptBlocks(member, m_key->publicKey(), nullptr));
    }

    // Both are empty until initTestCase has run; the tests dereference them without a check.
    std::optional<PrivateKey> m_key;   // the development pair
    std::optional<PrivateKey> m_other; // a pair of its own
};

// When a check fails here, Qt Test runs none of the test functions, which is why they can rely on
// both keys. The second pair is generated anew on each run, so no test may expect fixed bytes from
// it.
void TestPacking::initTestCase() {
    QString error;
    m_key = PrivateKey::fromFile(packtest::fixture(QStringLiteral("private.key")), &error);
    QVERIFY2(m_key, qPrintable(error));
    m_other = PrivateKey::generate(&error);
    QVERIFY2(m_other, qPrintable(error));
}

void TestPacking::gzipMemberLayout_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("section text") << bytes(packtest::sectionText());
    // Covers bytes from 128 up, where a signed char would go wrong, and the zero byte, where a C
    // string would end.
    QTest::newRow("every byte value") << bytes([] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s += static_cast<char>(i);
        return s;
    }());
    // Random bytes give deflate nothing to gain, while the next row is one long run that shrinks
    // to very little. Together they cover both extremes of the block choice in zlib.
    QTest::newRow("random, stored") << bytes(randomBytes(5000, 7));
    QTest::newRow("repetitive 100 KB") << QByteArray(100000, '\xE0');
}

void TestPacking::gzipMemberLayout() {
    QFETCH(QByteArray, text);
    const std::string member = *gzipMember(text.toStdString(), nullptr);
    // The smallest member is 10 bytes of header, 2 bytes of deflate data for an empty text and 8
    // bytes of trailer, together 20. The check also keeps the offsets n - 8 and n - 18 below from
    // wrapping around.
    QVERIFY(member.size() >= 20);
    // Magic bytes 1f 8b, method 8 (deflate), then zeros for the flags, time, extra flags and
    // system byte. The explicit length 10 is needed because the literal contains zero bytes.
    QCOMPARE(bytes(member.substr(0, 10)), QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\0", 10));
    const std::size_t n = member.size();
    // The trailer is the CRC-32 of the uncompressed text, then its length, both with the least
    // significant byte first.
    QCOMPARE(le32(member, n - 8),
             static_cast<quint32>(
                 crc32(0, reinterpret_cast<const Bytef*>(text.constData()), static_cast<uInt>(text.size()))));
    QCOMPARE(le32(member, n - 4), static_cast<quint32>(text.size()));
    // The deflate stream is zlib's with the fixed parameters: the block count depends on it.
    QCOMPARE(bytes(member.substr(10, n - 18)), bytes(rawDeflate(text.toStdString())));
    // The member is read back twice, by zlib's gzip reader and by gunzipMember, so an error shared
    // by gzipMember and gunzipMember would still show.
    const auto inflated = zlibGunzip(member);
    QVERIFY(inflated);
    QCOMPARE(bytes(*inflated), text);
    QString error;
    const auto ours = gunzipMember(member, &error);
    QVERIFY2(ours, qPrintable(error));
    QCOMPARE(bytes(*ours), text);
    if (text.isEmpty())
        QCOMPARE(member.size(), std::size_t{20});
}

void TestPacking::gunzipSkipsOptionalHeaderFields_data() {
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("comment");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<bool>("headerCrc");
    // Each optional field appears alone and then all four together, because their order in the
    // header matters once several are present.
    QTest::newRow("none") << false << false << false << false;
    QTest::newRow("file name") << true << false << false << false;
    QTest::newRow("comment") << false << true << false << false;
    QTest::newRow("extra field") << false << false << true << false;
    QTest::newRow("header CRC") << false << false << false << true;
    QTest::newRow("all of them") << true << true << true << true;
}

// The members come from zlib, since the header written by gzipMember has no flag set. A reader
// that misjudges the length of one field would start inflating at the wrong byte and fail.
void TestPacking::gunzipSkipsOptionalHeaderFields() {
    QFETCH(bool, name);
    QFETCH(bool, comment);
    QFETCH(bool, extra);
    QFETCH(bool, headerCrc);
    char nameText[] = "section.txt";
    char commentText[] = "comment";
    // A gzip subfield: two identifying characters, the data length 3 with its low byte first, then
    // the three data bytes. It contains a zero byte, so a reader must go by the stored length and
    // not look for an end mark.
    unsigned char extraField[] = {'D', 'K', 3, 0, 1, 2, 3};
    gz_header header{};
    header.os = 3;
    // A null pointer makes zlib leave the field out and its flag bit clear.
    header.name = name ? reinterpret_cast<Bytef*>(nameText) : nullptr;
    header.comment = comment ? reinterpret_cast<Bytef*>(commentText) : nullptr;
    header.extra = extra ? extraField : nullptr;
    header.extra_len = extra ? sizeof extraField : 0;
    header.hcrc = headerCrc ? 1 : 0;
    const std::string text = packtest::sectionText();
    QString error;
    const auto out = gunzipMember(zlibGzip(text, &header), &error);
    QVERIFY2(out, qPrintable(error));
    QCOMPARE(bytes(*out), bytes(text));
}

void TestPacking::gunzipRejects_data() {
    QTest::addColumn<QByteArray>("member");
    const std::string good = *gzipMember(packtest::sectionText(), nullptr);
    const std::size_t n = good.size();
    // Works on a copy, so each row differs from the good member in one place.
    const auto changed = [&](std::size_t at, char value) {
        std::string m = good;
        m[at] = value;
        return bytes(m);
    };
    // Toggling the lowest bit always gives a different value. A fixed value could happen to equal
    // the CRC or length byte already there.
    const auto flipped = [&](std::size_t at) { return changed(at, static_cast<char>(good[at] ^ 1)); };
    QTest::newRow("empty") << QByteArray();
    // One byte short of the fixed 10-byte header; the next row has the full header and nothing
    // behind it.
    QTest::newRow("nine bytes") << bytes(good.substr(0, 9));
    QTest::newRow("header only") << bytes(good.substr(0, 10));
    QTest::newRow("first magic byte") << changed(0, 0x1e);
    QTest::newRow("second magic byte") << changed(1, 0x0b);
    QTest::newRow("method 7") << changed(2, 7);
    QTest::newRow("reserved flag") << changed(3, 0x20);
    {
        std::string m = good;
        // Flag 04 announces an extra field whose length is read from bytes 10 and 11. These are
        // deflate data in the good member and become FF FF here.
        m[3] = 0x04; // extra field of 65535 bytes
        m[10] = m[11] = '\xff';
        QTest::newRow("extra field beyond the end") << bytes(m);
    }
    // Flag 08 announces a file name that ends with a zero byte, but the input stops after "name".
    // The search for the zero must end at the end of the data.
    QTest::newRow("file name without its zero")
        << bytes(std::string("\x1f\x8b\x08\x08\0\0\0\0\0\0", 10) + "name");
    // The low three bits of FF are all set: last block, and block type 3, which deflate does not
    // define.
    QTest::newRow("bad deflate block type") << changed(10, '\xff');
    // Takes five bytes out just before the trailer and keeps the trailer, so the CRC and length
    // are still those of the full text while the stream is incomplete.
    QTest::newRow("deflate data cut") << bytes(good.substr(0, n - 8 - 5) + good.substr(n - 8));
    QTest::newRow("CRC-32") << flipped(n - 8);
    QTest::newRow("length") << flipped(n - 4);
    QTest::newRow("trailer cut") << bytes(good.substr(0, n - 1));
    QTest::newRow("byte after the trailer") << bytes(good + '\0');
    // The gzip format allows several members in a row, but this reader accepts exactly one that
    // fills the input.
    QTest::newRow("second member") << bytes(good + good);
}

// Whatever is wrong with the member, the caller sees no text and the same message.
void TestPacking::gunzipRejects() {
    QFETCH(QByteArray, member);
    QString error;
    const auto out = gunzipMember(member.toStdString(), &error);
    QVERIFY(!out);
    QCOMPARE(error, QStringLiteral("Data error"));
}

void TestPacking::base64EncodeMatchesQt_data() {
    QTest::addColumn<QByteArray>("data");
    // The lengths 0 to 6 go through each remainder of a division by 3, and with it each form of
    // padding. The larger ones lie at the 128-byte block size: 128, 256 and 384 leave remainders
    // 2, 1 and 0.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 127, 128, 256, 384})
        QTest::addRow("%d bytes", n) << bytes(
            randomBytes(static_cast<std::size_t>(n), static_cast<quint32>(n)));
}

void TestPacking::base64EncodeMatchesQt() {
    QFETCH(QByteArray, data);
    const std::string encoded = base64Encode(data.toStdString());
    QCOMPARE(bytes(encoded), data.toBase64());
    QCOMPARE(bytes(DecodeBarcodeText(encoded)), data);
}

void TestPacking::decodeBarcodeText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("full group") << QByteArray("TWFu") << QByteArray("Man");
    QTest::newRow("one padding") << QByteArray("TWE=") << QByteArray("Ma");
    QTest::newRow("two padding") << QByteArray("TQ==") << QByteArray("M");
    QTest::newRow("padding missing, 3") << QByteArray("TWE") << QByteArray("Ma");
    QTest::newRow("padding missing, 2") << QByteArray("TQ") << QByteArray("M");
    // A single character carries 6 bits, too few for a byte, so it adds nothing to the result.
    QTest::newRow("lone character") << QByteArray("TWFuT") << QByteArray("Man");
    // Padding does not end the text: decoding goes on with the next group.
    QTest::newRow("padding in an early group") << QByteArray("TQ==TWFu") << QByteArray("MMan");
    // With the padding character counted as 0, the group has the values 0, 0, 1, 2, which make the
    // bytes 00 00 42. The expected result is one zero byte shorter, one byte less for the one
    // padding character.
    QTest::newRow("padding inside a group") << QByteArray("A=BC") << QByteArray("\0B", 2);
    QTest::newRow("all ones") << QByteArray("////") << QByteArray("\xff\xff\xff");
    // A character outside the alphabet ends the decoding without an error, and the valid group
    // behind it is ignored.
    QTest::newRow("blank after a group") << QByteArray("TWFu TWFu") << QByteArray("Man");
    // The blank comes after two characters of a group. That unfinished group is dropped whole,
    // whereas TQ at the end of the text still gives its one byte.
    QTest::newRow("blank inside a group") << QByteArray("TWFuTW u") << QByteArray("Man");
    QTest::newRow("line break") << QByteArray("TWFu\r\nTWFu") << QByteArray("Man");
    QTest::newRow("url-safe alphabet") << QByteArray("TWFu-_-_") << QByteArray("Man");
    // This byte is negative as a signed char, so it must not be used directly as an index into a
    // table.
    QTest::newRow("high byte") << QByteArray("TWFu\xc0") << QByteArray("Man");
}

void TestPacking::decodeBarcodeText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    QCOMPARE(bytes(DecodeBarcodeText(text.toStdString())), decoded);
}

void TestPacking::blockSizes_data() {
    QTest::addColumn<int>("memberSize");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("contentLength");
    QTest::addColumn<QByteArray>("padding");
    // A block of 128 bytes takes 117 bytes of the member. A member of 118 bytes thus needs 2
    // blocks, or 256 bytes; in base64 these are 86 groups, 344 characters, and the remainder of 1
    // byte gives two padding characters. The rows sit on both sides of the steps at 117, 234 and
    // 351.
    QTest::newRow("empty text") << 20 << 1 << 172 << QByteArray("=");
    QTest::newRow("117") << 117 << 1 << 172 << QByteArray("=");
    QTest::newRow("118") << 118 << 2 << 344 << QByteArray("==");
    QTest::newRow("234") << 234 << 2 << 344 << QByteArray("==");
    QTest::newRow("235") << 235 << 3 << 512 << QByteArray("");
    QTest::newRow("351") << 351 << 3 << 512 << QByteArray("");
    QTest::newRow("352") << 352 << 4 << 684 << QByteArray("=");
}

void TestPacking::blockSizes() {
    QFETCH(int, memberSize);
    QFETCH(int, blocks);
    QFETCH(int, contentLength);
    QFETCH(QByteArray, padding);
    const auto text = memberSize == 20 ? std::optional(std::string()) : textWithMemberSize(memberSize);
    QVERIFY(text);
    QCOMPARE(gzipMember(*text, nullptr)->size(), static_cast<std::size_t>(memberSize));

    QString error;
    const auto content = pack(*text, m_key->publicKey(), &error);
    QVERIFY2(content, qPrintable(error));
    QCOMPARE(static_cast<int>(content->size()), contentLength);
    const QByteArray c = bytes(*content);
    // endsWith alone would accept "==" where "=" is expected, and anything where no padding is
    // expected. The check of the character before it fixes the exact number.
    QVERIFY(c.endsWith(padding));
    QVERIFY(c.at(c.size() - padding.size() - 1) != '=');

    const std::string decoded = DecodeBarcodeText(*content);
    QCOMPARE(static_cast<int>(decoded.size()), 128 * blocks);
    // Every chunk but the last holds 117 bytes; the blocks decrypt one by one.
    std::string member;
    // Decrypting each block alone shows how the member was split. For 235 bytes the parts are 117,
    // 117 and 235 - 234 = 1.
    for (int i = 0; i < blocks; ++i) {
        const auto plain =
            DecryptBlocks(decoded.substr(static_cast<std::size_t>(128 * i), 128), *m_key, &error);
        QVERIFY2(plain, qPrintable(error));
        QCOMPARE(static_cast<int>(plain->size()), i + 1 < blocks ? 117 : memberSize - 117 * (blocks - 1));
        member += *plain;
    }
    // Compares the deflate data alone, leaving out the 10 header bytes and the 8 trailer bytes.
    QCOMPARE(bytes(member.substr(10, member.size() - 18)),
             bytes(gzipMember(*text, nullptr)->substr(10, member.size() - 18)));
    const auto unpacked = UnpackBarcodeText(*content, *m_key, &error);
    QVERIFY2(unpacked, qPrintable(error));
    QCOMPARE(bytes(*unpacked), bytes(*text));
}

void TestPacking::packsDifferentlyEachTime() {
    const std::string text = packtest::sectionText();
    QString error;
    const auto first = pack(text, m_key->publicKey(), &error);
    const auto second = pack(text, m_key->publicKey(), &error);
    QVERIFY2(first && second, qPrintable(error));
    QCOMPARE(first->size(), second->size());
    // Every block gets its own random padding.
    const std::string a = DecodeBarcodeText(*first), b = DecodeBarcodeText(*second);
    // Both contents have the same size, checked above, so the blocks can be compared in pairs.
    // Comparing the whole strings would pass even if just one block differed.
    for (std::size_t at = 0; at < a.size(); at += 128)
        QVERIFY2(a.compare(at, 128, b, at, 128) != 0, qPrintable(QStringLiteral("block at %1").arg(at)));
    // The random padding must not reach the text: both contents lead back to the same one.
    for (const auto& content : {*first, *second}) {
        const auto unpacked = UnpackBarcodeText(content, *m_key, &error);
        QVERIFY2(unpacked, qPrintable(error));
        QCOMPARE(bytes(*unpacked), bytes(text));
    }
}

void TestPacking::roundTrip_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("1");
    QTest::newRow("section text") << bytes(packtest::sectionText());
    // Text with nothing but zero bytes would be lost by code that treats it as a C string.
    QTest::newRow("zero bytes") << QByteArray(300, '\0');
    QTest::newRow("random 117") << bytes(randomBytes(117, 117));
    QTest::newRow("random 3000") << bytes(randomBytes(3000, 3000));
    QTest::newRow("repetitive 200 KB") << QByteArray(200000, 'a');
}

void TestPacking::roundTrip() {
    QFETCH(QByteArray, text);
    QString error;
    const auto content = pack(text.toStdString(), m_key->publicKey(), &error);
    QVERIFY2(content, qPrintable(error));
    QCOMPARE(content->size() % 4, std::size_t{0});
    QCOMPARE(DecodeBarcodeText(*content).size() % 128, std::size_t{0});
    // The alphabet has no blank or line break, so the content must be one unbroken line.
    // DecodeBarcodeText would stop at such a character.
    QCOMPARE(content->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
             std::string::npos);
    const auto unpacked = UnpackBarcodeText(*content, *m_key, &error);
    QVERIFY2(unpacked, qPrintable(error));
    QCOMPARE(bytes(*unpacked), text);
}

void TestPacking::unpackRejects_data() {
    QTest::addColumn<QByteArray>("content");
    const std::string text = packtest::sectionText();
    const std::string good = *pack(text, m_key->publicKey(), nullptr);
    const std::string goodBlocks = DecodeBarcodeText(good);
    const std::string member = *gzipMember(text, nullptr);
    // The rows below change byte 130 and swap the first two blocks, so the sample has to fill at
    // least two. A failure here ends the function before those rows are built.
    QVERIFY(goodBlocks.size() >= 256);
    const auto memberChanged = [&](std::size_t at, char value) {
        std::string m = member;
        m[at] = value;
        return bytes(contentOfMember(m));
    };

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not base64") << QByteArray("@@@@@@@@");
    // Decoding stops at the blank after 200 characters, which are 50 groups or 150 bytes and so no
    // whole number of 128-byte blocks.
    QTest::newRow("blank inside") << bytes(good.substr(0, 200) + " " + good.substr(200));
    QTest::newRow("decodes to 126 bytes") << bytes(good.substr(0, 168));
    // Adds three bytes to the decoded data, which then no longer divides into blocks.
    QTest::newRow("one group too many") << bytes(good + "AAAA");
    QTest::newRow("last block cut") << bytes(base64Encode(goodBlocks.substr(0, goodBlocks.size() - 1)));
    {
        std::string blocks = goodBlocks;
        // Byte 130 lies in the second block, so the first one still decrypts well.
        blocks[130] ^= 0x40;
        QTest::newRow("block changed") << bytes(base64Encode(blocks));
    }
    // Zero stays zero under RSA, so the decrypted block has no valid padding.
    QTest::newRow("zero block") << bytes(base64Encode(std::string(128, '\0')));
    // As a number this is the largest that 128 bytes can hold, and a valid block must be smaller
    // than the modulus.
    QTest::newRow("block above the modulus") << bytes(base64Encode(std::string(128, '\xff')));
    {
        std::string blocks = goodBlocks;
        // The blocks hold their number with the least significant byte first. Reversing the first
        // block gives the order many other RSA libraries use, which must not be accepted here.
        std::reverse(blocks.begin(), blocks.begin() + 128);
        QTest::newRow("block in big-endian order") << bytes(base64Encode(blocks));
    }
    QTest::newRow("other key") << bytes(*pack(text, m_other->publicKey(), nullptr));
    // Each block is still valid on its own, but the joined member no longer starts with its
    // header. When there are just two blocks, substr(256) is an empty string.
    QTest::newRow("blocks swapped") << bytes(
        base64Encode(goodBlocks.substr(128, 128) + goodBlocks.substr(0, 128) + goodBlocks.substr(256)));
    QTest::newRow("gzip header") << memberChanged(0, 0x1e);
    QTest::newRow("gzip data") << memberChanged(10, '\xff');
    QTest::newRow("gzip CRC-32") << memberChanged(member.size() - 8,
                                                  static_cast<char>(member[member.size() - 8] ^ 1));
    QTest::newRow("gzip length") << memberChanged(member.size() - 4,
                                                  static_cast<char>(member[member.size() - 4] ^ 1));
    QTest::newRow("gzip member cut") << bytes(contentOfMember(member.substr(0, member.size() - 1)));
    QTest::newRow("plain gzip member, not encrypted") << bytes(base64Encode(member));
}

// The message is the same for base64, RSA and gzip faults, so it does not tell which step refused
// the content.
void TestPacking::unpackRejects() {
    QFETCH(QByteArray, content);
    QString error;
    const auto text = UnpackBarcodeText(content.toStdString(), *m_key, &error);
    QVERIFY(!text);
    QCOMPARE(error, QStringLiteral("Data error"));
}

void TestPacking::contentVariantsStillUnpack_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("content");
    const std::string text = packtest::sectionText();
    const QByteArray good = bytes(*pack(text, m_key->publicKey(), nullptr));
    // These rows work because decoding ends at the first character outside the alphabet: the
    // content before it is complete, and even the valid group in "AAAA" is not read.
    QTest::newRow("blank after") << bytes(text) << good + ' ';
    QTest::newRow("blank and more after") << bytes(text) << good + " AAAA";
    QTest::newRow("CR after") << bytes(text) << good + '\r';
    QTest::newRow("tab after") << bytes(text) << good + '\t';
    const QByteArray padded = bytes(*pack("", m_key->publicKey(), nullptr));
    QVERIFY(padded.endsWith('='));
    // The empty text packs to 172 characters with one padding character. The 171 left are 42 full
    // groups and three characters, 126 + 2 = 128 bytes, still a whole block.
    QTest::newRow("padding left out") << QByteArray() << padded.left(padded.size() - 1);
    QTest::newRow("blank after padding") << QByteArray() << padded + ' ';
}

void TestPacking::contentVariantsStillUnpack() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, content);
    QString error;
    const auto unpacked = UnpackBarcodeText(content.toStdString(), *m_key, &error);
    QVERIFY2(unpacked, qPrintable(error));
    QCOMPARE(bytes(*unpacked), text);
}

void TestPacking::selfTest() {
    // Exactly the most one block can take.
    QCOMPARE(selfTestSample().size(), std::size_t{117});
    QString error;
    QVERIFY2(encryptionSelfTest(m_key->publicKey(), *m_key, &error), qPrintable(error));
    // Encrypting with one pair and decrypting with the other must be reported as a failure;
    // otherwise the self-test could not notice keys that do not belong together.
    QVERIFY(!encryptionSelfTest(m_other->publicKey(), *m_key, &error));
    QCOMPARE(error, QStringLiteral("Data error"));
}

void TestPacking::builtInPublicKey() {
    QString error;
    // The namespace is needed: inside the class the plain name means this test method.
    const auto key = packlib::builtInPublicKey(&error);
    QVERIFY2(key, qPrintable(error));
    QCOMPARE(key->blob().size(), std::size_t{148});
    // Another embedded key is a valid build, so the test is skipped and not failed.
    if (key->blob() != m_key->publicKey().blob())
        QSKIP("this build embeds another public key than the development pair");
}

void TestPacking::cExports_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<bool>("unpacks");
    const QByteArray section = bytes(packtest::sectionText());
    QTest::newRow("section text") << section << false << 4096 << true << true;
    // The content of an empty text is 172 characters long and fills the buffer to its last byte.
    QTest::newRow("empty text") << QByteArray() << false << 172 << true << true;
    // The text takes the whole capacity and leaves no room for a closing zero, which still counts
    // as success. The next row is one byte too long and must fail.
    QTest::newRow("text fills the buffer") << QByteArray(600, 'a') << false << 600 << true << true;
    QTest::newRow("text longer than the buffer") << QByteArray(5000, 'a') << false << 4999 << true << false;
    QTest::newRow("content cut") << section << true << 4096 << true << false;
    QTest::newRow("no private.key") << section << false << 4096 << false << false;
}

void TestPacking::cExports() {
    QFETCH(QByteArray, text);
    QFETCH(bool, cut);
    QFETCH(int, capacity);
    QFETCH(bool, keyFile);
    QFETCH(bool, unpacks);
    const auto key = packlib::builtInPublicKey(nullptr);
    QVERIFY(key);
    // packData takes no key, so its content can be unpacked with the development key only when the
    // embedded public key belongs to that pair.
    if (key->blob() != m_key->publicKey().blob())
        QSKIP("this build embeds another public key than the development pair");

    // A fresh directory holds private.key or not, as the row demands, whatever the directory the
    // tests were started from contains.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (keyFile)
        QVERIFY(QFile::copy(packtest::fixture(QStringLiteral("private.key")),
                            dir.filePath(QStringLiteral("private.key"))));
    // Declared after dir and therefore destroyed first: the process leaves the temporary directory
    // before QTemporaryDir removes it.
    const CurrentDirectory here(dir.path());

    // The text is passed as a C string and would end at its first zero byte, so the rows contain
    // none.
    const char* packed = packData(text.constData());
    QVERIFY(packed);
    std::string content(packed);
    if (cut)
        content.resize(content.size() - 10);
    QVERIFY(static_cast<int>(content.size()) <= capacity);
    // The 16 bytes behind the capacity are guard bytes, filled with a known character to show any
    // write past the end.
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 16, '#');
    std::copy(content.begin(), content.end(), buffer.begin());
    const std::vector<char> before = buffer;

    // The same buffer carries the content in and the text out, so its capacity has to cover the
    // longer of the two.
    const int result = DePackData(buffer.data(), static_cast<int>(content.size()), capacity);
    if (!unpacks) {
        // On failure the buffer must be untouched, so the caller still has the content it passed
        // in.
        QCOMPARE(result, -1);
        QVERIFY(buffer == before);
        return;
    }
    QCOMPARE(result, static_cast<int>(text.size()));
    QCOMPARE(QByteArray(buffer.data(), result), text);
    // A closing zero is written just when there is room for it, so callers must go by the returned
    // length.
    if (result < capacity)
        QCOMPARE(buffer[static_cast<std::size_t>(result)], '\0');
    // Nothing beyond the capacity is touched.
    QVERIFY(std::equal(buffer.begin() + capacity, buffer.end(), before.begin() + capacity));
}

QTEST_GUILESS_MAIN(TestPacking)
#include "TestPacking.moc"
