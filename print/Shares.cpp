#include "print/Shares.h"

#include "model/Cp1251.h"
#include "model/Numbers.h"

#include <cmath>

using cp1251::lit;

namespace {

// The nominal text and the count text of a joint-stock share "nominal*count".
std::pair<std::string, std::string> splitShare(const std::string& share) {
    const size_t p = share.find('*');
    return {share.substr(0, p), share.substr(p + 1, 100)};
}

double numberOrZero(const std::string& text) {
    return ReadDecimal(text).value_or(0.0);
}

} // namespace

std::optional<double> SharePercent(const std::string& share, const std::string& capital) {
    if (share.find('*') == std::string::npos)
        return std::nullopt;
    const auto [nominalText, countText] = splitShare(share);
    const std::optional<double> nominal = ReadDecimal(nominalText);
    const std::optional<int> count = ReadInteger(countText);
    const std::optional<double> base = ReadDecimal(capital);
    if (!nominal || !count || !base || *base == 0)
        return std::nullopt;
    const long double percent = static_cast<long double>(*count) * *nominal * 100 / *base;
    if (!std::isfinite(static_cast<double>(percent)))
        return std::nullopt;
    return static_cast<double>(percent);
}

std::string ShareCellText(const std::string& share, const std::string& capital) {
    if (share.find('*') == std::string::npos)
        return share + '%';
    const auto [nominalText, countText] = splitShare(share);
    std::string text;
    if (const std::optional<double> percent = SharePercent(share, capital))
        text = KeepThreeDigits(StripTrailingZeros(FixedNumberText(*percent, 18))) + "%, ";
    return text + countText + lit(" акц. по ") + nominalText + lit("р.");
}

std::string StripTrailingZeros(const std::string& text) {
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    return s;
}

std::string KeepThreeDigits(const std::string& text) {
    int counted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '0' && text[i] != ',' && ++counted == 3)
            return text.substr(0, i + 1);
    }
    return text;
}

std::string NormalizeNumber(const std::string& text) {
    std::string s = text;
    const size_t point = s.find('.');
    if (point != std::string::npos)
        s[point] = ',';
    std::string kept;
    for (char c : s)
        if (IsDigit(c) || c == ',')
            kept += c;
    if (text.find('%') != std::string::npos)
        return GeneralNumberText(numberOrZero(kept) / 100);
    return kept;
}

std::string SecuritiesTotal(const Declaration& declaration) {
    double total = 0;
    const SectionTable& shares = declaration.table(TableSection::S41);
    for (int n = 1; n <= shares.DataRowCount(); ++n) {
        const std::string share = shares.GetCell(4, n);
        if (share.find('*') == std::string::npos) {
            total += numberOrZero(NormalizeNumber(share)) / 100 *
                     numberOrZero(NormalizeNumber(shares.GetCell(3, n)));
        } else {
            const auto [nominalText, countText] = splitShare(share);
            total += numberOrZero(NormalizeNumber(countText)) * numberOrZero(NormalizeNumber(nominalText));
        }
    }
    const SectionTable& securities = declaration.table(TableSection::S42);
    for (int n = 1; n <= securities.DataRowCount(); ++n)
        total += numberOrZero(NormalizeNumber(securities.GetCell(5, n)));
    if (!std::isfinite(total))
        total = 0;
    return FixedNumberText(total, 2);
}

bool CheckSharesTable(const Declaration& declaration, QString* error) {
    const SectionTable& shares = declaration.table(TableSection::S41);
    for (int n = 1; n <= shares.DataRowCount(); ++n) {
        const std::string share = shares.GetCell(4, n);
        if (shares.GetCell(1, n).empty() || share.find('*') == std::string::npos)
            continue;
        const auto [nominalText, countText] = splitShare(share);
        const std::string capital = shares.GetCell(3, n);
        const auto fail = [error](const QString& text) {
            if (error)
                *error = text;
            return false;
        };
        const QString where =
            QStringLiteral("Раздел 4.1. Акции и иное участие в коммерческих организациях, строка %1: ")
                .arg(n);
        if (!ReadDecimal(nominalText)) {
            return fail(where + QStringLiteral("номинальная стоимость акции \"%1\" не является числом.")
                                    .arg(cp1251::decode(nominalText)));
        }
        if (!ReadInteger(countText)) {
            return fail(where + QStringLiteral("количество акций \"%1\" не является целым числом.")
                                    .arg(cp1251::decode(countText)));
        }
        const std::optional<double> base = ReadDecimal(capital);
        if (!base) {
            return fail(
                where +
                QStringLiteral("уставный капитал \"%1\" не является числом.").arg(cp1251::decode(capital)));
        }
        if (*base == 0) {
            return fail(where +
                        QStringLiteral("уставный капитал равен нулю, долю участия вычислить невозможно."));
        }
        if (!SharePercent(share, capital)) {
            return fail(where + QStringLiteral("долю участия вычислить невозможно."));
        }
    }
    if (error)
        error->clear();
    return true;
}
