// The desktop program's session without a window: its start-up in a directory of its own
// (settings.ini, the office key, the fill date, the dictionaries), the offer to load a saved
// declaration, the automatic save and its switch.

#include "model/Cp1251.h"
#include "model/DeclarationJson.h"
#include "storage/DeclarationSession.h"
#include "storage/FolderLock.h"
#include "storage/SaveFile.h"
#include "tests/model/RecordingDialogs.h"
#include "tests/storage/TestDirectory.h"

#include <QTest>

using cp1251::lit;

namespace {

// A fixed date handed to StartUp, so the expected fill date "15.03.2026" holds on whatever day the
// tests run.
const QDate kToday(2026, 3, 15);

// The sample declaration's save file under `name` in the current directory.
bool saveSample(const TestDirectory& dir, const QString& name) {
    // The path is built by joining adjacent literals, so the build has to define
    // DEKLARIS_TEST_DATA as a string literal.
    QFile json(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
    Declaration d;
    // The && chain stops at the first failure: an unreadable or unparsable sample writes no save
    // file and gives false, which the callers check with QVERIFY.
    return json.open(QIODevice::ReadOnly) && DeclarationFromJson(json.readAll(), d, nullptr) &&
           dir.write(name, SaveFileBytes(d));
}

// The session as the program starts it, its messages recorded.
struct StartedSession {
    // Declared before the session, so it is destroyed after it and the pointer given to setDialogs
    // outlives its user.
    RecordingDialogs dialogs;
    DeclarationSession session;
    // `answer` is the reply given to questions. StartUp's result is dropped here, so a test that
    // needs it builds the session by hand.
    explicit StartedSession(bool answer = true) : dialogs(answer) {
        // Set before StartUp, so that a message shown during start-up is recorded too.
        session.setDialogs(&dialogs);
        session.StartUp(kToday);
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with
// `_data` exists. StartUp takes no path, so the TestDirectory has to be constructed before the
// session.
class TestDeclarationSession : public QObject {
    Q_OBJECT

private slots:
    void startUpInAnEmptyDirectory() {
        TestDirectory dir;
        StartedSession s;
        QVERIFY(s.dialogs.shown.empty());
        QVERIFY(!s.session.autoSaveDisabled());
        QVERIFY(!s.session.autoSaveLocked());
        QVERIFY(!s.session.officeKeyFound());
        QCOMPARE(s.session.declaration().person.fillDate, std::string("15.03.2026"));
        // The dictionaries are written out and read.
        QVERIFY(dir.entries().contains(QStringLiteral("bik.csv")));
        QVERIFY(dir.entries().contains(QStringLiteral("okv.csv")));
        QVERIFY(!s.session.dictionaries().banks().empty());
        QVERIFY(!s.session.dictionaries().currencies().empty());
        // Start-up does not create the settings file with defaults; automaticSave shows it
        // appearing once the switch is set.
        QVERIFY(!dir.entries().contains(QStringLiteral("settings.ini")));
        // No saved declaration: no question.
        int chosen = 0;
        // The callback counts its calls: with nothing to load, the offer must return false without
        // reaching the file choice.
        QVERIFY(!s.session.OfferSavedDeclaration([&chosen] {
            ++chosen;
            return QString();
        }));
        QCOMPARE(chosen, 0);
        QVERIFY(s.dialogs.shown.empty());
    }

    // The stored value reads the opposite way to its key: autosave=true means that automatic
    // saving is disabled. The last two rows show that "yes" does not count as true and that the
    // key is ignored outside [settings].
    void settingsSetTheSwitch_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("true") << QByteArray("[settings]\r\nautosave=true\r\n") << true;
        QTest::newRow("false") << QByteArray("[settings]\r\nautosave=false\r\n") << false;
        QTest::newRow("other value") << QByteArray("[settings]\r\nautosave=yes\r\n") << false;
        QTest::newRow("other section") << QByteArray("[other]\r\nautosave=true\r\n") << false;
    }
    void settingsSetTheSwitch() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, disabled);
        TestDirectory dir;
        QVERIFY(dir.write(QStringLiteral("settings.ini"), ini));
        StartedSession s;
        QCOMPARE(s.session.autoSaveDisabled(), disabled);
        // The switch also has to reach the declaration's own flag, not just the session's.
        QCOMPARE(s.session.declaration().disableAutoSave, disabled);
        QVERIFY(s.dialogs.shown.empty());
        QCOMPARE(dir.read(QStringLiteral("settings.ini")), ini); // read, not written
    }

    // Whether the key was there counts at start-up; the key itself is read when it is wanted.
    void officeKey() {
        TestDirectory dir;
        {
            // The inner scope ends the first session and so gives up its folder lock. Were it
            // still alive, the second StartUp would find the folder held and ask, and the check
            // for no messages at the end would fail.
            StartedSession s;
            // Copied after start-up: officeKeyFound stays false for this session, yet OfficeKey
            // already reads the file.
            QVERIFY(QFile::copy(QStringLiteral(DEKLARIS_TEST_DATA "/private.key"), dir.path("private.key")));
            QVERIFY(!s.session.officeKeyFound());
            QVERIFY(s.session.OfficeKey(nullptr));
        }
        StartedSession s;
        QVERIFY(s.session.officeKeyFound());
        QString error;
        QVERIFY2(s.session.OfficeKey(&error), qPrintable(error));
        // The reverse case: with the file gone the flag keeps its start-up value, while OfficeKey
        // fails and names the file in its error.
        QVERIFY(QFile::remove(dir.path("private.key")));
        QVERIFY(s.session.officeKeyFound());
        QVERIFY(!s.session.OfficeKey(&error));
        QVERIFY2(error.contains(QStringLiteral("private.key")), qPrintable(error));
        QVERIFY(s.dialogs.shown.empty());
    }

    void savedDeclarationOffered_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("loaded");
        // The choice is a loadable file although the answer is no, so only the answer can explain
        // that nothing is loaded.
        QTest::newRow("no") << false << "sample.dkl" << false;
        QTest::newRow("yes, cancelled") << true << "" << false;
        QTest::newRow("yes, chosen") << true << "sample.dkl" << true;
    }
    void savedDeclarationOffered() {
        QFETCH(bool, answer);
        QFETCH(QString, choice);
        QFETCH(bool, loaded);
        TestDirectory dir;
        QVERIFY(saveSample(dir, QStringLiteral("sample.dkl")));
        StartedSession s(answer);
        int asked = 0;
        const bool result = s.session.OfferSavedDeclaration([&] {
            ++asked;
            // An empty path stands for a cancelled file choice; the offer then returns false and
            // the declaration stays blank.
            return choice.isEmpty() ? QString() : dir.path(choice);
        });
        QCOMPARE(result, loaded);
        QCOMPARE(asked, answer ? 1 : 0);
        QCOMPARE(s.dialogs.shown.size(), size_t(1));
        QVERIFY(s.dialogs.shown[0].isQuestion);
        QCOMPARE(s.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(s.dialogs.shown[0].text,
                 QStringLiteral("Загрузить информацию из ранее сохраненной справки в программу?"));
        QCOMPARE(s.session.declaration().person.surname, loaded ? lit("Петров") : std::string());
    }

    // Without dialogs to ask, the offer is declined.
    void nobodyToAsk() {
        TestDirectory dir;
        QVERIFY(saveSample(dir, QStringLiteral("sample.dkl")));
        // No setDialogs call here. The callback would return a valid save file, so the refusal
        // comes from the missing dialogs alone.
        DeclarationSession session;
        session.StartUp(kToday);
        QVERIFY(!session.OfferSavedDeclaration([] { return QStringLiteral("sample.dkl"); }));
        QVERIFY(session.declaration().person.surname.empty());
    }

    void automaticSave() {
        TestDirectory dir;
        StartedSession s;
        // A reference to the session's own declaration: the edits below are what AutoSave writes,
        // and SaveFileBytes(d) gives the expected bytes.
        Declaration& d = s.session.declaration();
        d.person.surname = lit("Петров");
        d.person.firstName = lit("Иван");
        d.person.patronymic = lit("Сергеевич");
        s.session.AutoSave();
        // AutoSave takes the date from the clock, not from the day passed to StartUp. On 15 March
        // 2026 the name would be 2026_03_15_Петров_Иван_Сергеевич.dkl.
        const QString name = QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                             QStringLiteral("_Петров_Иван_Сергеевич.dkl");
        QCOMPARE(dir.read(name), SaveFileBytes(d));
        s.session.SaveToDefaultFile();
        QCOMPARE(dir.read(QStringLiteral("deklaris.dkl")), SaveFileBytes(d));

        // Switched off: nothing is saved, and settings.ini keeps the switch.
        QVERIFY(QFile::remove(dir.path(name)) && QFile::remove(dir.path(QStringLiteral("deklaris.dkl"))));
        s.session.SetAutoSaveDisabled(true);
        s.session.AutoSave();
        s.session.SaveToDefaultFile();
        QCOMPARE(dir.entries().filter(QStringLiteral(".dkl")), QStringList());
        // The inverted key again: disabling writes autosave=true, enabling writes autosave=false,
        // each time at once.
        QVERIFY(dir.read(QStringLiteral("settings.ini")).contains("autosave=true"));
        s.session.SetAutoSaveDisabled(false);
        QVERIFY(dir.read(QStringLiteral("settings.ini")).contains("autosave=false"));
        QVERIFY(s.dialogs.shown.empty());
    }

    // Read-only media: the switch off for good, and nothing written at all.
    void lockedOff() {
        TestDirectory dir;
        StartedSession s;
        s.session.LockAutoSaveOff();
        QVERIFY(s.session.autoSaveLocked());
        QVERIFY(s.session.autoSaveDisabled());
        // Gives the declaration a name, so that an empty form is not the reason nothing is saved.
        s.session.declaration().person.surname = lit("Петров");
        s.session.AutoSave();
        s.session.SaveToDefaultFile();
        s.session.SetAutoSaveDisabled(true);
        // The folder's lock is there while the session lives.
        QCOMPARE(dir.entries(), (QStringList{QStringLiteral(".deklaris.lock"), QStringLiteral("bik.csv"),
                                             QStringLiteral("okv.csv")}));
    }

    void folderHeldByAnother_data() {
        // One value plays two parts: the answer to the question and the result expected from
        // StartUp.
        QTest::addColumn<bool>("lookOnly");
        QTest::newRow("looking only") << true;
        QTest::newRow("quitting") << false;
    }
    // A folder that another program holds: the question, then either nothing more (quitting)
    // or a session that writes nothing into the folder.
    void folderHeldByAnother() {
        QFETCH(bool, lookOnly);
        TestDirectory dir;
        // Plays the other program. It holds the lock until the test ends, so the session's own
        // attempt during StartUp fails.
        FolderLock first;
        QCOMPARE(first.tryLock(), FolderLock::Outcome::Locked);
        RecordingDialogs dialogs(lookOnly);
        DeclarationSession session;
        session.setDialogs(&dialogs);
        QCOMPARE(session.StartUp(kToday), lookOnly);
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QVERIFY(dialogs.shown[0].isQuestion);
        QVERIFY2(
            dialogs.shown[0].text.contains(QStringLiteral("уже используется другой программой Декларис")),
            qPrintable(dialogs.shown[0].text));
        if (lookOnly) {
            QCOMPARE(session.folderAccess(), FolderAccess::ReadOnly);
            QVERIFY(session.autoSaveLocked());
            // The dictionaries are filled although no csv file is in the folder, so a read-only
            // session does not depend on writing them out first.
            QVERIFY(!session.dictionaries().banks().empty());
            QVERIFY(!session.dictionaries().currencies().empty());
            session.declaration().person.surname = lit("Петров");
            session.AutoSave();
            session.SaveToDefaultFile();
            // Asking for automatic saving again must not get round the lock: no settings.ini
            // appears, and the message count stays at the one question.
            session.SetAutoSaveDisabled(false);
            QCOMPARE(dialogs.shown.size(), size_t(1));
        }
        // Checked for both answers: the sole entry is the lock file of `first`, without the csv
        // files that a normal start-up leaves.
        QCOMPARE(dir.entries(), QStringList{QStringLiteral(".deklaris.lock")});
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDeclarationSession)
#include "TestDeclarationSession.moc"
