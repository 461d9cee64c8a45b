// Starts the main window as the program does (fitted to its screen) and writes a picture of every
// tab, as the user selects it, into the directory given as the argument: the screen with the window
// manager's frame, and once more scrolled to the end where the window is smaller than the form.
// Run it under an X server with a window manager, at 96 dpi and with a scale factor:
//   xvfb-run -a -s "-screen 0 1366x768x24 -dpi 96" sh -c
//     'openbox & sleep 1; QT_SCALE_FACTOR=1.25 build/tests/mainwindow/TabScreenshots shots'
// Not part of the test suite.

#include "app/desktop/Startup.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"
#include "ui/PageControl.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UseRussianLanguage();
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    DeclarationSession session;
    TForm1 form(session);
    QApplication::setFont(form.font());
    form.FitToScreen();
    form.show();
    FormCreate(form);
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    QTest::qWait(500);

    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    const auto save = [&](const QString& name) {
        const QString file = out + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        form.screen()->grabWindow(0).save(file);
        std::printf("%s\n", qPrintable(file));
    };
    TPageControl* tabs = form.pageControl();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->selectPage(i);
        QTest::qWait(300);
        const QString name = QStringLiteral("tab%1").arg(i);
        if (QScrollBar* bar = form.scrollArea()->verticalScrollBar(); bar->isVisible()) {
            bar->setValue(0);
            QTest::qWait(200);
            save(name);
            bar->setValue(bar->maximum());
            QTest::qWait(200);
            save(name + QStringLiteral("-end"));
            bar->setValue(0);
        } else {
            save(name);
        }
    }
    std::printf("screen %dx%d, window %dx%d\n", form.screen()->geometry().width(),
                form.screen()->geometry().height(), form.width(), form.height());
    return 0;
}
