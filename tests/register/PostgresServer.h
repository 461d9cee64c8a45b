#pragma once
// A PostgreSQL server of the tests' own: Debian's postgresql binaries start a cluster in a
// temporary directory, listening on a socket in it only (no TCP port), with a password
// (SCRAM) that clients take from a password file, as an office's clerks would. The server
// refuses to run as root, so under root (CI) it runs as "nobody". Where no server can start,
// reason() says why and the tests that need it skip.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <unistd.h>

class PostgresServer {
public:
    PostgresServer() { start(); }
    ~PostgresServer() {
        if (m_running)
            run(pgCtl(), {QStringLiteral("stop"), QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
                          QStringLiteral("immediate"), QStringLiteral("-w")});
    }

    bool running() const { return m_running; }
    QString reason() const { return m_reason; }
    QString socketDir() const { return m_dir.filePath(QStringLiteral("socket")); }
    QString passFile() const { return m_dir.filePath(QStringLiteral("pgpass")); }
    static QString user() { return QStringLiteral("deklaris"); }

    // A new empty database and the connection string that names it (no password in it).
    QString createDatabase(const QString& name) {
        if (!m_running)
            return {};
        QProcess p;
        setUpClient(p);
        p.start(m_bin + QStringLiteral("/psql"),
                {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), socketDir(), QStringLiteral("-U"),
                 user(), QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                 QStringLiteral("CREATE DATABASE %1").arg(name)});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            qWarning("createdb: %s", p.readAllStandardError().constData());
            return {};
        }
        return connection(name);
    }
    QString connection(const QString& database) const {
        return QStringLiteral("postgresql://%1@/%2?host=%3").arg(user(), database, socketDir());
    }
    // The environment a client needs: the password file, and no password of the caller's.
    void setUpClient(QProcess& p) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSFILE"), passFile());
        env.remove(QStringLiteral("PGPASSWORD"));
        p.setProcessEnvironment(env);
    }
    // The same for this process.
    void setUpThisProcess() const {
        qputenv("PGPASSFILE", QFile::encodeName(passFile()));
        qunsetenv("PGPASSWORD");
    }

private:
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    QString pgCtl() const { return m_bin + QStringLiteral("/pg_ctl"); }

    bool run(const QString& program, const QStringList& args, QString* out = nullptr) {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        if (getuid() == 0) {
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                           QStringLiteral("--"), program} +
                                                   args);
        } else {
            p.start(program, args);
        }
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_reason = QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError() +
                                                                                   p.readAllStandardOutput()));
            return false;
        }
        if (out)
            *out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return true;
    }

    void start() {
        // Debian keeps the server's programs out of PATH, one folder per major version.
        const QStringList versions =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& v : versions) {
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v)))
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        }
        if (m_bin.isEmpty()) {
            m_reason = QStringLiteral("no PostgreSQL server installed (Debian's postgresql)");
            return;
        }
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary directory");
            return;
        }
        const QByteArray password = "register-test-" + QByteArray::number(static_cast<qlonglong>(getpid()));
        QFile pw(m_dir.filePath(QStringLiteral("password")));
        QFile pass(passFile());
        if (!pw.open(QIODevice::WriteOnly) || pw.write(password + "\n") < 0 || !pass.open(QIODevice::WriteOnly) ||
            pass.write("*:*:*:" + user().toUtf8() + ":" + password + "\n") < 0) {
            m_reason = QStringLiteral("cannot write the password files");
            return;
        }
        pw.close();
        pass.close();
        pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QDir(m_dir.path()).mkdir(QStringLiteral("socket"));
        if (getuid() == 0) {
            // The server's user must reach its folders; the password file stays the client's.
            QFile(m_dir.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ExeGroup | QFile::ExeOther);
            for (const QString& path : {pw.fileName(), socketDir(), m_dir.path()}) {
                if (path == m_dir.path())
                    continue;
                QProcess chown;
                chown.start(QStringLiteral("chown"), {QStringLiteral("nobody"), path});
                chown.waitForFinished();
            }
            QProcess mk;
            mk.start(QStringLiteral("install"),
                     {QStringLiteral("-d"), QStringLiteral("-o"), QStringLiteral("nobody"), QStringLiteral("-m"),
                      QStringLiteral("700"), dataDir()});
            mk.waitForFinished();
        }
        if (!run(m_bin + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), user(), QStringLiteral("--auth=scram-sha-256"),
                  QStringLiteral("--pwfile=") + pw.fileName(), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}))
            return;
        if (!run(pgCtl(), {QStringLiteral("start"), QStringLiteral("-D"), dataDir(), QStringLiteral("-w"),
                           QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-l"),
                           m_dir.filePath(QStringLiteral("socket/server.log")), QStringLiteral("-o"),
                           QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off -c max_connections=40")
                               .arg(socketDir())}))
            return;
        m_running = true;
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_reason;
    bool m_running = false;
};

// The data column of a test run against both registers: an SQLite file and the server above.
inline void RegisterBackends() {
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

// In a test slot of a class with newRegister() (a new register of the row's backend, empty when
// the server could not start) and m_postgres: the register, or the row skipped with the reason.
#define NEW_REGISTER(where)                                                                        \
    const QString where = newRegister();                                                          \
    if (where.isEmpty())                                                                           \
        QSKIP(qPrintable(QStringLiteral("PostgreSQL could not start: ") + m_postgres->reason()));
