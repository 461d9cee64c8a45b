/*
 * Converts a declaration from JSON and back. Reading parses the bytes and then fills a copy of the
 * target section by section; the helpers pass along a path such as income.other[2].amount and
 * throw JsonError at the first unacceptable value. DeclarationFromJson turns that exception into
 * its error text and assigns the copy to the target only when everything was accepted. Strings
 * change from Unicode to code page 1251 in text() and back through cp1251::decode. Writing uses
 * the same keys and adds a "derived" object that reading does not look at.
 */
#include "model/DeclarationJson.h"

#include "model/Cp1251.h"
#include "model/Declaration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <stdexcept>

namespace {

// Indexed by the PostType value in both directions: readPerson casts a found index back to the
// enum, PostTypeJsonName casts the enum to an index. The order must therefore stay that of the
// enum.
const char* const kPostTypeNames[kPostTypeCount] = {
    "government",      "stateOffice", "federalCivilServant", "institutionHead", "stateCorporation",
    "governmentTasks", "judge",       "bankOfRussia"};
// The position of a key is the index of its table in Declaration::tables, for reading and for
// writing.
const char* const kTableKeys[kTableCount] = {"3", "4.1", "4.2", "5.1", "5.2"};

// A type of its own, so that the catch in DeclarationFromJson takes only refused input; other
// exceptions, such as a failed allocation, pass through to the caller.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a value right after the check without an else branch. The
// text travels as UTF-8 inside the exception and is decoded with fromStdString where it is caught.
[[noreturn]] void fail(const QString& path, const QString& what) {
    throw JsonError((path + QStringLiteral(": ") + what).toStdString());
}

// Returns false so that a caller can set the message and leave in one return statement; a null
// error pointer just drops the text.
bool refuse(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// What the JSON reader found wrong, in the user's words (QJsonParseError's own texts are
// English).
QString parseErrorText(QJsonParseError::ParseError error) {
    // There is no default label, so a compiler can warn about an enumerator that is not listed; a
    // value without a text of its own ends at the general message below the switch.
    switch (error) {
    case QJsonParseError::NoError:
        break;
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("объект не закрыт");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("после имени нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("список не закрыт");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("текст оборвался на числе");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("недопустимая escape-последовательность");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("текст не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("строка не закрыта");
    case QJsonParseError::MissingObject:
        return QStringLiteral("ожидается объект");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("документ слишком велик");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("лишний текст после конца документа");
    }
    return QStringLiteral("ошибка разбора");
}

// Supplies the "but here is" half of the type mismatch messages in text(), object() and list().
QString typeName(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("логическое значение");
    case QJsonValue::Double:
        return QStringLiteral("число");
    case QJsonValue::String:
        return QStringLiteral("строка");
    case QJsonValue::Array:
        return QStringLiteral("список");
    case QJsonValue::Object:
        return QStringLiteral("объект");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("ничего");
}

// Takes strings only: the number 5 is refused, not turned into "5". The result is in code page
// 1251, the form in which the model holds its texts.
std::string text(const QJsonValue& v, const QString& path) {
    if (!v.isString())
        fail(path, QStringLiteral("ожидается строка, а здесь %1").arg(typeName(v)));
    // Line breaks are values like any other: the save file writes them in hexadecimal.
    const QString s = v.toString();
    // The whole string is encoded in one go; the search for the culprit runs only after that has
    // failed.
    auto bytes = cp1251::encode(s);
    if (!bytes) {
        // Named by the whole character, also beyond the BMP (a surrogate pair).
        for (qsizetype i = 0; i < s.size(); ++i) {
            // The bounds test comes before s[i + 1] is read, so a high surrogate at the very end
            // counts as a single unit.
            const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
            const QString one = s.mid(i, pair ? 2 : 1);
            // A pair is joined into one code point: D83D DE00 is reported as U+1F600. The width of
            // 4 in the message is a minimum, so a shorter code is padded, as in U+00E9.
            const uint code = pair ? QChar::surrogateToUcs4(s[i], s[i + 1]) : s[i].unicode();
            if (pair)
                ++i;
            // Each character is tried alone, and the first one that cannot be encoded ends the
            // search, because fail() throws.
            if (!cp1251::encode(one))
                fail(path, QStringLiteral("символа \"%1\" (U+%2) нет в кодовой странице 1251")
                               .arg(one, QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper()));
        }
        // Reached when every character can be encoded alone although the whole string could not;
        // it keeps the dereference below from meeting an empty result.
        fail(path, QStringLiteral("текст не записывается в кодовой странице 1251"));
    }
    return *bytes;
}

// Reads key into target when present.
void optText(const QJsonObject& o, const char* key, const QString& path, std::string& target) {
    // A missing key yields Undefined and leaves target as it was. An explicit null is not
    // Undefined, so it goes on to text() and is refused there; an empty string is accepted and
    // clears the target.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isUndefined())
        target = text(v, path + QLatin1Char('.') + QLatin1String(key));
}

// The check matters because toObject() on another type would quietly give an empty object, and the
// wrong value would look like one with no keys.
QJsonObject object(const QJsonValue& v, const QString& path) {
    if (!v.isObject())
        fail(path, QStringLiteral("ожидается объект, а здесь %1").arg(typeName(v)));
    return v.toObject();
}

// A negative maxSize means no upper limit. Shorter lists pass, so callers must use the size of the
// returned array and not maxSize.
QJsonArray list(const QJsonValue& v, const QString& path, qsizetype maxSize = -1) {
    if (!v.isArray())
        fail(path, QStringLiteral("ожидается список, а здесь %1").arg(typeName(v)));
    const QJsonArray a = v.toArray();
    if (maxSize >= 0 && a.size() > maxSize)
        fail(path, QStringLiteral("ожидается элементов не больше %1, а их %2").arg(maxSize).arg(a.size()));
    return a;
}

// Reads a row of exactly N strings. Unlike list() with a maximum, it refuses a shorter row too,
// since a left-out value would leave it unclear which field the others belong to.
template <size_t N> std::array<std::string, N> fixedTexts(const QJsonValue& v, const QString& path) {
    const QJsonArray a = list(v, path);
    if (a.size() != static_cast<qsizetype>(N))
        fail(path, QStringLiteral("ожидается строк: %1, а элементов здесь %2").arg(N).arg(a.size()));
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = text(a.at(static_cast<qsizetype>(i)), QStringLiteral("%1[%2]").arg(path).arg(i));
    return out;
}

// Indexes in messages count from 0, as in JSON: at("income.other", 2) gives income.other[2].
QString at(const QString& path, qsizetype i) {
    return QStringLiteral("%1[%2]").arg(path).arg(i);
}

// Overwrites only the fields whose keys are present. It writes straight into p and may throw
// halfway, so it must be given a copy that can be discarded.
void readPerson(const QJsonObject& o, PersonData& p) {
    const QString path = QStringLiteral("person");
    optText(o, "surname", path, p.surname);
    optText(o, "firstName", path, p.firstName);
    optText(o, "patronymic", path, p.patronymic);
    optText(o, "birthDate", path, p.birthDate);
    optText(o, "workPlace", path, p.workPlace);
    optText(o, "region", path, p.region);
    optText(o, "address", path, p.address);
    optText(o, "addressee", path, p.addressee);
    optText(o, "relation", path, p.relation);
    optText(o, "fillDate", path, p.fillDate);
    if (o.contains(QLatin1String("subject"))) {
        const std::string s = text(o.value(QLatin1String("subject")), path + QStringLiteral(".subject"));
        // The match is exact, including case. Once it has passed, a single comparison settles the
        // flag, because only two values are left.
        if (s != "declarant" && s != "relative")
            fail(path + QStringLiteral(".subject"),
                 QStringLiteral("ожидается \"declarant\" или \"relative\""));
        p.aboutRelative = s == "relative";
    }
    if (o.contains(QLatin1String("position"))) {
        const std::string s = text(o.value(QLatin1String("position")), path + QStringLiteral(".position"));
        if (s != "candidate" && s != "holder")
            fail(path + QStringLiteral(".position"),
                 QStringLiteral("ожидается \"candidate\" или \"holder\""));
        p.holder = s == "holder";
    }
    if (o.contains(QLatin1String("postType"))) {
        const QJsonValue v = o.value(QLatin1String("postType"));
        const QString where = path + QStringLiteral(".postType");
        // Null is a real value here and means that no post type is chosen, which differs from
        // leaving the key out: that keeps the present one.
        if (v.isNull()) {
            p.postType = PostType::None;
        } else {
            const std::string s = text(v, where);
            int found = -1;
            for (int t = 0; t < kPostTypeCount; ++t) {
                if (s == kPostTypeNames[t])
                    found = t;
            }
            // The message lists the names straight from the table, so it stays in step when the
            // table changes.
            if (found < 0) {
                QStringList names;
                for (const char* n : kPostTypeNames)
                    names << QStringLiteral("\"%1\"").arg(QLatin1String(n));
                fail(where, QStringLiteral("ожидается одно из значений %1 или null")
                                .arg(names.join(QStringLiteral(", "))));
            }
            // The index equals the enum value: "judge" is found at 6 and becomes the PostType with
            // value 6.
            p.postType = static_cast<PostType>(found);
        }
    }
    // The relative's data are read whatever the subject is, so they survive a round trip even when
    // the declaration is about the declarant.
    if (o.contains(QLatin1String("relative"))) {
        const QString rpath = path + QStringLiteral(".relative");
        const QJsonObject r = object(o.value(QLatin1String("relative")), rpath);
        optText(r, "surname", rpath, p.relSurname);
        optText(r, "firstName", rpath, p.relFirstName);
        optText(r, "patronymic", rpath, p.relPatronymic);
        optText(r, "birthDate", rpath, p.relBirthDate);
        optText(r, "workPlace", rpath, p.relWorkPlace);
    }
}

void readIncome(const QJsonObject& o, IncomeData& income) {
    if (o.contains(QLatin1String("amounts"))) {
        const QString path = QStringLiteral("income.amounts");
        // The limit of 6 keeps the index below inside the amounts array. A shorter list fills only
        // the front: three texts set amounts[0] to amounts[2] and leave the other three alone.
        const QJsonArray a = list(o.value(QLatin1String("amounts")), path, 6);
        for (qsizetype i = 0; i < a.size(); ++i)
            income.amounts[static_cast<size_t>(i)] = text(a.at(i), at(path, i));
    }
    if (o.contains(QLatin1String("other"))) {
        const QString path = QStringLiteral("income.other");
        // As many rows as a save file may hold: the typing limit guards the window only.
        const QJsonArray a = list(o.value(QLatin1String("other")), path);
        // A given list replaces the rows and is not appended to them, so an empty list leaves no
        // rows at all.
        income.other.clear();
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QJsonObject row = object(a.at(i), at(path, i));
            // A row may lack either key; that text then stays empty, and the row is added all the
            // same.
            OtherIncomeRow r;
            optText(row, "kind", at(path, i), r.kind);
            optText(row, "amount", at(path, i), r.amount);
            income.other.push_back(std::move(r));
        }
    }
}

// N is the number of fields an entry must have in JSON, 4 for real estate and 3 for vehicles. An
// Entry has four strings in either case, so with N = 3 the last one stays empty. The outer list is
// ordered by kind, and its index selects the store.
template <size_t N> void readProperty(const QJsonValue& v, const QString& path, PropertyList& target) {
    const QJsonArray kinds = list(v, path, target.storeCount());
    // Sized for every store at the start, so kinds left off the end of the JSON list are handed
    // over as empty lists.
    std::vector<std::vector<EntryStore::Entry>> stores(static_cast<size_t>(target.storeCount()));
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        const QJsonArray entries = list(kinds.at(k), at(path, k));
        for (qsizetype e = 0; e < entries.size(); ++e) {
            const auto fields =
                fixedTexts<N>(entries.at(e), QStringLiteral("%1[%2]").arg(at(path, k)).arg(e));
            EntryStore::Entry entry;
            std::copy(fields.begin(), fields.end(), entry.begin());
            stores[static_cast<size_t>(k)].push_back(entry);
        }
    }
    // The stores are handed over in one call, after every entry of every kind has been accepted.
    target.setStores(stores);
}

// Walks the keys that are present instead of the known names. A misspelled table name is thus
// reported and not silently skipped, and a table that is not mentioned keeps its rows.
void readTables(const QJsonObject& o, Declaration& d) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        int t = -1;
        for (int i = 0; i < kTableCount; ++i) {
            if (it.key() == QLatin1String(kTableKeys[i]))
                t = i;
        }
        if (t < 0)
            fail(QStringLiteral("tables"),
                 QStringLiteral(
                     "неизвестная таблица \"%1\" (ожидаются \"3\", \"4.1\", \"4.2\", \"5.1\", \"5.2\")")
                     .arg(it.key()));
        const QString path = QStringLiteral("tables.\"%1\"").arg(it.key());
        const QJsonArray rows = list(it.value(), path);
        // Collected first and passed on with a single setRows() call; an empty JSON list therefore
        // passes on no rows.
        std::vector<std::array<std::string, 5>> values;
        for (qsizetype r = 0; r < rows.size(); ++r)
            values.push_back(fixedTexts<5>(rows.at(r), at(path, r)));
        d.tables[static_cast<size_t>(t)].setRows(values);
    }
}

// Takes a half-open pointer range, so callers can write a whole array, its first few texts or a
// stretch from its middle.
QJsonArray texts(const std::string* begin, const std::string* end) {
    QJsonArray a;
    for (const std::string* s = begin; s != end; ++s)
        a.append(cp1251::decode(*s));
    return a;
}

// Writes the first fieldCount() texts of each entry, because readProperty demands an exact count.
// Blank entries are written as well, which keeps the number of entries the same after reading
// back.
QJsonArray propertyJson(const PropertyList& list) {
    QJsonArray kinds;
    for (int k = 0; k < list.storeCount(); ++k) {
        QJsonArray entries;
        for (const auto& e : list.store(k).entries())
            entries.append(texts(e.data(), e.data() + list.fieldCount()));
        kinds.append(entries);
    }
    return kinds;
}

} // namespace

QString PostTypeJsonName(PostType t) {
    // None has no entry in the name table and must not be used as an index; DeclarationToJson
    // writes null for it.
    if (t == PostType::None)
        return {};
    return QLatin1String(kPostTypeNames[static_cast<int>(t)]);
}

bool DeclarationFromJson(const QByteArray& json, Declaration& d, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // The offset tells the user where in the input the parser stopped.
    if (parseError.error != QJsonParseError::NoError) {
        return refuse(error, QStringLiteral("это не документ JSON (байт %1: %2)")
                                 .arg(parseError.offset)
                                 .arg(parseErrorText(parseError.error)));
    }
    // Well-formed JSON can still have another shape: a document that is just a list parses without
    // error and is refused here.
    if (!doc.isObject()) {
        return refuse(error, QStringLiteral("справка в JSON должна быть объектом"));
    }
    // Starting from a copy serves two ends: keys missing from the JSON keep the values of d, and
    // an exception midway leaves d untouched.
    Declaration result = d;
    try {
        const QJsonObject root = doc.object();
        // Presence is tested with contains(), so "person": null is refused by object(), while a
        // missing "person" is simply skipped. The other sections work the same way.
        if (root.contains(QLatin1String("person")))
            readPerson(object(root.value(QLatin1String("person")), QStringLiteral("person")), result.person);
        if (root.contains(QLatin1String("income")))
            readIncome(object(root.value(QLatin1String("income")), QStringLiteral("income")), result.income);
        if (root.contains(QLatin1String("realEstate")))
            readProperty<4>(root.value(QLatin1String("realEstate")), QStringLiteral("realEstate"),
                            result.realEstate);
        if (root.contains(QLatin1String("vehicles")))
            readProperty<3>(root.value(QLatin1String("vehicles")), QStringLiteral("vehicles"),
                            result.vehicles);
        if (root.contains(QLatin1String("tables")))
            readTables(object(root.value(QLatin1String("tables")), QStringLiteral("tables")), result);
    } catch (const JsonError& e) {
        return refuse(error, QString::fromStdString(e.what()));
    }
    // Reached only if no section has thrown.
    d = std::move(result);
    return true;
}

QByteArray DeclarationToJson(const Declaration& d) {
    const PersonData& p = d.person;
    // Every stored text must be decoded before it goes into a QJsonValue, since its bytes are code
    // page 1251 and not UTF-8.
    auto s = [](const std::string& v) { return QJsonValue(cp1251::decode(v)); };
    QJsonObject relative{{QStringLiteral("surname"), s(p.relSurname)},
                         {QStringLiteral("firstName"), s(p.relFirstName)},
                         {QStringLiteral("patronymic"), s(p.relPatronymic)},
                         {QStringLiteral("birthDate"), s(p.relBirthDate)},
                         {QStringLiteral("workPlace"), s(p.relWorkPlace)}};
    QJsonObject person{
        {QStringLiteral("surname"), s(p.surname)},
        {QStringLiteral("firstName"), s(p.firstName)},
        {QStringLiteral("patronymic"), s(p.patronymic)},
        {QStringLiteral("birthDate"), s(p.birthDate)},
        {QStringLiteral("workPlace"), s(p.workPlace)},
        {QStringLiteral("region"), s(p.region)},
        {QStringLiteral("address"), s(p.address)},
        {QStringLiteral("addressee"), s(p.addressee)},
        {QStringLiteral("subject"),
         p.aboutRelative ? QStringLiteral("relative") : QStringLiteral("declarant")},
        {QStringLiteral("relation"), s(p.relation)},
        {QStringLiteral("relative"), relative},
        {QStringLiteral("position"), p.holder ? QStringLiteral("holder") : QStringLiteral("candidate")},
        {QStringLiteral("postType"), p.postType == PostType::None ? QJsonValue(QJsonValue::Null)
                                                                  : QJsonValue(PostTypeJsonName(p.postType))},
        {QStringLiteral("fillDate"), s(p.fillDate)},
    };
    QJsonArray other;
    for (const auto& row : d.income.other)
        other.append(
            QJsonObject{{QStringLiteral("kind"), s(row.kind)}, {QStringLiteral("amount"), s(row.amount)}});
    // Writes all six amounts, empty ones included, which matches the limit of six in readIncome.
    QJsonObject income{
        {QStringLiteral("amounts"), texts(d.income.amounts.data(), d.income.amounts.data() + 6)},
        {QStringLiteral("other"), other},
    };
    QJsonObject tables;
    for (int t = 0; t < kTableCount; ++t) {
        // Elements 1 to 5 of a stored row are written and element 0 is left out, giving the five
        // texts that readTables requires.
        QJsonArray rows;
        for (const auto& row : d.tables[static_cast<size_t>(t)].rows())
            rows.append(texts(row.data() + 1, row.data() + 6));
        tables.insert(QLatin1String(kTableKeys[t]), rows);
    }
    // Calculated at the time of writing. Changing these values in the JSON has no effect on a
    // later reading.
    QJsonObject derived{
        {QStringLiteral("formVariant"), d.FormVariant()},
        {QStringLiteral("positionTitle"), s(d.PositionTitle())},
        {QStringLiteral("reportingYear"), s(d.ReportingYear())},
    };
    QJsonObject root{
        {QStringLiteral("person"), person},
        {QStringLiteral("income"), income},
        {QStringLiteral("realEstate"), propertyJson(d.realEstate)},
        {QStringLiteral("vehicles"), propertyJson(d.vehicles)},
        {QStringLiteral("tables"), tables},
        {QStringLiteral("derived"), derived},
    };
    // QJsonObject keeps its keys sorted, so the output follows key order and not the order of the
    // initializers above.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
