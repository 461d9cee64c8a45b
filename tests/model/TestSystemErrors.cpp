// The system's reasons in messages about files.

#include "model/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// The first pair of slots checks the sentence for a bare error code, the second the reason for a
// failed open, where what lies at the path can outweigh the code.
class TestSystemErrors : public QObject {
    Q_OBJECT

private slots:
    // A Russian sentence whatever the language set (the tests run under LC_ALL=C.UTF-8, where
    // the system's texts are English).
    void systemErrorText_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << ENOENT << "нет такого файла или папки";
        QTest::newRow("no rights") << EACCES << "нет прав доступа";
        QTest::newRow("not permitted") << EPERM << "операция не разрешена";
        QTest::newRow("read-only file system") << EROFS << "диск доступен только для чтения";
        QTest::newRow("full disk") << ENOSPC << "на диске нет места";
        QTest::newRow("quota") << EDQUOT << "превышена дисковая квота";
        QTest::newRow("file size limit") << EFBIG << "файл слишком велик";
        QTest::newRow("a folder") << EISDIR << "это папка, а не файл";
        QTest::newRow("a file on the way") << ENOTDIR << "часть пути не является папкой";
        QTest::newRow("input/output") << EIO << "ошибка ввода-вывода: диск или носитель неисправен";
        QTest::newRow("name too long") << ENAMETOOLONG << "слишком длинное имя файла";
        QTest::newRow("link loop") << ELOOP << "слишком много уровней символических ссылок";
        QTest::newRow("stale network file") << ESTALE << "файл на сетевом диске больше недоступен";
        // The expected text is built from the constant, as the number behind EHOSTDOWN depends on
        // the platform.
        QTest::newRow("a code without a sentence of ours")
            << EHOSTDOWN << QStringLiteral("системная ошибка %1").arg(EHOSTDOWN);
    }
    void systemErrorText() {
        QFETCH(int, code);
        QFETCH(QString, reason);
        QCOMPARE(SystemErrorText(code), reason);
        // Set right before the call without an argument, which takes its code from errno; a system
        // call in between could change it.
        errno = code;
        QCOMPARE(SystemErrorText(), reason);
        // Code 0 means no error and gives an empty text.
        QCOMPARE(SystemErrorText(0), QString());
        // A number that is no known error must still give a text of bounded length.
        QVERIFY(SystemErrorText(123456).size() <= 255);
    }

    // Why a file could not be opened, said by what is there. The FIFO, the device and the
    // link to nothing are looked at, never opened (opening the FIFO would wait).
    void openErrorText_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing"
                                      << "файл не найден";
        // The folder itself is absent here, yet the sentence is the same as for a missing file.
        QTest::newRow("missing folder on the way") << "missing/x.dkl"
                                                   << "файл не найден";
        QTest::newRow("a folder") << "folder"
                                  << "это папка, а не файл";
        // A regular file explains nothing by itself, so the code passed in decides: EACCES gives
        // "нет прав доступа".
        QTest::newRow("a file the system refused") << "file" << SystemErrorText(EACCES);
        QTest::newRow("a FIFO") << "fifo"
                                << "это канал (FIFO), а не обычный файл";
        QTest::newRow("a device") << "device"
                                  << "это устройство, а не обычный файл";
        QTest::newRow("a link to nothing") << "dangling"
                                           << "это символическая ссылка на несуществующий файл";
    }
    void openErrorText() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        // A row gets a fresh folder with the full set of entries, deleted when the slot ends, so
        // rows don't depend on each other.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile existing(dir.filePath(QStringLiteral("file")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
        // Creating a device node needs privileges, so a link to /dev/null stands in; the expected
        // reason shows that the link is followed.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("device"))));
        // "gone" is not created, which leaves this link without a target.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling"))));
        QFile file(dir.filePath(what));
        // Cleared so that a code left by the preparations above isn't taken for the reason of the
        // open.
        errno = 0;
        // True for "missing", "missing/x.dkl" and "folder", whose opening fails at once. The plain
        // file would open, so it gets a made-up code instead.
        const bool opens = what.startsWith(QLatin1String("missing")) || what == QLatin1String("folder");
        if (opens)
            QVERIFY(!file.open(QIODevice::ReadOnly));
        // The code is what a failed open left in errno; for an existing file it decides.
        QCOMPARE(OpenErrorText(file, opens ? errno : EACCES), reason);
    }
};

// Files and error texts need no window system, so the guiless main with a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestSystemErrors)
#include "TestSystemErrors.moc"
