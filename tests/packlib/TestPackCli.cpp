// deklaris-cli pack, unpack --key and keygen, driven as a separate process.

#include "packlib/Packing.h"
#include "packlib/RsaKey.h"

#include "tests/packlib/PackTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace packlib;
using packtest::readFile;
using packtest::Run;
using packtest::writeFile;

namespace {

// Without DEKLARIS_CLI this returns an empty Run with exit code -1. The tests do not get that far,
// since initTestCase skips them all in such a build.
Run cli(const QStringList& args, const QByteArray& input = {}) {
#ifdef DEKLARIS_CLI
    return packtest::run(QStringLiteral(DEKLARIS_CLI), args, input);
#else
    Q_UNUSED(args);
    Q_UNUSED(input);
    return {};
#endif
}

// Copies by length, so zero bytes inside a text survive.
QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// The last line of stderr: Qt may print notes of its own before the command's message.
QByteArray lastErrorLine(const Run& r) {
    // Trimming comes first: the line end of the message would otherwise make the last piece empty.
    const QList<QByteArray> lines = r.err.trimmed().split('\n');
    return lines.isEmpty() ? QByteArray() : lines.last();
}

} // namespace

// Tests only what a caller of the program sees: exit code, stdout, stderr and files. The library
// is used to prepare input and to read keys, not to replace a command under test.
class TestPackCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void packUnpackRoundTrip_data();
    void packUnpackRoundTrip();
    void packWritesOneLine();
    void unpackFailures_data();
    void unpackFailures();

    void keygenWritesUsablePair();
    void keygenRefuses_data();
    void keygenRefuses();
    void usageErrors_data();
    void usageErrors();
    void helpOfEachCommand_data();
    void helpOfEachCommand();

private:
    // Returns an empty array on failure; a success has at least a line end. Inside the class this
    // name hides the library function, which is therefore called as packlib::pack.
    QByteArray pack(const QByteArray& text) {
        const Run r = cli({QStringLiteral("pack")}, text);
        return r.exitCode == 0 ? r.out : QByteArray();
    }
    // The pack command takes no key and uses the built-in one, so its output can be unpacked with
    // m_keyPath only if this is true. It is false as well when either key is absent.
    bool builtInIsDevelopmentKey() const {
        const auto key = builtInPublicKey(nullptr);
        return key && m_key && key->blob() == m_key->publicKey().blob();
    }

    QString m_keyPath;
    // The development key of the fixture, loaded from m_keyPath; the data functions dereference it
    // and rely on initTestCase having succeeded.
    std::optional<PrivateKey> m_key;
    QTemporaryDir m_dir;
};

void TestPackCli::initTestCase() {
#ifndef DEKLARIS_CLI
    // A skip in initTestCase skips the whole class.
    QSKIP("deklaris-cli is not part of this build");
#else
    // The macro only tells where the program should be; this reports one that has not been built
    // yet, instead of a failed start in each test.
    QVERIFY2(QFileInfo(QStringLiteral(DEKLARIS_CLI)).isExecutable(), "deklaris-cli has not been built");
#endif
    QVERIFY(m_dir.isValid());
    m_keyPath = packtest::fixture(QStringLiteral("private.key"));
    QString error;
    m_key = PrivateKey::fromFile(m_keyPath, &error);
    QVERIFY2(m_key, qPrintable(error));
}

// Each text becomes one packed line. lineEnd goes after each line; if it is empty, the last line
// has no end at all.
void TestPackCli::packUnpackRoundTrip_data() {
    QTest::addColumn<QList<QByteArray>>("texts");
    QTest::addColumn<QByteArray>("lineEnd");
    const QByteArray section = bytes(packtest::sectionText());
    QTest::newRow("one section") << QList<QByteArray>{section} << QByteArray("\n");
    QTest::newRow("empty text") << QList<QByteArray>{QByteArray()} << QByteArray("\n");
    QTest::newRow("three, CR LF lines")
        << QList<QByteArray>{section, QByteArray("{3}{}"), section + section} << QByteArray("\r\n");
    // The literal has 19 characters, and the length of 20 takes in its closing zero byte too. So
    // the text has a NUL in the middle and one at its end.
    QTest::newRow("text with line breaks and NUL")
        << QList<QByteArray>{QByteArray("line 1\r\nline 2\n\0end", 20)} << QByteArray("\n");
    QTest::newRow("last line without end") << QList<QByteArray>{section, QByteArray("x")} << QByteArray();
}

void TestPackCli::packUnpackRoundTrip() {
    QFETCH(QList<QByteArray>, texts);
    QFETCH(QByteArray, lineEnd);
    // Skipped rather than failed: another built-in key is a valid build, but the private half of
    // it is not at hand here.
    if (!builtInIsDevelopmentKey())
        QSKIP("this build embeds another public key than the development pair");
    QByteArray contents;
    QByteArray expected;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QByteArray content = pack(texts[i]);
        QVERIFY(content.endsWith('\n'));
        // Removes the line end that pack wrote, so that the row's own can take its place.
        content.chop(1);
        contents += content;
        // Lines need a separator even if lineEnd is empty. With two texts and an empty lineEnd,
        // the first gets "\n" and the last gets nothing.
        if (i + 1 < texts.size() || !lineEnd.isEmpty())
            contents += lineEnd.isEmpty() ? QByteArray("\n") : lineEnd;
        // unpack ends each text with CR LF, whichever line end the input had.
        expected += texts[i] + "\r\n";
    }
    const Run r = cli({QStringLiteral("unpack"), QStringLiteral("--key"), m_keyPath}, contents);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

// One content has to stay on one line, since unpack treats each line as a content of its own.
void TestPackCli::packWritesOneLine() {
    const QByteArray first = pack(bytes(packtest::sectionText()));
    const QByteArray second = pack(bytes(packtest::sectionText()));
    QVERIFY(first.endsWith('\n'));
    QCOMPARE(first.count('\n'), 1);
    QVERIFY(!first.contains('\r'));
    // The line end is not counted: padded Base64 comes in groups of four characters.
    QCOMPARE((first.size() - 1) % 4, 0);
    // The decoded content is a row of whole RSA blocks of 128 bytes.
    QCOMPARE(QByteArray::fromBase64(first.trimmed()).size() % 128, 0);
    // The same text packs differently each time, so a test can compare unpacked texts but not
    // packed ones.
    QVERIFY(first != second);
    // Even an empty text takes one block: 128 bytes make 43 groups of four characters, 172, and
    // the line end makes 173.
    QCOMPARE(pack(QByteArray()).size(), 173);
}

// output is what must be on stdout despite the failure: the texts of the good lines before the bad
// one.
void TestPackCli::unpackFailures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("output");
    const QByteArray text = bytes(packtest::sectionText());
    // Packed by the library with the development public key, so these rows hold whichever key the
    // build embeds.
    const QByteArray good = bytes(*packlib::pack(text.toStdString(), m_key->publicKey(), nullptr));
    const QStringList withKey = {QStringLiteral("unpack"), QStringLiteral("--key"), m_keyPath};
    const QByteArray dataError = "Ошибка: Data error";

    // Valid Base64, but it decodes to 3 bytes, far less than one block.
    QTest::newRow("bad content") << withKey << QByteArray("AAAA\n") << 1 << dataError << QByteArray();
    // An empty line is a content that fails, whereas empty input has no lines and succeeds, see
    // the last row.
    QTest::newRow("empty line") << withKey << QByteArray("\n") << 1 << dataError << QByteArray();
    // 100 characters decode to 75 bytes, less than a block. The first text is already written by
    // then and stays in the output.
    QTest::newRow("good, then cut") << withKey << good + "\n" + good.left(100) + "\n"
                                    << 1 << dataError << text + "\r\n";
    // Processing stops at the first bad line, so the good third line leaves no text.
    QTest::newRow("good, empty, good") << withKey << good + "\n\n" + good << 1 << dataError << text + "\r\n";
    // A blank within the Base64 is an error and is not skipped over.
    QTest::newRow("blank inside") << withKey << good.left(50) + ' ' + good.mid(50) << 1 << dataError
                                  << QByteArray();
    const QString missing = m_dir.filePath(QStringLiteral("missing.key"));
    QTest::newRow("key file missing")
        << QStringList{QStringLiteral("unpack"), QStringLiteral("--key"), missing} << good << 1
        << QByteArray("Ошибка: Не удалось открыть файл ключа") << QByteArray();
    // The row also covers the --key=FILE spelling; the other rows pass the file as a separate
    // argument.
    const QString publicKey = m_dir.filePath(QStringLiteral("public.key"));
    writeFile(publicKey, bytes(m_key->publicKey().blob()));
    QTest::newRow("public key given")
        << QStringList{QStringLiteral("unpack"), QStringLiteral("--key=") + publicKey} << good << 1
        << QByteArray("Ошибка: Файл \"") + publicKey.toUtf8() +
               "\" не является файлом закрытого ключа RSA. В нём открытый ключ."
        << QByteArray();
    QTest::newRow("empty input") << withKey << QByteArray() << 0 << QByteArray() << QByteArray();
}

void TestPackCli::unpackFailures() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, output);
    const Run r = cli(args, input);
    QCOMPARE(r.exitCode, status);
    // stdout is compared in full, so a failure may not leave part of a text there.
    QCOMPARE(r.out, output);
    if (!message.isEmpty())
        QVERIFY2(lastErrorLine(r).startsWith(message), r.err.constData());
}

void TestPackCli::keygenWritesUsablePair() {
    const QString dir = m_dir.filePath(QStringLiteral("office"));
    // keygen does not create its directory, see keygenRefuses, so it has to exist first.
    QVERIFY(QDir().mkpath(dir));
    const Run r = cli({QStringLiteral("keygen"), dir});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString publicPath = QDir(dir).filePath(QStringLiteral("public.key"));
    const QString privatePath = QDir(dir).filePath(QStringLiteral("private.key"));
    // The sizes of the blobs for 1024 bits, 20 + 128 for the public key and 596 for the private
    // one.
    QCOMPARE(QFileInfo(publicPath).size(), 148);
    QCOMPARE(QFileInfo(privatePath).size(), 596);
    // The private key may not be open to group or others in any way; the public file is not
    // checked for this.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(privatePath) & others, QFile::Permissions());
    QVERIFY(QFile::permissions(privatePath) & QFile::ReadOwner);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary files left

    // OpenSSL agrees that the files are one key pair.
    const auto check = packtest::openssl({QStringLiteral("rsa"), QStringLiteral("-inform"),
                                          QStringLiteral("MSBLOB"), QStringLiteral("-in"), privatePath,
                                          QStringLiteral("-check"), QStringLiteral("-noout")});
    QCOMPARE(check.exitCode, 0);
    // Without -out the derived public blob comes on stdout and can be compared with public.key
    // byte by byte.
    const auto derived = packtest::openssl(
        {QStringLiteral("rsa"), QStringLiteral("-inform"), QStringLiteral("MSBLOB"), QStringLiteral("-in"),
         privatePath, QStringLiteral("-pubout"), QStringLiteral("-outform"), QStringLiteral("MSBLOB")});
    QCOMPARE(derived.exitCode, 0);
    QCOMPARE(derived.out, readFile(publicPath));

    // A content packed for the new public key unpacks with the new private key.
    QString error;
    const auto publicKey = PublicKey::fromFile(publicPath, &error);
    QVERIFY2(publicKey, qPrintable(error));
    const std::string text = packtest::sectionText();
    // The library packs here, because the pack command offers no way to name a public key.
    const auto content = packlib::pack(text, *publicKey, &error);
    QVERIFY2(content, qPrintable(error));
    const Run unpacked =
        cli({QStringLiteral("unpack"), QStringLiteral("--key"), privatePath}, bytes(*content) + "\n");
    QCOMPARE(unpacked.exitCode, 0);
    QCOMPARE(unpacked.out, bytes(text) + "\r\n");
    // ... and not with the development key.
    QCOMPARE(cli({QStringLiteral("unpack"), QStringLiteral("--key"), m_keyPath}, bytes(*content)).exitCode,
             1);
}

// dir is relative to m_dir, and each row has its own, so what one row creates does not disturb the
// next.
void TestPackCli::keygenRefuses_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("existing"); // a file already in the directory
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no such directory")
        << QStringLiteral("nowhere") << QString() << QByteArray("не существует");
    QTest::newRow("a file, not a directory")
        << QStringLiteral("plain") << QString() << QByteArray("не является папкой");
    QTest::newRow("private.key exists")
        << QStringLiteral("old1") << QStringLiteral("private.key") << QByteArray("уже существует");
    QTest::newRow("public.key exists")
        << QStringLiteral("old2") << QStringLiteral("public.key") << QByteArray("уже существует");
}

void TestPackCli::keygenRefuses() {
    QFETCH(QString, dir);
    QFETCH(QString, existing);
    QFETCH(QByteArray, message);
    const QString target = m_dir.filePath(dir);
    // Creates only what the row needs; "nowhere" is deliberately left missing.
    if (dir == QLatin1String("plain"))
        QVERIFY(writeFile(target, "not a directory"));
    if (!existing.isEmpty()) {
        QVERIFY(QDir().mkpath(target));
        QVERIFY(writeFile(QDir(target).filePath(existing), "old key"));
    }
    // Empty if the target is missing or is a file; compared only in the rows with an existing key.
    const QStringList before = QDir(target).entryList(QDir::Files | QDir::Hidden);
    const Run r = cli({QStringLiteral("keygen"), target});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(lastErrorLine(r).startsWith("Ошибка: "), r.err.constData());
    QVERIFY2(lastErrorLine(r).contains(message), r.err.constData());
    if (!existing.isEmpty()) {
        // One existing file has to stop the whole command: the other half must not appear beside
        // it, and the old key must keep its content. An overwritten private key could not be
        // recovered.
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden), before);
        QCOMPARE(readFile(QDir(target).filePath(existing)), QByteArray("old key"));
    } else if (dir == QLatin1String("nowhere")) {
        // The refusal must not create the directory on the way.
        QVERIFY(!QFileInfo::exists(target));
    }
}

// Wrong command lines end with status 2, while a correct command that fails at its work ends with
// 1.
void TestPackCli::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("pack with an argument") << QStringList{QStringLiteral("pack"), QStringLiteral("file.txt")};
    QTest::newRow("unpack without --key") << QStringList{QStringLiteral("unpack")};
    QTest::newRow("unpack, --key without value")
        << QStringList{QStringLiteral("unpack"), QStringLiteral("--key")};
    // A present but empty value counts as no key file.
    QTest::newRow("unpack, empty --key") << QStringList{QStringLiteral("unpack"), QStringLiteral("--key=")};
    QTest::newRow("unpack, extra argument") << QStringList{QStringLiteral("unpack"), QStringLiteral("--key"),
                                                           QStringLiteral("k"), QStringLiteral("x")};
    QTest::newRow("keygen without directory") << QStringList{QStringLiteral("keygen")};
    QTest::newRow("keygen, two directories")
        << QStringList{QStringLiteral("keygen"), QStringLiteral("a"), QStringLiteral("b")};
    // An unknown option must not be taken for the name of the directory.
    QTest::newRow("keygen, unknown option")
        << QStringList{QStringLiteral("keygen"), QStringLiteral("--bits=2048")};
}

// Some input is always supplied, so the empty stdout shows that the command did not process it.
void TestPackCli::usageErrors() {
    QFETCH(QStringList, args);
    const Run r = cli(args, QByteArray("input"));
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // The usage line has to be that of the command in the first argument, not the general one.
    QVERIFY2(lastErrorLine(r).startsWith("Использование: deklaris-cli " + args.first().toUtf8()), r.err.constData());
}

void TestPackCli::helpOfEachCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("synopsis");
    // The line end belongs to the synopsis, so nothing may follow it on the first line of the
    // help.
    QTest::newRow("pack") << QStringLiteral("pack") << QByteArray("Использование: deklaris-cli pack\n");
    QTest::newRow("unpack") << QStringLiteral("unpack")
                            << QByteArray("Использование: deklaris-cli unpack --key KEYFILE\n");
    QTest::newRow("keygen") << QStringLiteral("keygen") << QByteArray("Использование: deklaris-cli keygen DIR\n");
}

void TestPackCli::helpOfEachCommand() {
    QFETCH(QString, command);
    QFETCH(QByteArray, synopsis);
    const Run r = cli({command, QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith(synopsis), r.out.constData());
    const Run all = cli({QStringLiteral("--help")});
    // Cuts the common beginning and the line end, which leaves for example "unpack --key KEYFILE".
    // The general help must have exactly this on a line of its own after two blanks, so both help
    // texts have to be changed together.
    const QByteArray line = synopsis.mid(QByteArray("Использование: deklaris-cli ").size()).trimmed();
    QVERIFY2(all.out.contains("  " + line + "\n"), all.out.constData());
}

QTEST_GUILESS_MAIN(TestPackCli)
#include "TestPackCli.moc"
