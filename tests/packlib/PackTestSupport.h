/*
 * Runs external programs to completion and supplies the fixture paths, file access and code page
 * 1251 text that the tests feed them. openssl() is run() with the program name filled in. Failures
 * come back as plain values, -1, false or an empty array, so the caller has to check them.
 */
#pragma once
// Helpers of the packing tests: fixtures, code page 1251 literals, external programs.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <string>

namespace packtest {

inline QString fixture(const QString& name) {
    return QStringLiteral(DEKLARIS_TEST_DATA "/") + name;
}

inline std::string cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder(text);
    return bytes.toStdString();
}

// A section text of the usual size: person block and the income section.
inline std::string sectionText() {
    return cp1251(QStringLiteral(
        "{PERSON}{[Иванов][Иван][Иванович][01.02.1970][ООО \"Ромашка\", главный бухгалтер]"
        "[Москва, ул. Лесная, д. 1, кв. 2][федерального государственного служащего]"
        "[Управление кадров Министерства финансов Российской Федерации][5][][][][][][]"
        "[31.12.2026][2,6.1.7601][v2.0.50727,v3.0,v3.5,v4]}"
        "{1}{[1250000,00][][35000,50][][][][Аренда квартиры][120000][Продажа автомобиля][350000]}"));
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty result stands for an empty file as well as for one that could not be opened.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The exit code stays -1 if the program does not start within 10 s, does not finish within 30 s or
// crashes.
inline Run run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, args);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    // Gives the program end of input; one that reads stdin to its end would otherwise wait until
    // the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed process to be gone before QProcess is destroyed.
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline Run openssl(const QStringList& args, const QByteArray& input = {}) {
    return run(QStringLiteral("openssl"), args, input);
}

// Turns a big-endian number into a little-endian one and back; works on its own copy.
inline QByteArray reversed(QByteArray bytes) {
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

} // namespace packtest
