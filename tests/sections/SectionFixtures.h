/*
 * Builds declarations for the section page tests and converts between the byte strings of the
 * model and the QString values the tests compare. Texts with Cyrillic letters go in through cp and
 * come back through text or texts, while plain ASCII dates and amounts are assigned directly.
 * filledDeclaration sets the person, incomes, property stores and tables; longTextsDeclaration
 * starts from its result and overrides the parts that affect line width. Neither chooses a form
 * variant: setVariant does that on a declaration the caller already has.
 */
#pragma once
// Small declarations for the section page tests.

#include "model/Cp1251.h"
#include "model/Declaration.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace fixtures {

inline std::string cp(const QString& text) {
    return cp1251::fromUtf16(text);
}

inline QString text(const std::string& bytes) {
    return cp1251::decode(bytes);
}

// Keeps the number and order of the cells, empty ones included, so comparing the result with an
// expected list checks the column count as well as the texts.
inline QStringList texts(const std::vector<std::string>& cells) {
    QStringList out;
    for (const auto& c : cells)
        out << text(c);
    return out;
}

// Selects the title page choices that give form variant v (0: no post type).
inline void setVariant(Declaration& d, int v) {
    // Reset first, because the loops assign a post type just on a match: a number found in no
    // variant list leaves None here, with holder and aboutRelative as they were.
    d.person.postType = PostType::None;
    for (int t = 0; t < kPostTypeCount; ++t) {
        const auto variants = VariantsOf(static_cast<PostType>(t));
        // The position among the four variants encodes two choices: the upper half means holder,
        // an odd position means aboutRelative. Position 3 sets both, position 1 sets aboutRelative
        // alone. The search goes on after a match, so a number listed more than once takes its
        // last place.
        for (int i = 0; i < 4; ++i) {
            if (variants[static_cast<size_t>(i)] == v) {
                d.person.postType = static_cast<PostType>(t);
                d.person.holder = i >= 2;
                d.person.aboutRelative = i % 2 == 1;
            }
        }
    }
}

// A table's rows from UTF-8 texts, columns 1 to 5.
inline void setTable(Declaration& d, TableSection s, const QList<QStringList>& rows) {
    std::vector<std::array<std::string, 5>> given;
    for (const QStringList& r : rows) {
        std::array<std::string, 5> row;
        // A shorter row leaves its remaining columns empty, and texts past the fifth are ignored.
        for (int c = 0; c < 5 && c < r.size(); ++c)
            row[static_cast<size_t>(c)] = cp(r[c]);
        given.push_back(row);
    }
    d.table(s).setRows(given);
}

// A declaration that fills every section, for the page tests.
inline Declaration filledDeclaration() {
    Declaration d;
    PersonData& p = d.person;
    p.surname = cp(QStringLiteral("Иванов"));
    p.firstName = cp(QStringLiteral("Иван"));
    p.patronymic = cp(QStringLiteral("Иванович"));
    p.birthDate = "01.02.1970";
    p.workPlace = cp(QStringLiteral("Министерство финансов Российской Федерации, советник"));
    p.address = cp(QStringLiteral("ул. Тверская, д. 1, кв. 2"));
    p.addressee = cp(QStringLiteral("Отдел кадров Министерства финансов"));
    p.fillDate = "05.03.2010";
    d.income.amounts = {"1200000", "35000,5", "", "", "1520,75", ""};
    d.income.other = {{cp(QStringLiteral("Аренда")), "12000"},
                      {cp(QStringLiteral("Продажа автомобиля")), "350000"}};

    // One store per row of section 2.1, in the order of the rows. Kinds 0 and 2 get an entry, the
    // other four stay empty and print as absence. The fields are name, ownership, place and area.
    std::vector<std::vector<EntryStore::Entry>> estate(6);
    estate[0] = {{cp(QStringLiteral("Дачный участок")), cp(QStringLiteral("индивидуальная")),
                  cp(QStringLiteral("Московская область, Одинцовский район, деревня Лесная")), "600"}};
    estate[2] = {{cp(QStringLiteral("Квартира")), cp(QStringLiteral("общая долевая, 1/2")),
                  cp(QStringLiteral("г. Москва, ул. Тверская, д. 1, кв. 2")), "54,3"}};
    d.realEstate.setStores(estate);
    std::vector<std::vector<EntryStore::Entry>> cars(8);
    // Section 2.2 prints three fields of an entry, so the fourth stays empty.
    cars[0] = {{cp(QStringLiteral("Toyota Camry")), cp(QStringLiteral("индивидуальная")),
                cp(QStringLiteral("ГИБДД г. Москвы")), ""}};
    d.vehicles.setStores(cars);

    // The stored column order differs from the printed one: the account number is second here but
    // moves behind the kind and the date on the page.
    setTable(d, TableSection::S3,
             {{QStringLiteral("ОАО \"Сбербанк России\", г. Москва, ул. Вавилова, д. 19"),
               "40817810000000000001", "01.02.2005", QStringLiteral("текущий, рубли"), "150000,25"}});
    // Both ways to give a share: a plain percentage, and nominal value times count, where 10*3 of
    // a capital of 90 makes 33,3%.
    setTable(d, TableSection::S41,
             {{QStringLiteral("ООО \"Ромашка\""), QStringLiteral("г. Москва, ул. Ленина, д. 5"), "1000000",
               "25", QStringLiteral("учредительный договор")},
              {QStringLiteral("ОАО \"Лютик\""), QStringLiteral("г. Тула"), "90", "10*3",
               QStringLiteral("покупка")}});
    setTable(d, TableSection::S42,
             {{QStringLiteral("облигации"), QStringLiteral("Минфин России"), "1000", "10", "10000"}});
    setTable(
        d, TableSection::S51,
        {{QStringLiteral("квартира"), QStringLiteral("безвозмездное пользование, бессрочно"),
          QStringLiteral("фактическое предоставление"), QStringLiteral("г. Москва, ул. Арбат, д. 3"), "54"}});
    setTable(
        d, TableSection::S52,
        {{QStringLiteral("кредит"), QStringLiteral("ОАО \"Сбербанк России\""),
          QStringLiteral("кредитный договор № 1 от 01.02.2009"), "500000", QStringLiteral("12% годовых")}});
    return d;
}

// The filled declaration with the texts outside the tables made as wide as they get: long
// names in the page footer, the widest month of the fill date ("сентября") and a section 4
// total of fifteen digits, the most its fixed-point text holds, so that the pages' single
// lines are tried at their widest.
inline Declaration longTextsDeclaration() {
    Declaration d = filledDeclaration();
    PersonData& p = d.person;
    p.surname = cp(QStringLiteral("Константинопольский-Верхнезаводской"));
    p.firstName = cp(QStringLiteral("Александр"));
    p.patronymic = cp(QStringLiteral("Константинович"));
    p.relSurname = cp(QStringLiteral("Константинопольская-Верхнезаводская"));
    p.relFirstName = cp(QStringLiteral("Александра"));
    p.relPatronymic = cp(QStringLiteral("Константиновна"));
    p.relBirthDate = "28.09.2005";
    p.fillDate = "28.09.2010";
    d.income.amounts = {"999999999999,99", "888888888888,88", "777777777777,77",
                        "666666666666,66", "555555555555,55", "444444444444,44"};
    // Together with section 4.2 below this gives the fifteen digits: 100 percent of 999999999999,
    // plus 1000 times 888888888, plus the totals 999999999999,99 and 888000000000000 make
    // 890888888887998,99, which has fifteen digits before the comma.
    setTable(d, TableSection::S41,
             {{QStringLiteral("ООО \"Ромашка\""), QStringLiteral("г. Москва, ул. Ленина, д. 5"),
               "999999999999", "100", QStringLiteral("учредительный договор")},
              {QStringLiteral("ОАО \"Лютик\""), QStringLiteral("г. Тула"), "888888888888", "1000*888888888",
               QStringLiteral("покупка")}});
    setTable(d, TableSection::S42,
             {{QStringLiteral("облигации"), QStringLiteral("Минфин России"), "1000", "999999999",
               "999999999999,99"},
              {QStringLiteral("векселя"), QStringLiteral("ОАО \"Сбербанк России\""), "100000000", "8880000",
               "888000000000000"}});
    return d;
}

} // namespace fixtures
