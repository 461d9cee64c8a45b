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

static int printOut(const QString& text) {
    return cli::printResult(text.toUtf8());
}

static QString generalHelp() {
    QString text = QStringLiteral(
        "deklaris-cli: справка о доходах, об имуществе и обязательствах имущественного характера\n"
        "\nusage: deklaris-cli COMMAND [ARGS...]\n"
        "       deklaris-cli COMMAND --help\n"
        "       deklaris-cli --version\n\nКоманды:\n");
    for (const auto& c : cli::commands())
        text += QStringLiteral("  %1\n").arg(QString::fromUtf8(c.synopsis));
    text += QStringLiteral("\nКод завершения: 0 - успешно, 1 - входные данные отклонены (причина в stderr),\n"
                           "2 - ошибка в командной строке.\n");
    return text;
}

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

    if (args.isEmpty()) {
        std::fputs(generalHelp().toUtf8().constData(), stderr);
        return cli::Usage;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        return printOut(generalHelp());
    }
    if (first == QLatin1String("--version")) {
        return printOut(
            QStringLiteral("deklaris-cli %1 (%2)\n")
                .arg(QString::fromUtf8(DEKLARIS_VERSION_TEXT), QString::fromUtf8(DEKLARIS_BUILD_VERSION)));
    }
    for (const auto& c : cli::commands()) {
        if (first != QLatin1String(c.name))
            continue;
        if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
            return printOut(QStringLiteral("usage: deklaris-cli %1\n\n%2\n")
                                .arg(QString::fromUtf8(c.synopsis), QString::fromUtf8(c.help)));
        }
        return c.run(args);
    }
    std::fprintf(stderr, "deklaris-cli: неизвестная команда \"%s\"\n", first.toUtf8().constData());
    std::fputs(generalHelp().toUtf8().constData(), stderr);
    return cli::Usage;
}
