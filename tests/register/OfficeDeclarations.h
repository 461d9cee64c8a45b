/*
 * Fills whole Declaration objects from an integer and keeps beside each one the values a test
 * compares against. OfficeDeclarations() walks the families in number order and moves out what
 * Family() returns; Family() first settles who belongs to the family, then fills one
 * OfficeDeclaration per member and records the expected and forbidden values as it goes. The draws
 * come from a generator seeded with the family number, so a family's data does not depend on the
 * other families or on how many are asked for. Text in a Declaration is cp1251 while the recorded
 * values are QStrings, so cp() and cp1251::decode() stand between the two.
 */
#pragma once
// Declarations as a personnel office receives them in April: each servant's own, and those of
// the spouse and the minor children, generated from a number. Every value that the table for
// the official site must never show (addresses, locations, accounts, birth dates, the family
// members' names and places of work) is one no other value holds, so that a test can look
// for it in the output.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/SectionText.h"

#include <QString>
#include <QStringList>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace office {

// Cyrillic text must pass through here before it goes into a declaration; the dates and amounts
// below can be plain literals because ASCII characters have the same bytes in cp1251.
inline std::string cp(const QString& text) {
    return cp1251::fromUtf16(text);
}

// A declaration together with what a test may expect of it. areasOwned and countriesOwned run in
// step, as do areasUsed and countriesUsed: index i means the same property in both lists of a
// pair.
struct OfficeDeclaration {
    Declaration declaration;
    int family = 0;          // the servant's number
    QString role;            // "servant", "spouse", "child"
    QStringList forbidden;   // values that must not be published
    QStringList areasOwned;  // 2.1 areas as typed, in kind order
    QStringList areasUsed;   // 5.1 areas
    QStringList countriesOwned, countriesUsed;

    // Section 1's incomes added up, as the office would add them.
    double income() const {
        double total = 0;
        // Takes the amount by value because it rewrites it: "123456,78" becomes "123456.78" in the
        // copy, and the declaration keeps its comma.
        auto add = [&total](std::string amount) {
            for (char& c : amount) {
                if (c == ',')
                    c = '.';
            }
            // std::stod throws on an empty string, so unfilled rows are passed over and count as
            // nothing. It also stops at the first character it cannot read, so amounts must be
            // typed without spaces between the thousands.
            if (!amount.empty())
                total += std::stod(amount);
        };
        for (const std::string& a : declaration.income.amounts)
            add(a);
        for (const OtherIncomeRow& r : declaration.income.other)
            add(r.amount);
        return total;
    }

    std::array<std::string, kSectionCount> texts() const {
        std::array<std::string, kSectionCount> out;
        // The index is the Section's own numeric value, so a section's text is found at
        // static_cast<size_t>(section).
        for (int s = 0; s < kSectionCount; ++s)
            out[static_cast<size_t>(s)] = BuildSectionText(declaration, static_cast<Section>(s));
        return out;
    }
};

// Family f's declarations: the servant's own, a spouse's for every second servant, and up to
// two children's.
inline std::vector<OfficeDeclaration> Family(int f) {
    static const QStringList surnames = {
        QStringLiteral("Андреев"),  QStringLiteral("Борисов"),  QStringLiteral("Васильев"),
        QStringLiteral("Григорьев"), QStringLiteral("Дмитриев"), QStringLiteral("Егоров"),
        QStringLiteral("Жуков"),    QStringLiteral("Зайцев"),   QStringLiteral("Ильин"),
        QStringLiteral("Козлов"),   QStringLiteral("Лебедев"),  QStringLiteral("Морозов"),
        QStringLiteral("Новиков"),  QStringLiteral("Орлов"),    QStringLiteral("Павлов"),
        QStringLiteral("Романов"),  QStringLiteral("Соколов"),  QStringLiteral("Титов"),
        QStringLiteral("Уваров"),   QStringLiteral("Фёдоров")};
    static const QStringList men = {QStringLiteral("Алексей"), QStringLiteral("Виктор"), QStringLiteral("Глеб"),
                                    QStringLiteral("Денис"), QStringLiteral("Кирилл"), QStringLiteral("Олег")};
    static const QStringList women = {QStringLiteral("Анна"), QStringLiteral("Вера"), QStringLiteral("Галина"),
                                      QStringLiteral("Дарья"), QStringLiteral("Елена"), QStringLiteral("Ксения")};
    static const QStringList fathers = {QStringLiteral("Аркадьевич"), QStringLiteral("Вадимович"),
                                        QStringLiteral("Игоревич"), QStringLiteral("Львович")};
    static const QStringList kids = {QStringLiteral("Тимофей"), QStringLiteral("Ярослава"),
                                     QStringLiteral("Святослав"), QStringLiteral("Мирослава")};
    // Runs parallel to countries below: the place at index c lies in countries[c]. The country is
    // later found again by this prefix, so no entry may be the beginning of another, and a new one
    // needs its country at the same index and a wider pick() where the location is drawn.
    static const QStringList foreign = {QStringLiteral("Франция, Ницца"), QStringLiteral("Болгария, г. Варна"),
                                        QStringLiteral("Черногория, Будва"),
                                        QStringLiteral("Республика Беларусь, г. Брест")};
    static const QStringList countries = {QStringLiteral("Франция"), QStringLiteral("Болгария"),
                                          QStringLiteral("Черногория"), QStringLiteral("Беларусь")};
    // One generator serves all members of the family in turn, so a pick() added, removed or moved
    // changes what is drawn after it in this family, but in no other. Standard libraries may
    // differ in how uniform_int_distribution maps the numbers, so compare with the recorded fields
    // rather than with amounts copied from a run.
    std::mt19937 rng(static_cast<unsigned>(f) * 7919u + 17u);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    // Every forbidden value carries the family's number and a letter of its own, so that no
    // two values and no published text share it.
    auto unique = [&](const QString& what, int n) { return QStringLiteral("%1 %2-%3").arg(what).arg(f + 100).arg(n); };

    // From family 20 on the list repeats and a number is added to keep surnames apart: family 45
    // gets surnames[5] with "2" after it.
    const QString surname = surnames[f % surnames.size()] + (f >= surnames.size() ? QString::number(f / 20) : QString());
    const QString name = men[f % men.size()];
    const QString patronymic = fathers[f % fathers.size()];
    // The day stays within 1 to 28, so it exists in every month. Family 2 gets 03.03.1962.
    const QString birth = QStringLiteral("%1.%2.19%3")
                              .arg(1 + f % 28, 2, 10, QLatin1Char('0'))
                              .arg(1 + f % 12, 2, 10, QLatin1Char('0'))
                              .arg(60 + f % 30);
    const QString work = QStringLiteral("Министерство N%1, ведущий специалист отдела %2").arg(f % 7 + 1).arg(f);

    // The number beside the role goes into the member's addresses, accounts and dates. It is fixed
    // by role, 0 for the servant, 1 for the spouse, 2 and 3 for the children, so a child is 2 even
    // where there is no spouse. Family 1 is a servant and one child; family 2 has all four
    // members.
    std::vector<std::pair<QString, int>> members = {{QStringLiteral("servant"), 0}};
    if (f % 2 == 0)
        members.push_back({QStringLiteral("spouse"), 1});
    for (int c = 0; c < f % 3; ++c)
        members.push_back({QStringLiteral("child"), 2 + c});

    std::vector<OfficeDeclaration> out;
    for (const auto& [role, m] : members) {
        OfficeDeclaration o;
        o.family = f;
        o.role = role;
        Declaration& d = o.declaration;
        PersonData& p = d.person;
        // The servant's name, birth date and post go into every member's declaration; a relative
        // is described by the rel fields further down.
        p.surname = cp(surname);
        p.firstName = cp(name);
        p.patronymic = cp(patronymic);
        p.birthDate = cp(birth);
        p.workPlace = cp(work);
        p.region = cp(QStringLiteral("Москва"));
        // Differs between members by m: in family 2 the servant's ends in "102-0" and the spouse's
        // in "102-1".
        p.address = cp(unique(QStringLiteral("ул. Заповедная, д."), m));
        p.addressee = cp(QStringLiteral("Отдел кадров Министерства"));
        p.fillDate = "15.04.2026";
        p.holder = true;
        p.postType = PostType::FederalCivilServant;
        o.forbidden << birth << cp1251::decode(p.address);
        if (role != QLatin1String("servant")) {
            p.aboutRelative = true;
            const bool girl = role == QLatin1String("spouse") ? true : (m % 2 == 1);
            p.relation = cp(role == QLatin1String("spouse")
                                ? QStringLiteral("супруги")
                                : (girl ? QStringLiteral("несовершеннолетней дочери")
                                        : QStringLiteral("несовершеннолетнего сына")));
            const QString relFirst = role == QLatin1String("spouse") ? women[(f + 1) % women.size()]
                                                                     : kids[(f + m) % kids.size()];
            const QString relSurname = surname + (girl ? QStringLiteral("а") : QString());
            const QString relPatronymic = role == QLatin1String("spouse") ? QStringLiteral("Сергеевна")
                                                                           : name + QStringLiteral("ович");
            p.relSurname = cp(relSurname);
            p.relFirstName = cp(relFirst);
            p.relPatronymic = cp(relPatronymic);
            // Month 1 + m gives the spouse February, which the limit of 28 days also suits. Child
            // 3 of family 2 gets 06.04.2013.
            const QString relBirth = QStringLiteral("%1.%2.%3")
                                         .arg(1 + (f + m) % 28, 2, 10, QLatin1Char('0'))
                                         .arg(1 + m, 2, 10, QLatin1Char('0'))
                                         .arg(role == QLatin1String("spouse") ? 1970 + f % 20 : 2010 + m);
            p.relBirthDate = cp(relBirth);
            p.relWorkPlace = cp(role == QLatin1String("spouse") ? unique(QStringLiteral("ООО Секретное место"), m)
                                                                : unique(QStringLiteral("учащийся школы"), m));
            // A son bears the servant's surname unchanged, so a surname alone would not single out
            // the relative. The names are therefore recorded in pairs.
            o.forbidden << relBirth << relFirst + QLatin1Char(' ') + relPatronymic
                        << relSurname + QLatin1Char(' ') + relFirst << cp1251::decode(p.relWorkPlace);
        }

        // How much the member owns: 1 to 3 for adults, 0 for a child. It sets the number of
        // properties and accounts and decides whether there is other income, a boat or a share in
        // a company.
        const int scale = role == QLatin1String("child") ? 0 : 1 + pick(0, 2);
        // The print job wants the first income filled: a child has none but a pension now and then.
        d.income.amounts[0] = role != QLatin1String("child")
                                  ? std::to_string(pick(100000, 3000000)) + "," + std::to_string(10 + pick(0, 89))
                                  : (m == 2 ? std::to_string(pick(1000, 9000)) : std::string("0"));
        if (scale > 1)
            d.income.other.push_back({cp(QStringLiteral("Аренда")), std::to_string(pick(1000, 90000))});

        // Real estate: a flat (in Russia or abroad), a garage for some.
        std::vector<std::vector<EntryStore::Entry>> estate(6), cars(8);
        for (int i = 0; i < scale; ++i) {
            const bool abroad = pick(0, 3) == 0;
            // 10 * m + i keeps locations apart across members as well, since i stays below 3: the
            // spouse's are numbered 10 to 12, the servant's 0 to 2.
            const QString location = abroad ? foreign[pick(0, 3)] + QLatin1String(", ") + unique(QStringLiteral("вилла"), 10 * m + i)
                                            : unique(QStringLiteral("г. Тверь, ул. Луговая, д."), 10 * m + i);
            const QString area = QStringLiteral("%1,%2").arg(pick(20, 180)).arg(pick(1, 9));
            // The first two properties share store 2 and the third goes into store 4, so a scale
            // of 3 gives entries in two different kinds.
            const int kind = i == 2 ? 4 : 2;
            estate[static_cast<size_t>(kind)].push_back(
                {cp(QStringLiteral("Квартира жилая")), cp(QStringLiteral("индивидуальная")), cp(location), cp(area)});
            o.forbidden << location;
        }
        // The published order is the kinds' order.
        for (const auto& kind : estate) {
            // Read back from the stores rather than noted while drawing, so the lists follow the
            // stores' order even if the kinds above are changed.
            for (const auto& e : kind) {
                o.areasOwned << cp1251::decode(e[3]);
                const QString loc = cp1251::decode(e[2]);
                QString country = QStringLiteral("Россия");
                for (int c = 0; c < foreign.size(); ++c) {
                    if (loc.startsWith(foreign[c]))
                        country = countries[c];
                }
                o.countriesOwned << country;
            }
        }
        // Testing scale first means that a child uses up no draw here.
        if (scale > 0 && pick(0, 1) == 0)
            cars[0].push_back({cp(QStringLiteral("Лада Веста")), cp(QStringLiteral("индивидуальная")),
                               cp(unique(QStringLiteral("МРЭО ГИБДД"), m))});
        if (scale > 2)
            cars[5].push_back({cp(QStringLiteral("Лодка Казанка")), cp(QStringLiteral("индивидуальная")),
                               cp(unique(QStringLiteral("ГИМС"), m))});
        d.realEstate.setStores(estate);
        d.vehicles.setStores(cars);

        // Accounts, shares, securities, real estate in use, obligations.
        std::vector<std::array<std::string, 5>> accounts, used;
        // A child, with scale 0, still gets one account, so every declaration has a row in section
        // 3 and a forbidden account number.
        for (int i = 0; i < std::max(scale, 1); ++i) {
            // Eight fixed digits, four for the family and eight for member and row make twenty, as
            // long as f is below 9000. Family 2, member 3, row 0 gives 40817810100210000300.
            const QString account = QStringLiteral("40817810%1%2").arg(f + 1000, 4, 10, QLatin1Char('0')).arg(
                10000000 + 100 * m + i);
            const QString bank = unique(QStringLiteral("ПАО Банк, Москва, ул. Банковская, д."), 10 * m + i);
            accounts.push_back({cp(bank), cp(account), "01.02.2015", cp(QStringLiteral("текущий, рубли")),
                                std::to_string(pick(1000, 99999))});
            o.forbidden << account << bank;
        }
        const QString usedLocation = unique(QStringLiteral("г. Москва, ул. Садовая, д."), m);
        const QString usedArea = QStringLiteral("%1,%2").arg(pick(30, 90)).arg(pick(1, 9));
        used.push_back({cp(QStringLiteral("квартира")), cp(QStringLiteral("безвозмездное пользование")),
                        cp(QStringLiteral("фактическое предоставление")), cp(usedLocation), cp(usedArea)});
        o.forbidden << usedLocation;
        o.areasUsed << usedArea;
        o.countriesUsed << QStringLiteral("Россия");
        d.table(TableSection::S3).setRows(accounts);
        d.table(TableSection::S51).setRows(used);
        if (scale > 1) {
            const QString orgAddress = unique(QStringLiteral("г. Тула, ул. Заводская, д."), m);
            d.table(TableSection::S41).setRows({{cp(QStringLiteral("ООО Рассвет")), cp(orgAddress), "10000", "5",
                                                 cp(QStringLiteral("учредительный договор"))}});
            o.forbidden << orgAddress;
        }
        // d and p refer into o, so neither may be used after this move.
        out.push_back(std::move(o));
    }
    return out;
}

// The first `count` declarations of families 0, 1, 2, ...
inline std::vector<OfficeDeclaration> OfficeDeclarations(int count) {
    std::vector<OfficeDeclaration> out;
    // Ends for any count, because each family has at least the servant; a count of zero or less
    // gives an empty list.
    for (int f = 0; static_cast<int>(out.size()) < count; ++f) {
        for (OfficeDeclaration& o : Family(f)) {
            // The last family may be cut short: families 0 and 1 give two declarations each, so a
            // count of 5 ends with the servant of family 2, without the spouse and children. A
            // smaller count thus gives the beginning of a larger one's list.
            if (static_cast<int>(out.size()) < count)
                out.push_back(std::move(o));
        }
    }
    return out;
}

} // namespace office
