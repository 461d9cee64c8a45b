// The system's reasons in messages about files.

#include "model/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

class TestSystemErrors : public QObject {
    Q_OBJECT

private slots:
    void systemErrorText() {
        QCOMPARE(SystemErrorText(0), QString());
        QCOMPARE(SystemErrorText(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT)));
        QVERIFY(!SystemErrorText(EACCES).isEmpty());
        QVERIFY(SystemErrorText(123456).size() <= 255);
        errno = ENOSPC;
        QCOMPARE(SystemErrorText(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }

    // Our own sentence where the system's would come in English under any language but
    // Russian; the system's text otherwise.
    void openErrorText_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing"
                                      << "файл не найден";
        QTest::newRow("missing folder on the way") << "missing/x.dkl"
                                                   << "файл не найден";
        QTest::newRow("a folder") << "folder"
                                  << "это папка, а не файл";
        QTest::newRow("a file the system refused") << "file" << SystemErrorText(EACCES);
    }
    void openErrorText() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile existing(dir.filePath(QStringLiteral("file")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QFile file(dir.filePath(what));
        errno = 0;
        if (what != QLatin1String("file"))
            QVERIFY(!file.open(QIODevice::ReadOnly));
        // The code is what a failed open left in errno; for an existing file it decides.
        QCOMPARE(OpenErrorText(file, what == QLatin1String("file") ? EACCES : errno), reason);
    }
};

QTEST_GUILESS_MAIN(TestSystemErrors)
#include "TestSystemErrors.moc"
