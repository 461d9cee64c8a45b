// The command line of deklaris-cli: which command, and whether its options and arguments are
// the ones it takes. QCommandLineParser does the parsing; its messages are English, so the
// reasons it refuses a line are told here in the program's own words.

#include "app/cli/Cli.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

void printErr(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

int printOut(const QString& text) {
    return printResult(text.toUtf8());
}

// "-o" for a one-letter option, "--key" for the others: how the help writes them.
QString spelling(const char* name) {
    const QString n = QString::fromLatin1(name);
    return (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
}

QString spelling(const Option& option) {
    QString s = spelling(option.name);
    if (option.valueName)
        s += QLatin1Char(' ') + QString::fromUtf8(option.valueName);
    return s;
}

QStringList synopsisLines(const Command& command) {
    return QString::fromUtf8(command.synopsis).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "Использование: deklaris-cli FORM", further forms under it as "или:".
QString usageLines(const QStringList& forms) {
    QString text;
    for (qsizetype i = 0; i < forms.size(); ++i)
        text += (i == 0 ? QStringLiteral("Использование: deklaris-cli ")
                        : QStringLiteral("  или: deklaris-cli ")) +
                forms.at(i) + QLatin1Char('\n');
    return text;
}

QString generalHelp() {
    QString text = QStringLiteral(
        "deklaris-cli: справка о доходах, об имуществе и обязательствах имущественного характера\n\n");
    text += usageLines({QStringLiteral("КОМАНДА [ПАРАМЕТРЫ] АРГУМЕНТЫ..."), QStringLiteral("КОМАНДА --help"),
                        QStringLiteral("--help"), QStringLiteral("--version")});
    text += QStringLiteral("\nКоманды:\n");
    for (const auto& c : commands())
        for (const QString& form : synopsisLines(c))
            text += QStringLiteral("  %1\n").arg(form);
    text += QStringLiteral("\nКод завершения: 0 - успешно, 1 - входные данные отклонены (причина в stderr),\n"
                           "2 - ошибка в командной строке.\n");
    return text;
}

// A line the tool itself cannot take (an unknown command or option): the reason and where the
// help is. Without any command the whole help goes to stderr, as the user asked for nothing.
int generalUsageError(const QString& message) {
    printErr(QStringLiteral("deklaris-cli: ") + message);
    printErr(QStringLiteral("Команды и их параметры: deklaris-cli --help"));
    return Usage;
}

// The option as the user wrote it ("--frobnicate", "-x=1"), for a message naming it.
QString asWritten(const QStringList& args, const QString& name) {
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        QString bare = a;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare.section(QLatin1Char('='), 0, 0) == name)
            return a.section(QLatin1Char('='), 0, 0);
    }
    return spelling(name.toLatin1().constData());
}

const Option* findOption(const Command& command, const QString& written) {
    QString bare = written.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-')))
        bare.remove(0, 1);
    for (const Option& o : command.options)
        if (bare == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// Why QCommandLineParser refused the line, in Russian: an unknown option, an option whose
// value is missing (the last word of the line), or a value given to a switch.
QString parseFailure(const Command& command, const QCommandLineParser& parser, const QStringList& args) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList names;
        for (const QString& name : unknown)
            names << asWritten(args, name);
        names.removeDuplicates();
        return (names.size() == 1 ? QStringLiteral("неизвестный параметр ")
                                  : QStringLiteral("неизвестные параметры ")) +
               names.join(QStringLiteral(", "));
    }
    if (!args.isEmpty() && !args.last().contains(QLatin1Char('='))) {
        const Option* last = findOption(command, args.last());
        if (last && last->valueName && args.last().startsWith(QLatin1Char('-')))
            return QStringLiteral("у параметра %1 нет значения (%2)")
                .arg(args.last(), QString::fromUtf8(last->valueName));
    }
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        const Option* o =
            a.startsWith(QLatin1Char('-')) && a.contains(QLatin1Char('=')) ? findOption(command, a) : nullptr;
        if (o && !o->valueName)
            return QStringLiteral("параметр %1 не принимает значения").arg(a.section(QLatin1Char('='), 0, 0));
    }
    return QStringLiteral("командная строка не разобрана");
}

// Checks the words after the command's name against what the command takes; runs it.
int runCommand(const Command& command, const QStringList& args) {
    QCommandLineParser parser;
    // "-o" and "--key" alike, with "=VALUE" or the next word as the value; "-" is an argument
    // (stdin), and "--" ends the options, for a file whose name starts with "-".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const Option& o : command.options)
        parser.addOption(o.valueName ? QCommandLineOption(QString::fromLatin1(o.name), QString(),
                                                          QString::fromUtf8(o.valueName))
                                     : QCommandLineOption(QString::fromLatin1(o.name)));
    if (!parser.parse(QStringList{QStringLiteral("deklaris-cli")} + args))
        return usageError(command, parseFailure(command, parser, args));
    if (parser.isSet(help))
        return printOut(commandHelp(command));

    QHash<QString, QString> values;
    QSet<QString> switches;
    for (const Option& o : command.options) {
        const QString name = QString::fromLatin1(o.name);
        if (!parser.isSet(name)) {
            if (o.required)
                return usageError(command, QStringLiteral("нужен параметр %1").arg(spelling(o)));
            continue;
        }
        if (!o.valueName) {
            switches.insert(name);
            continue;
        }
        const QStringList given = parser.values(name);
        // Two output files or two keys on one line are a slip, not a choice to make for the user.
        if (given.size() > 1)
            return usageError(command,
                              QStringLiteral("параметр %1 указан больше одного раза").arg(spelling(o.name)));
        if (given.first().isEmpty())
            return usageError(command,
                              QStringLiteral("у параметра %1 пустое значение").arg(spelling(o.name)));
        values.insert(name, given.first());
    }

    const QStringList positional = parser.positionalArguments();
    const auto wanted = static_cast<qsizetype>(command.arguments.size());
    if (positional.size() < wanted) {
        const Argument& a = command.arguments[static_cast<size_t>(positional.size())];
        return usageError(
            command, QStringLiteral("%1 (%2)").arg(QString::fromUtf8(a.missing), QString::fromUtf8(a.name)));
    }
    if (positional.size() > wanted && !(command.lastArgumentRepeats && wanted > 0))
        return usageError(command, QStringLiteral("лишний аргумент \"%1\"").arg(positional.at(wanted)));
    return command.run(Invocation(command, positional, std::move(values), std::move(switches)));
}

// The command the words start with, the longest name first ("register list" before a "register").
const Command* findCommand(const QStringList& words, qsizetype& used) {
    const Command* found = nullptr;
    used = 0;
    for (const Command& c : commands()) {
        const QStringList name = QString::fromLatin1(c.name).split(QLatin1Char(' '));
        if (name.size() > used && words.size() >= name.size() && words.mid(0, name.size()) == name) {
            found = &c;
            used = name.size();
        }
    }
    return found;
}

int unknownCommand(const QStringList& words) {
    QStringList group;
    for (const Command& c : commands()) {
        const QStringList name = QString::fromLatin1(c.name).split(QLatin1Char(' '));
        if (name.size() > 1 && name.first() == words.first())
            group << name.mid(1).join(QLatin1Char(' '));
    }
    if (!group.isEmpty() && words.size() < 2)
        return generalUsageError(QStringLiteral("после %1 нужна одна из команд: %2")
                                     .arg(words.first(), group.join(QStringLiteral(", "))));
    const QString name = group.isEmpty() ? words.first() : words.mid(0, 2).join(QLatin1Char(' '));
    return generalUsageError(QStringLiteral("неизвестная команда \"%1\"").arg(name));
}

} // namespace

bool Invocation::isSet(const char* option) const {
    const QString name = QString::fromLatin1(option);
    return switches_.contains(name) || values_.contains(name);
}

QString Invocation::value(const char* option) const {
    return values_.value(QString::fromLatin1(option));
}

int Invocation::usageError(const QString& message) const {
    return cli::usageError(command_, message);
}

QString commandHelp(const Command& command) {
    QString text = usageLines(synopsisLines(command)) + QLatin1Char('\n') + QString::fromUtf8(command.help) +
                   QLatin1Char('\n');
    QList<std::pair<QString, QString>> rows;
    for (const Option& o : command.options)
        rows.append({spelling(o), QString::fromUtf8(o.help)});
    rows.append({QStringLiteral("-h, --help"), QStringLiteral("эта справка")});
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    text += QStringLiteral("\nПараметры:\n");
    for (const auto& [name, what] : rows)
        text += QStringLiteral("  %1  %2\n").arg(name.leftJustified(width), what);
    return text;
}

int usageError(const Command& command, const QString& message) {
    printErr(QStringLiteral("deklaris-cli %1: %2").arg(QString::fromLatin1(command.name), message));
    std::fputs(usageLines(synopsisLines(command)).toUtf8().constData(), stderr);
    return Usage;
}

int runCommandLine(const QStringList& args, const QString& versionText) {
    if (args.isEmpty()) {
        std::fputs(generalHelp().toUtf8().constData(), stderr);
        return Usage;
    }
    // The tool's own options come before the command; everything from the command on is the
    // command's.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(QStringList{QStringLiteral("deklaris-cli")} + args)) {
        QStringList names;
        for (const QString& name : parser.unknownOptionNames())
            names << asWritten(args, name);
        return generalUsageError(names.isEmpty() ? QStringLiteral("командная строка не разобрана")
                                                 : QStringLiteral("неизвестный параметр ") +
                                                       names.join(QStringLiteral(", ")));
    }
    QStringList words = parser.positionalArguments();
    if (parser.isSet(version)) {
        if (parser.isSet(help) || !words.isEmpty())
            return generalUsageError(QStringLiteral("--version не сочетается с другими аргументами"));
        return printOut(versionText);
    }
    bool wantsHelp = parser.isSet(help);
    if (!wantsHelp && !words.isEmpty() && words.first() == QLatin1String("help")) {
        wantsHelp = true;
        words.removeFirst();
    }
    if (words.isEmpty())
        return wantsHelp ? printOut(generalHelp()) : generalUsageError(QStringLiteral("не указана команда"));
    qsizetype used = 0;
    const Command* command = findCommand(words, used);
    if (!command)
        return unknownCommand(words);
    if (wantsHelp) {
        if (words.size() > used)
            return generalUsageError(QStringLiteral("лишний аргумент \"%1\"").arg(words.at(used)));
        return printOut(commandHelp(*command));
    }
    return runCommand(*command, words.mid(used));
}

} // namespace cli
