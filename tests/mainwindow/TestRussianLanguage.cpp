// The program speaks Russian under any locale the machine was set up with: run under an
// English and under the C locale, where the system's own texts (Qt's file list, strerror) come
// in English.

#include "app/desktop/Startup.h"
#include "model/SystemErrors.h"
#include "ui/FileChooser.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {

bool hasLatinLetter(const QString& s) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return s.contains(latin);
}

bool hasCyrillicLetter(const QString& s) {
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return s.contains(cyrillic);
}

} // namespace

class TestRussianLanguage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(UseRussianLanguage()); }

    void datesNumbersAndSizes() {
        const QLocale locale;
        QCOMPARE(locale.language(), QLocale::Russian);
        QCOMPARE(locale.toString(QDate(2026, 12, 31), QStringLiteral("d MMMM yyyy")), QStringLiteral("31 декабря 2026"));
        QCOMPARE(locale.toString(QDate(2026, 12, 31), QLocale::ShortFormat), QStringLiteral("31.12.2026"));
        QCOMPARE(locale.toString(1.5), QStringLiteral("1,5"));
    }

    // Qt's own texts: the buttons of a question, the labels of a file dialog.
    void qtTextsInRussian() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Внимание"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
        QFileDialog dialog;
        MakeRussianFileDialog(dialog);
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Reject}) {
            const QString text = dialog.labelText(label);
            QVERIFY2(hasCyrillicLetter(text) && !hasLatinLetter(text), qPrintable(text));
        }
    }

    // The file dialog's list: sizes and dates in Russian, not in the system's locale.
    void fileListInRussian() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("справка.dkl")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(5000, 'a')) == 5000);
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(9, 30)), QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dialog(nullptr, QStringLiteral("Открыть"), dir.path());
        MakeRussianFileDialog(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        auto* proxy = dialog.proxyModel();
        QVERIFY(proxy);
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        QVERIFY(files);
        const QModelIndex source = files->index(file.fileName());
        QTRY_VERIFY(files->size(source) == 5000);
        const QModelIndex row = proxy->mapFromSource(source);
        const QString size = proxy->index(row.row(), 1, row.parent()).data().toString();
        const QString date = proxy->index(row.row(), 3, row.parent()).data().toString();
        QCOMPARE(size, QStringLiteral("4,88 кБ"));
        QVERIFY2(date.startsWith(QStringLiteral("01.12.2026")), qPrintable(date));
        QVERIFY2(!hasLatinLetter(date), qPrintable(date));
    }

    // A system error text that reaches a message through Qt comes out in our words.
    void systemTextsOfDevices() {
        const QString english = QString::fromLocal8Bit(std::strerror(EROFS));
        QCOMPARE(DeviceErrorText(english), QStringLiteral("диск доступен только для чтения"));
        QFile missing(QStringLiteral("/nonexistent-folder/file"));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        // Qt's own text, in Qt's Russian.
        QVERIFY2(hasCyrillicLetter(DeviceErrorText(missing)) && !hasLatinLetter(DeviceErrorText(missing)),
                 qPrintable(DeviceErrorText(missing)));
        QCOMPARE(DeviceErrorText(QStringLiteral("уже по-русски")), QStringLiteral("уже по-русски"));
    }
};

QTEST_MAIN(TestRussianLanguage)
#include "TestRussianLanguage.moc"
