// Starts the main window as the program does (fitted to its screen) with a filled title page
// and writes two pictures into the directory given as the argument: the whole screen, with the
// window manager's frame, and the window itself (QWidget::grab). Run it under an X server with
// a window manager, at 96 dpi and with a scale factor, and look at the pictures:
//   xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" sh -c
//     'openbox & sleep 1; QT_SCALE_FACTOR=1.5 build/tests/mainwindow/TitleScreenshots shots'
// Not part of the test suite.

#include "app/desktop/Startup.h"
#include "storage/DeclarationSession.h"
#include "ui/MainForm.h"
#include "ui/PageControl.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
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
    for (const auto& [name, value] :
         {std::pair{"_f", "Петров"}, std::pair{"_i", "Иван"}, std::pair{"_o", "Сергеевич"},
          std::pair{"dr", "14.07.1972"}, std::pair{"WorkPlace", "Министерство финансов РФ, советник"},
          std::pair{"Address", "ул. Мира, д. 1, кв. 2"}, std::pair{"LabeledEdit1", "Отдел кадров"}})
        form.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromUtf8(value));
    form.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
    form.findChild<QLineEdit*>(QStringLiteral("_f2"))->setText(QStringLiteral("Петрова"));
    form.pageControl()->setTabWeight(0, 700);
    QTest::qWait(500);

    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? QStringLiteral("-x") + qEnvironmentVariable("QT_SCALE_FACTOR")
                               : QString();
    const auto save = [&](const QPixmap& picture, const QString& name) {
        const QString file = out + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        picture.save(file);
        std::printf("%s\n", qPrintable(file));
    };
    save(form.screen()->grabWindow(0), QStringLiteral("title-screen"));
    save(form.grab(), QStringLiteral("title-window"));
    // Scrolled to the end, where the window is smaller than the form.
    if (QScrollBar* bar = form.scrollArea()->verticalScrollBar(); bar->isVisible()) {
        bar->setValue(bar->maximum());
        QTest::qWait(300);
        save(form.screen()->grabWindow(0), QStringLiteral("title-screen-end"));
    }
    const QRect frame = form.frameGeometry();
    std::printf("screen %dx%d, free %dx%d; window %dx%d at %d,%d with its frame %dx%d\n",
                form.screen()->geometry().width(), form.screen()->geometry().height(),
                form.screen()->availableGeometry().width(), form.screen()->availableGeometry().height(),
                form.width(), form.height(), frame.x(), frame.y(), frame.width(), frame.height());
    return 0;
}
