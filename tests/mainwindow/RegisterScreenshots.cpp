// Shows the main window of the office mode and its register window over a register of a few
// families' declarations, and writes a screenshot of each (QWidget::grab) into the directory
// given as the argument. Run it under an X server at 96 dpi, and once more with
// QT_SCALE_FACTOR=2, and look at the pictures:
//   xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" build/tests/mainwindow/RegisterScreenshots shots

#include "tests/register/OfficeDeclarations.h"

#include "app/desktop/Startup.h"
#include "controls/MessageBoxes.h"
#include "register/Register.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"
#include "ui/ReceiveFiles.h"
#include "ui/RegisterWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile::copy(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"),
                dir.filePath(QStringLiteral("private.key")));

    QString error;
    auto reg = DeclarationRegister::open(*ParseRegisterLocation({}, &error), &error);
    if (!reg) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (const office::OfficeDeclaration& o : office::OfficeDeclarations(24))
        reg->receive(o.texts(), {}, &error);
    // A later version of the first servant's own declaration, so that an older one shows grey.
    office::OfficeDeclaration later = office::Family(0).front();
    later.declaration.person.fillDate = "20.04.2026";
    reg->receive(later.texts(), {}, &error);
    reg.reset();

    DeclarationSession session;
    TForm1 form(session);
    QApplication::setFont(form.font());
    form.show();
    FormCreate(form);
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    auto save = [&](QWidget* w, const QString& name) {
        const QString file = out + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        w->grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    save(&form, QStringLiteral("office-main"));

    form.RegisterClick();
    auto* window = form.findChild<RegisterWindow*>();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return 1;
    // A line other than the first current, so that the older version in the first shows grey.
    window->findChild<QTableView*>(QStringLiteral("EntryList"))->selectRow(3);
    save(window, QStringLiteral("register"));
    // Searched by a part of a name.
    window->findChild<QLineEdit*>(QStringLiteral("FilterEdit"))->setText(QStringLiteral("андр"));
    QApplication::processEvents();
    save(window, QStringLiteral("register-search"));

    // The summary of a batch with some files not received, in the box the program shows.
    ReceiveFilesOutcome outcome;
    outcome.summary = {12, 1, 1, 1, false, {}};
    outcome.summary.items.push_back({ReceivedItem::Kind::Incomplete,
                                     QStringLiteral("/home/kadry/Сканы/апрель/пачка-3.pdf, страницы 4, 7, 9"),
                                     0, QStringLiteral("Андреев Алексей Аркадьевич"),
                                     QStringLiteral("нет разделов 3, 4.1")});
    outcome.summary.items.push_back({ReceivedItem::Kind::Unreadable,
                                     QStringLiteral("/home/kadry/Сканы/апрель/обложка.png"),
                                     0,
                                     {},
                                     QStringLiteral("штрих-коды справки не найдены")});
    QTimer::singleShot(500, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            save(box, QStringLiteral("receive-summary"));
            box->close();
        }
    });
    MessageBoxDialogs(window).message(kAttentionCaption, ReceiveSummaryText(outcome), MessageIcon::Warning);

    ReceiveProgressDialog progress(window);
    progress.setProgress(7, 31);
    progress.show();
    if (QTest::qWaitForWindowExposed(&progress))
        save(&progress, QStringLiteral("receive-progress"));
    return 0;
}
