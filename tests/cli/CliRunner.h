#pragma once
// Runs the built deklaris-cli in a directory of its own and collects what it printed.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTest>

struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts deklaris-cli in a process already set up, feeds it `input` and collects what it printed.
inline CliRun runCliIn(QProcess& p, const QStringList& args, const QByteArray& input) {
    p.start(QStringLiteral(DEKLARIS_CLI), args);
    if (!p.waitForStarted())
        return {};
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

inline CliRun runCli(const QStringList& args, const QString& workDir, const QByteArray& input = {}) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    return runCliIn(p, args, input);
}
