/*
 * Writes the directory's participants as semicolon-separated records in code page 1251 and counts
 * what had to be altered to fit. For each field WriteBikCsv first replaces separators, then calls
 * Cp1251Closest, which tries an exact encoding before substituting character by character. The
 * counters and unknown region codes gather in the returned BikCsv, from which warnings() makes its
 * sentences.
 */
#include "storage/BikCsvWriter.h"

#include "model/Cp1251.h"
#include "storage/RussianRegions.h"

#include <QHash>
#include <QSet>

namespace {

// Close equivalents that Unicode's compatibility decomposition does not give: letters of
// the Cyrillic alphabets of the Russian Federation's and its neighbours' languages,
// typographic dashes, quotes and spaces.
const QHash<char32_t, QString>& equivalents() {
    // Built once, on the first call, and shared from then on. A value goes straight to the encoder
    // without a second lookup, so it must consist of characters code page 1251 holds. An empty
    // value drops the character.
    static const QHash<char32_t, QString> table = [] {
        QHash<char32_t, QString> t;
        for (const auto& [from, to] : std::initializer_list<std::pair<char32_t, const char*>>{
                 {U'Ә', "А"},     {U'ә', "а"},    {U'Ӑ', "А"},  {U'ӑ', "а"},  {U'Ғ', "Г"}, {U'ғ', "г"},
                 {U'Ҕ', "Г"},     {U'ҕ', "г"},    {U'Қ', "К"},  {U'қ', "к"},  {U'Ҡ', "К"}, {U'ҡ', "к"},
                 {U'Ҟ', "К"},     {U'ҟ', "к"},    {U'Ң', "Н"},  {U'ң', "н"},  {U'Ҥ', "Н"}, {U'ҥ', "н"},
                 {U'Ө', "О"},     {U'ө', "о"},    {U'Ӧ', "О"},  {U'ӧ', "о"},  {U'Ұ', "У"}, {U'ұ', "у"},
                 {U'Ү', "У"},     {U'ү', "у"},    {U'Һ', "Х"},  {U'һ', "х"},  {U'Ҳ', "Х"}, {U'ҳ', "х"},
                 {U'Җ', "Ж"},     {U'җ', "ж"},    {U'Ҷ', "Ч"},  {U'ҷ', "ч"},  {U'Ӌ', "Ч"}, {U'ӌ', "ч"},
                 {U'Ҫ', "С"},     {U'ҫ', "с"},    {U'Ҙ', "З"},  {U'ҙ', "з"},  {U'Ӏ', "I"}, {U'ӏ', "I"},
                 {U'Ӈ', "Н"},     {U'ӈ', "н"},    {U'Ӄ', "К"},  {U'ӄ', "к"},  {U'ı', "i"}, {U'ł', "l"},
                 {U'Ł', "L"},     {U'đ', "d"},    {U'Đ', "D"},  {U'ø', "o"},  {U'Ø', "O"}, {U'ß', "ss"},
                 {U'æ', "ae"},    {U'Æ', "AE"},   {U'œ', "oe"}, {U'Œ', "OE"}, {U'×', "x"}, {U'‐', "-"},
                 {U'‑', "-"},     {U'‒', "-"},    {U'−', "-"},  {U'⁃', "-"},  {U'―', "—"}, {U'′', "'"},
                 {U'‵', "'"},     {U'‛', "'"},    {U'″', "\""}, {U'‟', "\""}, {U'⁄', "/"}, {U'\u200B', ""},
                 {U'\uFEFF', ""}, {U'\u2060', ""}})
            t.insert(from, QString::fromUtf8(to));
        // The no-break space U+00A0 is not listed because code page 1251 has it.
        for (char32_t space : {0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009,
                               0x200A, 0x202F, 0x205F, 0x3000})
            t.insert(space, QStringLiteral(" "));
        return t;
    }();
    return table;
}

// Appends the character's byte to `out`, or returns false and leaves `out` as it was, so callers
// can try something else for the same character.
bool encodable(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    // Code page 1251 has nothing above U+FFFF, and the cast below would cut such a character down
    // to a different one: U+1F600 to U+F600.
    if (c > 0xFFFF)
        return false;
    const auto bytes = cp1251::encode(QString(QChar(static_cast<char16_t>(c))));
    if (!bytes)
        return false;
    out += *bytes;
    return true;
}

// The close equivalent of one character that code page 1251 cannot hold.
std::string closest(char32_t c) {
    // A combining accent left over after composition (a stress mark, say) goes.
    if (QChar::isMark(c))
        return {};
    // The table goes before the decomposition, which can give a poorer result: "″" decomposes into
    // two primes and would come out as two apostrophes instead of one double quote.
    const auto& table = equivalents();
    if (const auto it = table.constFind(c); it != table.constEnd())
        return cp1251::fromUtf16(*it);
    // "é" decomposes into "e" and a combining accent, "ﬁ" into "fi", "²" into "2": keep the
    // letters, drop the marks.
    const QString self = QString::fromUcs4(&c, 1);
    const QString decomposed = self.normalized(QString::NormalizationForm_KD);
    // Nothing to take apart, as with a Chinese character.
    if (decomposed == self)
        return "?";
    std::string out;
    for (char32_t part : decomposed.toUcs4()) {
        // The test does the work: a mark is skipped, and an encodable part is appended by the call
        // itself. What remains goes through the table, so "ǿ" splits into "ø" and an accent and
        // ends as "o".
        if (QChar::isMark(part) || encodable(part, out))
            continue;
        if (const auto it = table.constFind(part); it != table.constEnd())
            out += cp1251::fromUtf16(*it);
        else
            out.push_back('?');
    }
    // A character must not vanish here just because its parts were all dropped.
    return out.empty() ? std::string("?") : out;
}

// A field's text with the record's own separators taken out of it.
QString withoutSeparators(const QString& text, int& replaced) {
    QString out = text;
    // Fields are written without quoting, so a semicolon or line break left inside would split the
    // record. Each character is swapped for exactly one other: a CR LF pair becomes two spaces and
    // counts as two.
    for (QChar& c : out) {
        if (c == u';') {
            c = u',';
            ++replaced;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator || c.unicode() == 0x85) {
            c = u' ';
            ++replaced;
        }
    }
    return out;
}

} // namespace

// `replaced` may be null. It is added to, never reset, so one counter can run over many fields; a
// text that encodes exactly leaves it alone.
std::string Cp1251Closest(const QString& text, int* replaced) {
    if (auto exact = cp1251::encode(text))
        return std::move(*exact);
    // Letters written with combining accents ("И" followed by a breve) are first joined into
    // the one character that code page 1251 may hold ("Й").
    const QString composed = text.normalized(QString::NormalizationForm_C);
    std::string out;
    out.reserve(static_cast<size_t>(composed.size()));
    // Whole code points are taken, so a surrogate pair is one character and gets one substitute.
    for (char32_t c : composed.toUcs4()) {
        if (encodable(c, out))
            continue;
        out += closest(c);
        // Counts characters of the composed text, not bytes written: "ß" becoming "ss" adds one,
        // and so does a stress mark that is dropped. Joining a letter with its accent is not
        // counted.
        if (replaced)
            ++*replaced;
    }
    return out;
}

// Gives one sentence for each kind of change that took place; an empty list means the records went
// out unaltered.
QStringList BikCsv::warnings() const {
    QStringList out;
    if (replacedCharacters > 0)
        out << QStringLiteral("Символов, которых нет в кодовой странице 1251, заменено похожими: %1.")
                   .arg(replacedCharacters);
    if (replacedSeparators > 0)
        out << QStringLiteral("Знаков «;» и переводов строки внутри полей заменено: %1.")
                   .arg(replacedSeparators);
    if (!unknownRegionCodes.isEmpty())
        out << QStringLiteral("Коды регионов, которых нет в таблице регионов программы: %1. Регион у этих "
                              "записей оставлен пустым.")
                   .arg(unknownRegionCodes.join(QStringLiteral(", ")));
    return out;
}

BikCsv WriteBikCsv(const Ed807Directory& directory) {
    BikCsv csv;
    // A set, so that a code shared by many participants is reported once.
    QSet<QString> unknown;
    for (const Ed807Participant& p : directory.participants) {
        QString region = RussianRegionName(p.regionCode);
        // An empty code or "00" leaves the region blank without a warning.
        if (region.isEmpty() && !p.regionCode.isEmpty() && p.regionCode != QLatin1StringView("00"))
            unknown.insert(p.regionCode);
        // The order here is the column order of the file. The region's name stands in place of its
        // code.
        const QString fields[] = {p.bik,     p.name,           p.postalCode,
                                  region,    p.settlementKind, p.settlement,
                                  p.address, p.parentBik,      p.correspondentAccount};
        bool first = true;
        for (const QString& field : fields) {
            // The separator depends on position, not on content, so empty fields keep their column
            // and each record has eight semicolons.
            if (!first)
                csv.content += ';';
            first = false;
            // Separators are replaced while the text is still Unicode. After encoding, a line
            // separator U+2028 would already have become "?" and been counted as a replaced
            // character.
            const std::string bytes =
                Cp1251Closest(withoutSeparators(field, csv.replacedSeparators), &csv.replacedCharacters);
            csv.content.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        csv.content += "\r\n";
        ++csv.records;
    }
    csv.unknownRegionCodes = unknown.values();
    // QSet has no defined order; sorting makes the warning the same on each run.
    csv.unknownRegionCodes.sort();
    return csv;
}
