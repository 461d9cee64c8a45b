// settings.ini and its one switch, and the read-only optical media check.

#include "storage/Settings.h"
#include "tests/storage/TestDirectory.h"

#include <QSettings>
#include <QTest>

// Mind the sense of the key: autosave=true in the file means that the box forbidding automatic
// saving is ticked, so ReadDisableAutoSave returns true for it. Turning the value round to suit
// the key's name would reverse the choice in settings files already written.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readUnreadableFile();
    void write_data();
    void write();
    void writeKeepsOtherKeys();
    void writeFailureIsSilent();
    void opticalMount_data();
    void opticalMount();
    void currentDirectoryIsNoCdrom();
};

// Just the exact lower-case word true, with blanks around it allowed, reads as ticked. Everything
// else, including a missing file, section or key, reads as unticked, so a damaged file leaves
// automatic saving on.
void TestSettings::read_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("no file") << false << QByteArray() << false;
    QTest::newRow("true") << true << QByteArray("[settings]\r\nautosave=true\r\n") << true;
    QTest::newRow("false") << true << QByteArray("[settings]\r\nautosave=false\r\n") << false;
    QTest::newRow("true, LF") << true << QByteArray("[settings]\nautosave=true\n") << true;
    QTest::newRow("blanks around") << true << QByteArray("[settings]\r\nautosave = true \r\n") << true;
    QTest::newRow("other case") << true << QByteArray("[settings]\r\nautosave=TRUE\r\n") << false;
    QTest::newRow("one") << true << QByteArray("[settings]\r\nautosave=1\r\n") << false;
    QTest::newRow("yes") << true << QByteArray("[settings]\r\nautosave=yes\r\n") << false;
    QTest::newRow("empty value") << true << QByteArray("[settings]\r\nautosave=\r\n") << false;
    // QSettings takes an unquoted comma as a list separator, so this value is a list of two and
    // not the word true.
    QTest::newRow("list") << true << QByteArray("[settings]\r\nautosave=true, true\r\n") << false;
    QTest::newRow("missing key") << true << QByteArray("[settings]\r\nother=true\r\n") << false;
    QTest::newRow("missing section") << true << QByteArray("[other]\r\nautosave=true\r\n") << false;
    QTest::newRow("empty file") << true << QByteArray() << false;
    // The length is given because the content starts with a zero byte, at which a plain string
    // would end.
    QTest::newRow("not an INI file") << true << QByteArray("\x00\x01\xFF[[[=\r\n", 9) << false;
    QTest::newRow("other keys around")
        << true << QByteArray("[a]\r\nx=1\r\n[settings]\r\nfoo=bar\r\nautosave=true\r\n[b]\r\n") << true;
}

void TestSettings::read() {
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    QFETCH(bool, ticked);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    if (fileExists)
        QVERIFY(dir.write("settings.ini", content));
    QCOMPARE(ReadDisableAutoSave(dir.dir()), ticked);
    QCOMPARE(ReadDisableAutoSave(), ticked); // the current directory
    // Reading must leave no trace: it neither creates a missing settings.ini nor leaves another
    // file beside it.
    QCOMPARE(dir.entries(), fileExists ? QStringList{"settings.ini"} : QStringList{});
}

// A file that cannot be read, or a directory of that name, reads as unticked.
void TestSettings::readUnreadableFile() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    // The file says ticked, so the unticked result below can only mean that it was not read.
    QVERIFY(dir.write("settings.ini", "[settings]\r\nautosave=true\r\n"));
    QVERIFY(QFile::setPermissions(dir.path("settings.ini"), QFileDevice::WriteOwner));
    openToOthers(dir.dir().path(), 0755);
    QCOMPARE(withPermissionsApplied([&] { return ReadDisableAutoSave(dir.dir()) ? 1 : 0; }), 0);

    // A second directory for the second case, as the name settings.ini is already taken by a file
    // in the first.
    TestDirectory other;
    QVERIFY(other.dir().mkdir("settings.ini"));
    QCOMPARE(ReadDisableAutoSave(other.dir()), false);
}

void TestSettings::write_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
}

void TestSettings::write() {
    QFETCH(bool, ticked);
    TestDirectory dir;
    QVERIFY(dir.isValid());
    // Written without a directory but read back with one, which shows that the default is the
    // current directory.
    WriteDisableAutoSave(ticked);
    const QByteArray content = dir.read("settings.ini");
    // The raw text is checked besides the value read back: a reader and a writer that shared the
    // same wrong key would agree with each other and still not understand existing files.
    QVERIFY2(content.contains("[settings]"), content.constData());
    QVERIFY2(content.contains(ticked ? "autosave=true" : "autosave=false"), content.constData());
    QCOMPARE(ReadDisableAutoSave(dir.dir()), ticked);
    // Ticking again the other way replaces the value.
    WriteDisableAutoSave(!ticked, dir.dir());
    QCOMPARE(ReadDisableAutoSave(dir.dir()), !ticked);
    QCOMPARE(dir.entries(), QStringList{"settings.ini"});
}

void TestSettings::writeKeepsOtherKeys() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    // One foreign key is in another section and one in the same section after the switch, so
    // rewriting either the whole file or just its section would lose something.
    QVERIFY(dir.write("settings.ini", "[other]\r\nkey=1\r\n[settings]\r\nautosave=false\r\nwidth=7\r\n"));
    WriteDisableAutoSave(true, dir.dir());
    QCOMPARE(ReadDisableAutoSave(dir.dir()), true);
    const QSettings settings(dir.path("settings.ini"), QSettings::IniFormat);
    QCOMPARE(settings.value("other/key").toString(), QStringLiteral("1"));
    QCOMPARE(settings.value("settings/width").toString(), QStringLiteral("7"));
}

// A directory that cannot be written to: nothing written, nothing shown, no crash.
void TestSettings::writeFailureIsSilent() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    openToOthers(dir.dir().path(), 0555);
    // Returns 1 if the switch reads as ticked. Nothing could be written, so it has to read as
    // unticked, as with no file.
    const int failed = withPermissionsApplied([&] {
        WriteDisableAutoSave(true, dir.dir());
        return ReadDisableAutoSave(dir.dir()) ? 1 : 0;
    });
    openToOthers(dir.dir().path(), 0700);
    QCOMPARE(failed, 0);
    QCOMPARE(dir.entries(), QStringList{});
}

// Read-only is a condition for every match. Given that, either the file system type, iso9660 or
// udf in any case, or an optical device name, sr or scd with a number, is enough.
void TestSettings::opticalMount_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<bool>("optical");

    QTest::newRow("CD-ROM") << true << QByteArray("iso9660") << QByteArray("/dev/sr0") << true;
    QTest::newRow("DVD, UDF") << true << QByteArray("udf") << QByteArray("/dev/sr1") << true;
    // Here the type decides alone, as the device is not an optical drive. The squashfs row below
    // shows that a read-only loop device by itself is not enough.
    QTest::newRow("ISO image on a loop device")
        << true << QByteArray("iso9660") << QByteArray("/dev/loop3") << true;
    QTest::newRow("upper-case type") << true << QByteArray("ISO9660") << QByteArray("/dev/sr0") << true;
    QTest::newRow("optical drive, other type")
        << true << QByteArray("hfsplus") << QByteArray("/dev/sr0") << true;
    QTest::newRow("old SCSI CD name") << true << QByteArray("auto") << QByteArray("/dev/scd0") << true;
    QTest::newRow("writable DVD-RAM") << false << QByteArray("udf") << QByteArray("/dev/sr0") << false;
    QTest::newRow("writable ISO 9660") << false << QByteArray("iso9660") << QByteArray("/dev/sr0") << false;
    QTest::newRow("read-only ext4") << true << QByteArray("ext4") << QByteArray("/dev/sda1") << false;
    QTest::newRow("read-only squashfs")
        << true << QByteArray("squashfs") << QByteArray("/dev/loop0") << false;
    QTest::newRow("USB stick") << false << QByteArray("vfat") << QByteArray("/dev/sdb1") << false;
    QTest::newRow("network share") << true << QByteArray("cifs") << QByteArray("//server/share") << false;
}

void TestSettings::opticalMount() {
    QFETCH(bool, readOnly);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, device);
    QFETCH(bool, optical);
    QCOMPARE(IsReadOnlyOpticalMount(readOnly, type, device), optical);
}

void TestSettings::currentDirectoryIsNoCdrom() {
    TestDirectory dir;
    QVERIFY(dir.isValid());
    QVERIFY(!IsCdromDrive());
    QVERIFY(!IsCdromDrive(dir.dir().path()));
    // A path that does not exist counts as no optical drive instead of causing an error.
    QVERIFY(!IsCdromDrive(dir.path("no such directory")));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "TestSettings.moc"
