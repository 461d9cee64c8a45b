#pragma once
// The table for the body's official site: per servant the servant, then the spouse and the
// minor children without their names, each with the declared annual income (section 1's
// total), the real estate owned (2.1) and in use (5.1) as kind, area and country, and the
// vehicles owned (2.2) as kind and make. Nothing else of a declaration goes in: no address or
// location, no account, no birth date, no family member's name or place of work.
//
// A relative's declaration carries the declarant's names and birth date in its person block
// (the servant who filled it): that is what ties the spouse's and the children's declarations
// to the servant's own.

#include "register/Register.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The country names of resources/countries.txt: which country a location names.
class CountryNames {
public:
    // The built-in table (:/COUNTRIES).
    static const CountryNames& builtIn();
    // A table in that file's form: a line per country, its published name first, then other
    // names, separated by ";"; "#" starts a comment line.
    static CountryNames fromText(const QByteArray& utf8);

    // The first country the text names as whole words (case and ё aside), "Россия" when it
    // names none.
    QString countryOf(const QString& location) const;

private:
    struct Name {
        QString words; // normalised, between blanks
        QString country;
    };
    std::vector<Name> m_names;
};

struct PublishedEstate {
    QString kind, area, country;
};
struct PublishedVehicle {
    QString kind, make;
};

struct PublishedPerson {
    enum class Role { Servant, Spouse, Child, Relative };
    Role role = Role::Servant;
    QString name;          // the servant's names; empty for everyone else
    QString post;          // the servant's place of work and post
    bool declared = true;  // a servant without his own declaration in the register: false
    QString income;        // as the section 1 page prints the total ("1 234 567,89")
    double incomeValue = 0;
    std::vector<PublishedEstate> owned, used;
    std::vector<PublishedVehicle> vehicles;

    // The first column: the servant's name, "Супруга (супруг)", "Несовершеннолетний ребенок".
    QString label() const;
};

struct PublishedServant {
    std::vector<PublishedPerson> persons; // the servant first
};

struct Publication {
    QString period; // "за период с 1 января 2025 г. по 31 декабря 2025 г.", when all entries share the year
    std::vector<PublishedServant> servants;
};

// The publication of the latest entries (given with their texts), servants by name.
Publication BuildPublication(const std::vector<RegisterEntry>& entries,
                             const CountryNames& countries = CountryNames::builtIn());

enum class PublicationFormat { Html, Xlsx, Csv };
// By the file's suffix (.html/.htm, .xlsx, .csv); nothing for any other.
std::optional<PublicationFormat> PublicationFormatOf(const QString& path);

// A standalone UTF-8 page, a table per servant.
QByteArray PublicationHtml(const Publication& p);
// UTF-8 with a byte order mark, ";" between fields, CR LF: one line per line of the table;
// the number and the person on every line, post and income on the person's first line only.
QByteArray PublicationCsv(const Publication& p);
// A workbook of one sheet (libxlsxwriter); false with a message when it cannot be made.
bool PublicationXlsx(const Publication& p, QByteArray& out, QString* error);

// The publication in the file's format, written atomically.
bool WritePublication(const Publication& p, const QString& path, QString* error);
