// The desktop side of printing: the preview shows the whole job, a cancelled printer choice
// gives the empty name, the job's checks come before the preview.

#include "model/DeclarationJson.h"
#include "tests/model/RecordingDialogs.h"
#include "ui/PrintSupport.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>

namespace {

Declaration sample() {
    QFile f(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
    f.open(QIODevice::ReadOnly);
    Declaration d;
    QString error;
    DeclarationFromJson(f.readAll(), d, &error);
    return d;
}

// Runs `inspect` on the modal dialog once it is shown, then closes it.
template <typename DialogType> void whenShown(std::function<void(DialogType*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<DialogType*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenShown<DialogType>(inspect);
            return;
        }
        inspect(dialog);
        dialog->reject();
    });
}

} // namespace

class TestPrintSupport : public QObject {
    Q_OBJECT

private slots:
    void previewShowsTheWholeJob() {
        const Declaration d = sample();
        RecordingDialogs dialogs;
        int pages = -1;
        whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            auto* widget = dialog->findChild<QPrintPreviewWidget*>();
            QVERIFY(widget);
            widget->updatePreview();
            pages = widget->pageCount();
        });
        ShowPrintPreview(nullptr, d, dialogs);
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(pages, 10);
    }

    void previewAfterTheChecks() {
        RecordingDialogs dialogs;
        ShowPrintPreview(nullptr, Declaration(), dialogs); // nothing required is filled: no window
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка"));
    }

    void cancelledChoiceIsEmpty() {
        whenShown<QPrintDialog>([](QPrintDialog*) {});
        QCOMPARE(ChoosePrinter(nullptr), QString());
    }
};

QTEST_MAIN(TestPrintSupport)
#include "TestPrintSupport.moc"
