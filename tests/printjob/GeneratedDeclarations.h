/*
 * Builds whole Declaration objects, either from a JSON file or from one seeded generator. In the
 * second case small lambdas draw numbers and phrases, text passes through cp into CP1251 bytes,
 * and the results fill the person, income, estate, vehicle and table sections in turn. All draws
 * share the generator's state, so adding, removing or reordering one shifts the values drawn after
 * it.
 */
#pragma once
// Declarations for the print job's tests: the sample as deklaris-cli reads it, and declarations
// filled at random from a seed, `scale` rows or entries in every table and list of every
// section, each cell a few words.

#include "model/Cp1251.h"
#include "model/Declaration.h"
#include "model/DeclarationJson.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <random>
#include <string>

namespace generated {

inline std::string cp(const QString& text) {
    return cp1251::fromUtf16(text);
}

inline Declaration sample() {
    QFile json(QStringLiteral(DEKLARIS_TEST_DATA "/sample.json"));
    if (!json.open(QIODevice::ReadOnly))
        qFatal("no sample");
    Declaration d;
    QString error;
    // qFatal ends the program, so a caller gets no half-filled declaration when the JSON is
    // rejected.
    if (!DeclarationFromJson(json.readAll(), d, &error))
        qFatal("%s", qPrintable(error));
    return d;
}

inline Declaration declaration(unsigned seed, int scale) {
    std::mt19937 rng(seed);
    const QStringList words = {
        QStringLiteral("квартира"),  QStringLiteral("Москва"),  QStringLiteral("улица"),
        QStringLiteral("Садовая"),   QStringLiteral("дом"),     QStringLiteral("договор"),
        QStringLiteral("банк"),      QStringLiteral("ОАО"),     QStringLiteral("\"Восход\""),
        QStringLiteral("участок"),   QStringLiteral("долевая"), QStringLiteral("Тверь"),
        QStringLiteral("облигации"), QStringLiteral("кредит"),  QStringLiteral("аренда"),
        QStringLiteral("№"),         QStringLiteral("область"), QStringLiteral("Ёлкино")};
    // Both ends are inclusive, which is why the index draws below stop at size - 1.
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    // Words of the list, and now and then one of random letters, which packs as badly as names do.
    const QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЭЮЯ");
    auto phrase = [&](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i) {
            // One word in three on average is 3 to 9 random letters; the rest come from the list.
            if (pick(0, 2) == 0) {
                QString word;
                for (int n = pick(3, 9); n > 0; --n)
                    word += letters[pick(0, static_cast<int>(letters.size()) - 1)];
                out << word;
            } else {
                out << words[pick(0, static_cast<int>(words.size()) - 1)];
            }
        }
        return cp(out.join(' '));
    };
    // The first digit is 1 to 9, so there is no leading zero: number(4) may give 7052. At least
    // one digit comes out even for a count below 1.
    auto number = [&](int digits) {
        std::string out = std::to_string(pick(1, 9));
        while (static_cast<int>(out.size()) < digits)
            out += static_cast<char>('0' + pick(0, 9));
        return out;
    };

    Declaration d;
    PersonData& p = d.person;
    p.surname = cp(QStringLiteral("Петров"));
    p.firstName = cp(QStringLiteral("Пётр"));
    p.patronymic = cp(QStringLiteral("Петрович"));
    p.birthDate = "03.04.1965";
    p.workPlace = phrase(6);
    p.address = phrase(5);
    p.addressee = phrase(4);
    p.fillDate = "15.04.2010";
    // Three to nine digits, a comma and two more, as in 427,35; the part after the comma runs from
    // 10 to 99.
    for (auto& amount : d.income.amounts)
        amount = number(pick(3, 9)) + "," + number(2);
    for (int i = 0; i < scale; ++i)
        d.income.other.push_back({phrase(pick(1, 4)), number(pick(3, 7))});

    // Here scale is the total spread at random over the stores, not the count in each: with scale
    // 3 at least three of the six estate stores stay empty.
    std::vector<std::vector<EntryStore::Entry>> estate(6), cars(8);
    for (int i = 0; i < scale; ++i) {
        estate[static_cast<std::size_t>(pick(0, 5))].push_back(
            {phrase(pick(1, 3)), phrase(2), phrase(pick(3, 8)), number(pick(2, 4))});
        cars[static_cast<std::size_t>(pick(0, 7))].push_back({phrase(2), phrase(1), phrase(pick(2, 4)), ""});
    }
    d.realEstate.setStores(estate);
    d.vehicles.setStores(cars);
    for (int t = 0; t < kTableCount; ++t) {
        std::vector<std::array<std::string, 5>> rows;
        for (int i = 0; i < scale; ++i)
            rows.push_back(
                {phrase(pick(2, 6)), phrase(pick(1, 4)), number(pick(2, 6)), number(2), phrase(pick(1, 5))});
        d.table(static_cast<TableSection>(t)).setRows(rows);
    }
    return d;
}

} // namespace generated
