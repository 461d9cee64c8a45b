/*
 * Turns the desktop program's command line into a DesktopStart and makes the folder it implies
 * current. HelpOrVersionAsked is a plain scan that needs no parser, while ParseDesktopArguments
 * does the full reading and reports mistakes as a UsageError action with a text.
 * EnterWorkingFolder then acts on the result: a file's folder comes first, then the menu's folder,
 * and otherwise the directory stays. Parsing has to come before the change of folder, because a
 * relative file name is resolved against the directory the program was started in.
 */
#include "app/desktop/DesktopStart.h"

#include "model/SystemErrors.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#ifndef DEKLARIS_VERSION_TEXT
// Used only when the build does not define the version itself.
#define DEKLARIS_VERSION_TEXT "1.07 B"
#endif
#ifndef DEKLARIS_BUILD_VERSION
#define DEKLARIS_BUILD_VERSION "0"
#endif

namespace {

void addOptions(QCommandLineParser& parser) {
    // "-h" and "--help" alike; "--" ends the options, for a file whose name starts with "-".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // None of the options names a value, so the parser treats them as plain switches and rejects a
    // form like --menu=1.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")}));
    parser.addOption(QCommandLineOption(QStringLiteral("menu")));
}

DesktopStart usageError(const QString& reason) {
    DesktopStart start;
    start.action = DesktopStart::Action::UsageError;
    start.error = reason;
    return start;
}

} // namespace

DesktopStart::Action HelpOrVersionAsked(const QStringList& args) {
    DesktopStart::Action asked = DesktopStart::Action::Run;
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        // Help wins at once, while a version request is only remembered: "-v -h" gives Help. After
        // "--" everything is a file name, so "-- -h" gives Run.
        if (a == QLatin1String("-h") || a == QLatin1String("--help"))
            return DesktopStart::Action::Help;
        if (a == QLatin1String("-v") || a == QLatin1String("--version"))
            asked = DesktopStart::Action::Version;
    }
    return asked;
}

DesktopStart ParseDesktopArguments(const QStringList& args) {
    QCommandLineParser parser;
    addOptions(parser);
    // The parser skips the first element as the program's name, so one is put in front. Unlike
    // process, parse returns on an error and leaves the message to this code.
    if (!parser.parse(QStringList{QStringLiteral("deklaris")} + args)) {
        QStringList names;
        for (const QString& name : parser.unknownOptionNames())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        // Parsing failed though every option is known, which leaves a value given to a switch.
        if (names.isEmpty())
            return usageError(QStringLiteral("параметры не принимают значений"));
        return usageError((names.size() == 1 ? QStringLiteral("неизвестный параметр ")
                                             : QStringLiteral("неизвестные параметры ")) +
                          names.join(QStringLiteral(", ")));
    }
    DesktopStart start;
    if (parser.isSet(QStringLiteral("help"))) {
        start.action = DesktopStart::Action::Help;
        return start;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        start.action = DesktopStart::Action::Version;
        return start;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(
            QStringLiteral("лишний аргумент \"%1\": открывается один файл сохранения").arg(files.at(1)));
    if (!files.isEmpty()) {
        // An empty name has to be refused here, since an empty file in DesktopStart means that
        // none was given.
        if (files.first().isEmpty())
            return usageError(QStringLiteral("пустое имя файла"));
        // Made absolute now, because EnterWorkingFolder later changes the directory a relative
        // name would refer to.
        start.file = QFileInfo(files.first()).absoluteFilePath();
    }
    start.fromMenu = parser.isSet(QStringLiteral("menu"));
    return start;
}

QString DesktopHelpText() {
    return QStringLiteral(
        "deklaris: заполнение и печать справки о доходах, об имуществе и обязательствах\n"
        "имущественного характера\n"
        "\n"
        "Использование: deklaris [--menu] [ФАЙЛ.dkl]\n"
        "  или: deklaris --help | --version\n"
        "\n"
        "С файлом сохранения программа работает в его папке и загружает его вместо вопроса о\n"
        "ранее сохранённой справке. Без файла программа работает в текущей папке: там лежат её\n"
        "файлы сохранения, settings.ini и справочники.\n"
        "\n"
        "Параметры:\n"
        "  --menu         запуск из меню: без файла программа работает в папке \"Декларис\" в\n"
        "                 папке документов пользователя и создаёт её при первом запуске\n"
        "  -h, --help     эта справка\n"
        "  -v, --version  версия программы\n");
}

QString DesktopVersionText() {
    return QStringLiteral("deklaris %1 (%2)\n")
        .arg(QString::fromUtf8(DEKLARIS_VERSION_TEXT), QString::fromUtf8(DEKLARIS_BUILD_VERSION));
}

QString MenuWorkingFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return {};
    return QDir(documents).filePath(QStringLiteral("Декларис"));
}

bool EnterWorkingFolder(const DesktopStart& start, QString* error) {
    // Callers may pass no error pointer; the text is then dropped and only false is returned.
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QString folder;
    if (!start.file.isEmpty()) {
        folder = QFileInfo(start.file).absolutePath();
    } else if (start.fromMenu) {
        folder = MenuWorkingFolder();
        if (folder.isEmpty())
            return fail(QStringLiteral("Папка документов пользователя не определена; программа работает в "
                                       "папке \"%1\".")
                            .arg(QDir::toNativeSeparators(QDir::currentPath())));
        // Since mkpath returns only a bool, the reason is taken from errno. Clearing it first
        // keeps an older error out of the message; if it stays 0, no reason is added.
        errno = 0;
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            // Saved at once, before the calls that build the message can change errno.
            const int code = errno;
            return fail(
                QStringLiteral("Не удалось создать папку \"%1\"%2; программа работает в папке \"%3\".")
                    .arg(QDir::toNativeSeparators(folder),
                         code != 0 ? QStringLiteral(": ") + SystemErrorText(code) : QString(),
                         QDir::toNativeSeparators(QDir::currentPath())));
        }
    } else {
        return true;
    }
    // After a failure the current path is still the old one, so the message names the folder the
    // program really works in.
    if (!QDir::setCurrent(folder))
        return fail(
            QStringLiteral("Не удалось перейти в папку \"%1\"; программа работает в папке \"%2\".")
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(QDir::currentPath())));
    return true;
}
