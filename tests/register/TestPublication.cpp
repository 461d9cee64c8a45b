// The table for the official site: which country a location names, and the table of fifty
// received declarations in all three formats read back by Python's own readers (html.parser,
// csv, openpyxl): every servant with the spouse and children under him, incomes and areas as
// declared, none of the values the publication order forbids.

#include "register/Publication.h"
#include "tests/register/OfficeDeclarations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

namespace {

double amountOf(const QJsonValue& v) {
    if (v.isDouble())
        return v.toDouble();
    QString s = v.toString();
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? d : -1;
}

QString textOf(const QJsonValue& v) {
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// A person as the table shows it.
struct Shown {
    QString label;
    double income = -1;
    std::vector<double> ownedAreas, usedAreas;
    QStringList ownedCountries, usedCountries;
    int vehicles = 0;
};

} // namespace

class TestPublication : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<office::OfficeDeclaration> m_declarations;
    Publication m_publication;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_declarations = office::OfficeDeclarations(50);
        QString error;
        auto location = ParseRegisterLocation(m_dir.filePath(QStringLiteral("r.sqlite")), &error);
        auto reg = DeclarationRegister::open(*location, &error);
        QVERIFY2(reg, qPrintable(error));
        // In the order a batch brings them: children and spouses before their servant now and then.
        for (int i = static_cast<int>(m_declarations.size()) - 1; i >= 0; --i)
            QVERIFY2(reg->receive(m_declarations[static_cast<size_t>(i)].texts(), {}, &error), qPrintable(error));
        const auto entries = reg->entries(true, &error);
        QVERIFY2(entries, qPrintable(error));
        m_publication = BuildPublication(*entries);
    }

    void countries_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("country");
        QTest::newRow("a Russian address") << "г. Тверь, ул. Луговая, д. 5" << "Россия";
        QTest::newRow("empty") << "" << "Россия";
        QTest::newRow("a country first") << "Франция, Ницца, бульвар Гамбетта 3" << "Франция";
        QTest::newRow("in brackets, lower case") << "Будва (черногория)" << "Черногория";
        QTest::newRow("another name") << "Республика Беларусь, г. Брест" << "Беларусь";
        QTest::newRow("old name, ё") << "Белоруссия, г. Гродно" << "Беларусь";
        QTest::newRow("abbreviation") << "США, штат Флорида" << "Соединенные Штаты Америки";
        QTest::newRow("longest name at the place") << "Южная Корея, Сеул" << "Республика Корея";
        QTest::newRow("first named wins") << "Испания, вблизи границы с Францией" << "Испания";
        QTest::newRow("a word, not a country") << "Москва, Грузинская ул., д. 1" << "Россия";
        QTest::newRow("a district, not a country") << "Москва, Китай-город, д. 2" << "Россия";
        QTest::newRow("a Russian region") << "Республика Северная Осетия - Алания" << "Россия";
        QTest::newRow("Russia named") << "Российская Федерация, Тула" << "Россия";
    }
    void countries() {
        QFETCH(QString, location);
        QFETCH(QString, country);
        QCOMPARE(CountryNames::builtIn().countryOf(location), country);
    }

    void formats_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("html") << "html";
        QTest::newRow("xlsx") << "xlsx";
        QTest::newRow("csv") << "csv";
    }
    void formats() {
        QFETCH(QString, suffix);
        const QString path = m_dir.filePath(QStringLiteral("site.") + suffix);
        QString error;
        QVERIFY2(WritePublication(m_publication, path, &error), qPrintable(error));

        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(DEKLARIS_SOURCE_DIR "/tests/register/read_publication.py"), path});
        QVERIFY(reader.waitForFinished(60000));
        QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
        const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
        const QString text = read.value(QLatin1String("text")).toString();
        QVERIFY(!text.isEmpty());

        // The lines below the headers, servant after servant.
        std::vector<std::vector<Shown>> servants;
        for (const QJsonValue& table : read.value(QLatin1String("tables")).toArray()) {
            for (const QJsonValue& rowValue : table.toArray()) {
                const QJsonArray row = rowValue.toArray();
                if (row.size() != 12)
                    continue;
                const QString number = textOf(row[0]);
                if (textOf(row[1]) == QStringLiteral("Фамилия, имя, отчество") ||
                    textOf(row[4]) == QStringLiteral("Вид объектов недвижимости"))
                    continue; // a header line
                if (!number.isEmpty() && number[0].isDigit() && servants.size() < size_t(number.toDouble()))
                    servants.emplace_back();
                if (servants.empty())
                    continue; // a header line
                // A person's first line: the label, and the income there only (the csv repeats
                // the label on every line).
                if (!textOf(row[1]).isEmpty() &&
                    (servants.back().empty() || textOf(row[1]) != servants.back().back().label ||
                     !textOf(row[3]).isEmpty())) {
                    Shown s;
                    s.label = textOf(row[1]);
                    s.income = amountOf(row[3]);
                    servants.back().push_back(s);
                }
                Shown& s = servants.back().back();
                if (!textOf(row[5]).isEmpty()) {
                    s.ownedAreas.push_back(amountOf(row[5]));
                    s.ownedCountries << textOf(row[6]);
                }
                if (!textOf(row[8]).isEmpty()) {
                    s.usedAreas.push_back(amountOf(row[8]));
                    s.usedCountries << textOf(row[9]);
                }
                if (!textOf(row[11]).isEmpty())
                    ++s.vehicles;
            }
        }

        // Every family under its servant, in the servant, spouse, children order.
        std::map<int, std::vector<const office::OfficeDeclaration*>> families;
        for (const auto& o : m_declarations)
            families[o.family].push_back(&o);
        QCOMPARE(servants.size(), families.size());
        std::set<int> seen;
        for (const auto& shown : servants) {
            QVERIFY(!shown.empty());
            int family = -1;
            for (const auto& [f, members] : families) {
                const PersonData& p = members.front()->declaration.person;
                if (shown.front().label == cp1251::decode(p.surname) + QLatin1Char(' ') +
                                               cp1251::decode(p.firstName) + QLatin1Char(' ') +
                                               cp1251::decode(p.patronymic))
                    family = f;
            }
            QVERIFY2(family >= 0, qPrintable(shown.front().label));
            QVERIFY(seen.insert(family).second);
            const auto& members = families.at(family);
            QCOMPARE(shown.size(), members.size());
            for (size_t i = 0; i < members.size(); ++i) {
                const office::OfficeDeclaration& o = *members[i];
                const Shown& s = shown[i];
                if (o.role == QLatin1String("spouse"))
                    QCOMPARE(s.label, QStringLiteral("Супруга (супруг)"));
                else if (o.role == QLatin1String("child"))
                    QCOMPARE(s.label, QStringLiteral("Несовершеннолетний ребенок"));
                QVERIFY2(qAbs(s.income - o.income()) < 0.005,
                         qPrintable(QStringLiteral("%1: %2 against %3").arg(s.label).arg(s.income).arg(o.income())));
                std::vector<double> owned, used;
                for (const QString& a : o.areasOwned)
                    owned.push_back(amountOf(a));
                for (const QString& a : o.areasUsed)
                    used.push_back(amountOf(a));
                QCOMPARE(s.ownedAreas, owned);
                QCOMPARE(s.usedAreas, used);
                QCOMPARE(s.ownedCountries, o.countriesOwned);
                QCOMPARE(s.usedCountries, o.countriesUsed);
            }
        }

        // Nothing the order forbids, in any cell nor anywhere in the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString raw = suffix == QLatin1String("xlsx") ? QString() : QString::fromUtf8(file.readAll());
        for (const auto& o : m_declarations) {
            for (const QString& value : o.forbidden) {
                QVERIFY2(!text.contains(value), qPrintable(value));
                QVERIFY2(!raw.contains(value), qPrintable(value));
            }
        }
    }

    // The servant of a relative's declaration whose own is not in the register still heads
    // the relatives' table, with nothing of his declared.
    void servantWithoutOwnDeclaration() {
        QString error;
        const auto location = ParseRegisterLocation(m_dir.filePath(QStringLiteral("spouse.sqlite")), &error);
        auto reg = DeclarationRegister::open(*location, &error);
        QVERIFY(reg);
        QVERIFY(reg->receive(m_declarations[1].texts(), {}, &error)); // family 0's spouse
        const Publication p = BuildPublication(*reg->entries(true, &error));
        QCOMPARE(p.servants.size(), size_t(1));
        QCOMPARE(p.servants[0].persons.size(), size_t(2));
        QVERIFY(!p.servants[0].persons[0].declared);
        QCOMPARE(p.servants[0].persons[0].label(), cp1251::decode(m_declarations[0].declaration.person.surname) +
                                                       QStringLiteral(" Алексей Аркадьевич"));
        QCOMPARE(p.servants[0].persons[1].label(), QStringLiteral("Супруга (супруг)"));
        QCOMPARE(p.period, QStringLiteral("за период с 1 января 2025 г. по 31 декабря 2025 г."));
        const QString html = QString::fromUtf8(PublicationHtml(p));
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(!html.contains(QStringLiteral("Сергеевна")));
    }
};

QTEST_MAIN(TestPublication)
#include "TestPublication.moc"
