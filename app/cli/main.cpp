// deklaris-cli: the declaration jobs on files, without a window.

#include "app/cli/Cli.h"
#include "scan/PopplerMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#ifndef DEKLARIS_BUILD_VERSION
#define DEKLARIS_BUILD_VERSION "0"
#endif

// Qt's own warnings are English and meant for developers; every message for the user comes
// from the commands themselves. Only a fatal one is told, in our words, before Qt aborts.
static void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg)
        std::fputs("Ошибка: внутренняя ошибка программы, работа прервана.\n", stderr);
}

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQtMessages);
    SilencePopplerMessages();
    // Printing needs fonts and a paint device but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (cron, CI, a service) Qt would warn about a missing runtime
    // directory on every run; give it a private one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/deklaris-runtime-" +
                               QByteArray::number(static_cast<qulonglong>(getuid()));
        struct stat st {};
        if ((mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) && lstat(dir.constData(), &st) == 0 &&
            S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0)
            qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return cli::runCommandLine(
        args, QStringLiteral("deklaris-cli %1 (%2)\n")
                  .arg(QString::fromUtf8(DEKLARIS_VERSION_TEXT), QString::fromUtf8(DEKLARIS_BUILD_VERSION)));
}
