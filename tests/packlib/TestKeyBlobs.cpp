// Key blobs and RSA blocks against OpenSSL's own MSBLOB reader and writer and its pkeyutl.

#include "packlib/RsaBlocks.h"
#include "packlib/RsaKey.h"

#include "tests/packlib/PackTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace packlib;
using packtest::openssl;
using packtest::readFile;
using packtest::writeFile;

namespace {

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// Overwrites four bytes at `at`, lowest byte first: 65536 becomes 00 00 01 00. The blob must
// already reach to at + 4.
void putLe32(QByteArray& blob, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        blob[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

// The tests share the key files that initTestCase leaves in m_dir and address them by stem: "ours"
// is generated here, "fixture" is the development pair, "openssl" plus a bit length comes from the
// openssl command.
class TestKeyBlobs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readsOpensslKeyPair();
    void opensslReadsOurKeys_data();
    void opensslReadsOurKeys();
    void blocksInteroperate_data();
    void blocksInteroperate();

    void badKeyFiles_data();
    void badKeyFiles();
    void everyTruncatedBlobFails();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // An OpenSSL key of `bits` bits as PEM and both MSBLOB files, written by openssl.
    bool opensslPair(int bits, const QString& stem);

    // Lives as long as the test object, so files written by one slot can be read by later ones;
    // the directory is removed with it.
    QTemporaryDir m_dir;
    // Set once in initTestCase. The slots may dereference it, because Qt Test does not run them
    // after a failed initTestCase.
    std::optional<PrivateKey> m_generated;
};

// Leaves stem.pem, stem.private and stem.public. Both blobs are derived from the same PEM file, so
// the order matters, and the chain stops at the first command that fails.
bool TestKeyBlobs::opensslPair(int bits, const QString& stem) {
    const QString pem = path(stem + QStringLiteral(".pem"));
    return openssl({QStringLiteral("genrsa"), QStringLiteral("-out"), pem, QString::number(bits)}).exitCode ==
               0 &&
           openssl({QStringLiteral("rsa"), QStringLiteral("-in"), pem, QStringLiteral("-outform"),
                    QStringLiteral("MSBLOB"), QStringLiteral("-out"),
                    path(stem + QStringLiteral(".private"))})
                   .exitCode == 0 &&
           openssl({QStringLiteral("rsa"), QStringLiteral("-in"), pem, QStringLiteral("-pubout"),
                    QStringLiteral("-outform"), QStringLiteral("MSBLOB"), QStringLiteral("-out"),
                    path(stem + QStringLiteral(".public"))})
                   .exitCode == 0;
}

void TestKeyBlobs::initTestCase() {
    QVERIFY(m_dir.isValid());
    const auto version = openssl({QStringLiteral("version")});
    // The exit code is -1 when openssl cannot be started at all, so this also catches a missing
    // program.
    QVERIFY2(version.exitCode == 0, "the openssl command is needed as the independent peer");
    QVERIFY(opensslPair(1024, QStringLiteral("openssl1024")));
    // The keys of 2048 and 512 bits are well formed but of the wrong length; badKeyFiles expects
    // them to be refused for that reason.
    QVERIFY(opensslPair(2048, QStringLiteral("openssl2048")));
    QVERIFY(opensslPair(512, QStringLiteral("openssl512")));
    QString error;
    m_generated = PrivateKey::generate(&error);
    QVERIFY2(m_generated, qPrintable(error));
    QVERIFY(writeFile(path(QStringLiteral("ours.private")), bytes(m_generated->blob())));
    // badKeyFiles_data reads both of these files back as the good blobs from which it makes its
    // damaged ones.
    QVERIFY(writeFile(path(QStringLiteral("ours.public")), bytes(m_generated->publicKey().blob())));
    // Only the private half is copied; opensslReadsOurKeys derives fixture.public from it. The
    // copy lets the tests treat the development key like the others, by its stem.
    QVERIFY(QFile::copy(packtest::fixture(QStringLiteral("private.key")),
                        path(QStringLiteral("fixture.private"))));
}

// Loads a pair written by openssl and writes it again. Equal bytes show that reader and writer
// agree with OpenSSL on each field, not just on the modulus.
void TestKeyBlobs::readsOpensslKeyPair() {
    QString error;
    const QString privatePath = path(QStringLiteral("openssl1024.private"));
    const QString publicPath = path(QStringLiteral("openssl1024.public"));
    const auto privateKey = PrivateKey::fromFile(privatePath, &error);
    QVERIFY2(privateKey, qPrintable(error));
    const auto publicKey = PublicKey::fromFile(publicPath, &error);
    QVERIFY2(publicKey, qPrintable(error));
    // Our writer writes what OpenSSL writes, and the public half of the pair is the public file.
    QCOMPARE(bytes(privateKey->blob()), readFile(privatePath));
    // The private blob also carries the modulus and the public exponent, so the public blob can be
    // built from it alone.
    QCOMPARE(bytes(privateKey->publicKey().blob()), readFile(publicPath));
    QCOMPARE(bytes(publicKey->blob()), readFile(publicPath));
}

void TestKeyBlobs::opensslReadsOurKeys_data() {
    QTest::addColumn<QString>("stem");
    QTest::newRow("generated") << QStringLiteral("ours");
    QTest::newRow("development pair") << QStringLiteral("fixture");
}

// The opposite direction of readsOpensslKeyPair: openssl has to accept blobs that it did not
// write, and find the same numbers in them.
void TestKeyBlobs::opensslReadsOurKeys() {
    QFETCH(QString, stem);
    const QString privatePath = path(stem + QStringLiteral(".private"));
    QString error;
    const auto key = PrivateKey::fromFile(privatePath, &error);
    QVERIFY2(key, qPrintable(error));
    const QString publicPath = path(stem + QStringLiteral(".public"));
    // Creates fixture.public, and for "ours" replaces the file with one made from the key as read
    // back from disk.
    QVERIFY(writeFile(publicPath, bytes(key->publicKey().blob())));

    const auto check =
        openssl({QStringLiteral("rsa"), QStringLiteral("-inform"), QStringLiteral("MSBLOB"),
                 QStringLiteral("-in"), privatePath, QStringLiteral("-check"), QStringLiteral("-noout")});
    QCOMPARE(check.exitCode, 0);
    // The verdict is looked for in the text too, so the test does not rest on the exit code alone.
    QVERIFY2(check.out.contains("RSA key ok"), check.out.constData());
    const auto modulus =
        openssl({QStringLiteral("rsa"), QStringLiteral("-inform"), QStringLiteral("MSBLOB"),
                 QStringLiteral("-in"), privatePath, QStringLiteral("-modulus"), QStringLiteral("-noout")});
    const auto publicModulus = openssl(
        {QStringLiteral("rsa"), QStringLiteral("-pubin"), QStringLiteral("-inform"), QStringLiteral("MSBLOB"),
         QStringLiteral("-in"), publicPath, QStringLiteral("-modulus"), QStringLiteral("-noout")});
    QCOMPARE(modulus.exitCode, 0);
    QCOMPARE(publicModulus.exitCode, 0);
    QVERIFY(modulus.out.startsWith("Modulus="));
    // Both commands print the modulus as one hexadecimal line, so equal output means that the two
    // blobs hold the same modulus in the same byte order.
    QCOMPARE(publicModulus.out, modulus.out);
    const auto text =
        openssl({QStringLiteral("rsa"), QStringLiteral("-inform"), QStringLiteral("MSBLOB"),
                 QStringLiteral("-in"), privatePath, QStringLiteral("-text"), QStringLiteral("-noout")});
    QVERIFY(text.out.contains("1024 bit"));
    // The exponent is read through openssl as well, because the modulus comparison says nothing
    // about it.
    QVERIFY(text.out.contains("publicExponent: 65537"));
}

// The chunk lengths run from 1 byte to the most that one block can take: PKCS #1 v1.5 padding
// needs at least 11 bytes, and 128 - 11 = 117.
void TestKeyBlobs::blocksInteroperate_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QByteArray>("chunk");
    for (const char* stem : {"openssl1024", "fixture"}) {
        QTest::addRow("%s, 1 byte", stem) << QString::fromLatin1(stem) << QByteArray("\x1f");
        // The length is passed explicitly because the literal contains zero bytes; without it the
        // array would end after the third byte.
        QTest::addRow("%s, 20 bytes", stem) << QString::fromLatin1(stem)
                                            << QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\0"
                                                          "\x03\0\0\0\0\0\0\0\0\0",
                                                          20);
        QByteArray full(117, '\0');
        // The sum is cut to one byte: i = 7 gives 270, stored as 14. As 37 is odd, no value
        // repeats within the 117 bytes.
        for (int i = 0; i < full.size(); ++i)
            full[i] = static_cast<char>(i * 37 + 11);
        QTest::addRow("%s, 117 bytes", stem) << QString::fromLatin1(stem) << full;
        // The padding ends at a zero byte, so a chunk that starts with one shows that the data's
        // own zero is not taken for part of the padding. 1 + 116 keeps the length at 117.
        QTest::addRow("%s, 117 bytes from a zero", stem)
            << QString::fromLatin1(stem) << QByteArray(1, '\0') + full.left(116);
    }
}

// Sends the same chunk both ways between the library and openssl. Ciphertexts cannot be compared,
// since the padding is random, so each side has to decrypt what the other encrypted.
void TestKeyBlobs::blocksInteroperate() {
    QFETCH(QString, stem);
    QFETCH(QByteArray, chunk);
    QString error;
    const auto key = PrivateKey::fromFile(path(stem + QStringLiteral(".private")), &error);
    QVERIFY2(key, qPrintable(error));
    // pkeyutl is given PEM keys, so the blob is converted first. The .key.pem and .pub.pem endings
    // keep these files apart from the stem.pem of opensslPair.
    const QString pem = path(stem + QStringLiteral(".key.pem"));
    const QString publicPem = path(stem + QStringLiteral(".pub.pem"));
    QCOMPARE(
        openssl({QStringLiteral("rsa"), QStringLiteral("-inform"), QStringLiteral("MSBLOB"),
                 QStringLiteral("-in"), path(stem + QStringLiteral(".private")), QStringLiteral("-out"), pem})
            .exitCode,
        0);
    QCOMPARE(openssl({QStringLiteral("rsa"), QStringLiteral("-in"), pem, QStringLiteral("-pubout"),
                      QStringLiteral("-out"), publicPem})
                 .exitCode,
             0);
    // The names are the same for each row; writeFile truncates, so nothing is left of a longer
    // chunk before it.
    const QString plainPath = path(QStringLiteral("chunk.bin"));
    const QString cipherPath = path(QStringLiteral("cipher.bin"));
    QVERIFY(writeFile(plainPath, chunk));

    // OpenSSL encrypts, we decrypt its big-endian block turned around.
    const auto encrypted = openssl({QStringLiteral("pkeyutl"), QStringLiteral("-encrypt"),
                                    QStringLiteral("-pubin"), QStringLiteral("-inkey"), publicPem,
                                    QStringLiteral("-pkeyopt"), QStringLiteral("rsa_padding_mode:pkcs1"),
                                    QStringLiteral("-in"), plainPath, QStringLiteral("-out"), cipherPath});
    QCOMPARE(encrypted.exitCode, 0);
    const QByteArray theirs = readFile(cipherPath);
    // A block is as long as the modulus: 1024 / 8 = 128 bytes, whatever the length of the chunk.
    QCOMPARE(theirs.size(), 128);
    // Reversing the whole array is right only because there is a single block; with two, it would
    // also swap their order.
    const auto decrypted = DecryptBlocks(packtest::reversed(theirs).toStdString(), *key, &error);
    QVERIFY2(decrypted, qPrintable(error));
    QCOMPARE(bytes(*decrypted), chunk);

    // We encrypt, OpenSSL decrypts our little-endian block turned around.
    const auto ours = EncryptBlocks(chunk.toStdString(), key->publicKey(), &error);
    QVERIFY2(ours, qPrintable(error));
    QCOMPARE(ours->size(), std::size_t{128});
    QVERIFY(writeFile(cipherPath, packtest::reversed(bytes(*ours))));
    // Without -out the plaintext arrives on stdout, which run() collects as bytes, zeros included.
    const auto back = openssl({QStringLiteral("pkeyutl"), QStringLiteral("-decrypt"),
                               QStringLiteral("-inkey"), pem, QStringLiteral("-pkeyopt"),
                               QStringLiteral("rsa_padding_mode:pkcs1"), QStringLiteral("-in"), cipherPath});
    QCOMPARE(back.exitCode, 0);
    QCOMPARE(back.out, chunk);
}

// Each row names a file, the kind of key it is loaded as and a part of the expected message. The
// message matters as much as the refusal, since it shows which check caught the file.
void TestKeyBlobs::badKeyFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("message");

    const QByteArray pub = readFile(path(QStringLiteral("ours.public")));
    const QByteArray priv = readFile(path(QStringLiteral("ours.private")));
    // A public blob is 20 header bytes and the modulus, 20 + 128 = 148. A private one adds five
    // numbers of 64 bytes and the private exponent of 128: 148 + 320 + 128 = 596. The offsets used
    // below depend on these sizes.
    QCOMPARE(pub.size(), 148);
    QCOMPARE(priv.size(), 596);
    int serial = 0;
    // Each call writes a new numbered file, so rows do not overwrite each other's content before
    // the test reads it.
    const auto file = [&](const QByteArray& content) {
        const QString name = path(QStringLiteral("bad%1.key").arg(++serial));
        writeFile(name, content);
        return name;
    };
    // Takes the blob by value, so pub and priv stay intact for the following rows.
    const auto changed = [](QByteArray blob, int at, char value) {
        blob[at] = value;
        return blob;
    };
    const QString cannotOpen = QStringLiteral("Не удалось открыть файл ключа");
    const QString length = QStringLiteral("имеет длину");
    const QString notPublic = QStringLiteral("не является файлом открытого ключа RSA");
    const QString notPrivate = QStringLiteral("не является файлом закрытого ключа RSA");
    const QString bits = QStringLiteral("а нужен ключ длиной 1024 бит");
    const QString notAKey = QStringLiteral("не образуют ключ RSA");

    QTest::newRow("public: missing") << path(QStringLiteral("missing.key")) << false << cannotOpen;
    QTest::newRow("public: a directory") << m_dir.path() << false << cannotOpen;
    QTest::newRow("public: empty") << file(QByteArray()) << false << length;
    // One byte less than the header; the 147 and 149 byte rows lie on both sides of the one valid
    // length.
    QTest::newRow("public: 19 bytes") << file(pub.left(19)) << false << length;
    QTest::newRow("public: 147 bytes") << file(pub.left(147)) << false << length;
    QTest::newRow("public: 149 bytes") << file(pub + '\0') << false << length;
    QTest::newRow("public: 1 MB") << file(pub + QByteArray(1 << 20, '\0')) << false << length;
    // This blob has the wrong length too, but the message has to name the wrong kind of file,
    // which tells the user more. The same goes for the PEM text.
    QTest::newRow("public: private blob") << file(priv) << false << notPublic;
    QTest::newRow("public: PEM text") << path(QStringLiteral("openssl1024.pem")) << false << notPublic;
    // The tag is at bytes 8 to 11, and its last character tells a public blob, RSA1, from a
    // private one, RSA2. Only that byte changes here.
    QTest::newRow("public: tag RSA2") << file(changed(pub, 11, '2')) << false << notPublic;
    QTest::newRow("public: version 1") << file(changed(pub, 1, 1)) << false << notPublic;
    // Byte 5 is the high byte of the algorithm number's low half: 0xA400 for key exchange turns
    // into 0x2400 for signatures.
    QTest::newRow("public: signature key") << file(changed(pub, 5, 0x24)) << false << notPublic;
    QTest::newRow("public: 2048 bits") << path(QStringLiteral("openssl2048.public")) << false << bits;
    QTest::newRow("public: 512 bits") << path(QStringLiteral("openssl512.public")) << false << bits;
    // The bit length is at offset 12, lowest byte first. 1024 is 00 04 00 00; ff 03 00 00 is
    // 0x03FF = 1023.
    QTest::newRow("public: bit length 1023")
        << file(changed(pub, 12, '\xff').replace(13, 1, "\x03")) << false << bits;
    {
        QByteArray zero = pub;
        zero.replace(20, 128, QByteArray(128, '\0'));
        QTest::newRow("public: zero modulus") << file(zero) << false << notAKey;
        QByteArray even = zero;
        // The modulus is little-endian, so byte 147 is its highest. 0x80 there gives 2^1023, which
        // has the full 1024 bits but is even.
        even[147] = '\x80';
        QTest::newRow("public: even modulus") << file(even) << false << notAKey;
        QByteArray small = pub;
        // With the highest byte zero, at most 127 bytes count, 127 * 8 = 1016 bits, although the
        // header still says 1024.
        small[147] = 0;
        QTest::newRow("public: modulus of 1016 bits") << file(small) << false << notAKey;
        QByteArray factor3 = pub; // a multiple of 3 has a small factor
        // All ones is odd and has the full length, so it passes those two tests. 2^1024 = 4^512
        // leaves remainder 1 when divided by 3, so the number is a multiple of 3.
        factor3.replace(20, 128, QByteArray(128, '\xff'));
        QTest::newRow("public: modulus 2^1024-1") << file(factor3) << false << notAKey;
    }
    {
        QByteArray e = pub;
        // The public exponent is at offset 16. It has to be odd, because the primes less one are
        // even and an even exponent would have no inverse.
        putLe32(e, 16, 65536);
        QTest::newRow("public: even exponent") << file(e) << false << notAKey;
        // Exponent 1 would leave a block unencrypted. putLe32 rewrites all four bytes, so nothing
        // remains of the value before.
        putLe32(e, 16, 1);
        QTest::newRow("public: exponent 1") << file(e) << false << notAKey;
        putLe32(e, 16, 0);
        QTest::newRow("public: exponent 0") << file(e) << false << notAKey;
    }

    // A pipe or a device under the key's name: refused at once, never waited on.
    const QString fifo = path(QStringLiteral("fifo.key"));
    // Nobody opens the other end, so an ordinary blocking open for reading would never return.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = path(QStringLiteral("zero.key"));
    // A symbolic link, so the name looks like a key file while reading it would never come to an
    // end.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    QTest::newRow("public: a FIFO") << fifo << false << QStringLiteral("(FIFO)");
    QTest::newRow("private: a FIFO") << fifo << true << QStringLiteral("(FIFO)");
    QTest::newRow("private: a link to a device") << device << true << cannotOpen;
    QTest::newRow("private: missing") << path(QStringLiteral("missing.key")) << true << cannotOpen;
    QTest::newRow("private: empty") << file(QByteArray()) << true << length;
    // One byte on either side of the valid length of 596.
    QTest::newRow("private: 595 bytes") << file(priv.left(595)) << true << length;
    QTest::newRow("private: 597 bytes") << file(priv + 'x') << true << length;
    QTest::newRow("private: public blob") << file(pub) << true << notPrivate;
    QTest::newRow("private: PEM text") << path(QStringLiteral("openssl1024.pem")) << true << notPrivate;
    QTest::newRow("private: 2048 bits") << path(QStringLiteral("openssl2048.private")) << true << bits;
    QTest::newRow("private: 512 bits") << path(QStringLiteral("openssl512.private")) << true << bits;
    // Offsets: modulus 20, prime1 148, prime2 212, exponent1 276, exponent2 340,
    // coefficient 404, private exponent 468.
    QTest::newRow("private: modulus changed")
        << file(changed(priv, 20, static_cast<char>(priv[20] ^ 2))) << true << notAKey;
    // Byte 150 is the third byte of prime1, so the number stays odd and only its relation to the
    // modulus breaks. The prime2 row does the same.
    QTest::newRow("private: prime1 changed")
        << file(changed(priv, 150, static_cast<char>(priv[150] ^ 1))) << true << notAKey;
    QTest::newRow("private: prime2 changed")
        << file(changed(priv, 214, static_cast<char>(priv[214] ^ 1))) << true << notAKey;
    // From here on modulus and primes still fit together. The damage shows only when the derived
    // number is checked against them, so each derived number has a row of its own.
    QTest::newRow("private: exponent1 changed")
        << file(changed(priv, 276, static_cast<char>(priv[276] ^ 1))) << true << notAKey;
    QTest::newRow("private: exponent2 changed")
        << file(changed(priv, 340, static_cast<char>(priv[340] ^ 1))) << true << notAKey;
    QTest::newRow("private: coefficient changed")
        << file(changed(priv, 404, static_cast<char>(priv[404] ^ 1))) << true << notAKey;
    QTest::newRow("private: private exponent changed")
        << file(changed(priv, 470, static_cast<char>(priv[470] ^ 1))) << true << notAKey;
    // Keeps the valid header and the length, 20 + 576 = 596, so the refusal has to come from the
    // numbers.
    QTest::newRow("private: all zero numbers")
        << file(priv.left(20) + QByteArray(576, '\0')) << true << notAKey;
}

void TestKeyBlobs::badKeyFiles() {
    QFETCH(QString, file);
    QFETCH(bool, isPrivate);
    QFETCH(QString, message);
    QString error;
    ::alarm(30); // a read that waits ends the test rather than the suite's patience
    // SIGALRM ends the process by default. The alarm is cancelled right after the load, so it
    // cannot strike in a later row.
    const bool loaded = isPrivate ? PrivateKey::fromFile(file, &error).has_value()
                                  : PublicKey::fromFile(file, &error).has_value();
    ::alarm(0);
    QVERIFY(!loaded);
    QVERIFY2(error.contains(message), qPrintable(error));
    // The message must also name the file, so that the user can tell which key was refused.
    QVERIFY2(error.contains(file), qPrintable(error));
}

// Tries each proper prefix, from the empty one to one byte short, and passes nullptr for the
// error, which both readers have to accept. On failure the printed number is the length that was
// wrongly taken.
void TestKeyBlobs::everyTruncatedBlobFails() {
    const std::string priv = m_generated->blob();
    const std::string pub = m_generated->publicKey().blob();
    for (std::size_t n = 0; n < priv.size(); ++n)
        QVERIFY2(!PrivateKey::fromBlob(priv.substr(0, n), QStringLiteral("blob"), nullptr),
                 qPrintable(QString::number(n)));
    for (std::size_t n = 0; n < pub.size(); ++n)
        QVERIFY2(!PublicKey::fromBlob(pub.substr(0, n), QStringLiteral("blob"), nullptr),
                 qPrintable(QString::number(n)));
    // The complete blobs load with the same arguments, so the refusals above are due to the cut
    // and to nothing else.
    QVERIFY(PrivateKey::fromBlob(priv, QStringLiteral("blob"), nullptr));
    QVERIFY(PublicKey::fromBlob(pub, QStringLiteral("blob"), nullptr));
}

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKeyBlobs)
#include "TestKeyBlobs.moc"
