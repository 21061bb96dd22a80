/*
 * Converts between doubles and the text the user sees, types and stores. Formatting rounds on a
 * decimal digit string of 18 significant digits instead of in floating point. It then trims
 * trailing zeros and swaps in the settings' decimal character. Parsing uses the stored-number
 * reader and retries once with the settings' decimal character turned into ".". Quantity parsing
 * builds whole numbers and fractions on top of that, and small helpers for signs, cutting text and
 * word search follow.
 */
#include "NumberText.h"

#include "Configurator.h"
#include "ConvertError.h"
#include "storage/XMLData.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kSignificantDigits = 18;

// Adds one to a string of decimal digits.
void Increment(std::string& digits)
{
    // The carry moves left: "129" becomes "130", and "99" becomes "00" before a leading "1" makes
    // it "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| in fixed notation with "." and exactly `decimals` decimals, rounded half away from
// zero on its decimal expansion to 18 significant digits.
std::string FixedMagnitude(int decimals, double value)
{
    char buffer[64];
    // With 17 decimals in exponent form, 2.5 prints as "2.50000000000000000e+00". digits takes the
    // first digit plus the 17 after the point, "250000000000000000", and integerDigits is the
    // exponent plus one, here 1.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, kSignificantDigits - 1);
    const int integerDigits = std::atoi(std::strchr(buffer, 'e') + 1) + 1;

    // The kept digits are value * 10^decimals as a whole number.
    const int keep = integerDigits + decimals;
    std::string kept;
    // A negative keep means the value lies below half a unit of the last decimal: 0.0006 with 2
    // decimals gives keep -1, an empty kept, and "0.00".
    if (keep >= 0) {
        kept = digits.substr(0, std::size_t(std::min(keep, kSignificantDigits)));
        if (keep > kSignificantDigits)
            kept.append(std::size_t(keep - kSignificantDigits), '0');
        else if (keep < kSignificantDigits && digits[std::size_t(keep)] >= '5')
            Increment(kept);
    }
    if (kept.size() < std::size_t(decimals) + 1)
        kept.insert(0, std::size_t(decimals) + 1 - kept.size(), '0');

    std::string integer = kept.substr(0, kept.size() - std::size_t(decimals));
    // The leading zeros go, but at least one digit stays. integer is never empty, because kept has
    // at least decimals + 1 digits.
    const std::size_t firstDigit = std::min(integer.find_first_not_of('0'), integer.size() - 1);
    integer.erase(0, firstDigit);
    return decimals > 0 ? integer + '.' + kept.substr(kept.size() - std::size_t(decimals)) : integer;
}

// The stored-number reader without its words for infinities and not-a-number: a quantity
// the user typed is always finite.
bool ReadFinite(const QString& text, double& value)
{
    return XMLNumbers::ReadFloat(text, value) && std::isfinite(value);
}

bool IsSign(QChar c) { return c == u'-' || c == u'+'; }

} // namespace

QString StoredNumberText(int decimals, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::max(decimals, 0);
    QString text = QString::fromLatin1(FixedMagnitude(decimals, value));
    if (value < 0)
        text.prepend(u'-');
    // Trimming runs only with decimals, and then a "." is always present. So the zeros of a whole
    // number such as "100" are never chopped.
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString FormatNumber(int decimals, double value)
{
    QString text = StoredNumberText(decimals, value);
    const QChar floating = AppConfigurator().FloatingChar();
    if (floating != u'.')
        text.replace(u'.', floating);
    return text;
}

double ParseNumber(const QString& text)
{
    QString t = text;
    // Every character up to U+0020 counts as space here, so tabs and line breaks are trimmed too.
    while (!t.isEmpty() && t.front() <= u' ')
        t.remove(0, 1);
    while (!t.isEmpty() && t.back() <= u' ')
        t.chop(1);
    double value = 0;
    if (ReadFinite(t, value))
        return value;
    // The decimal character of the settings is never part of a number's syntax, so the
    // first one is where reading stopped.
    const QChar floating = AppConfigurator().FloatingChar();
    const qsizetype at = floating == u'.' ? -1 : t.indexOf(floating);
    if (at >= 0) {
        // With "," as the setting, "1,5" fails first and reads as 1.5 here, while "1,5,5" becomes
        // "1.5,5", still fails and throws.
        t[at] = u'.';
        if (ReadFinite(t, value))
            return value;
    }
    throw EConvertError();
}

QString NormalizeQuantity(const QString& text)
{
    QString t = text;
    while (!t.isEmpty() && t.front() <= u' ')
        t.remove(0, 1);
    while (!t.isEmpty() && t.back() <= u' ')
        t.chop(1);
    // Only runs of plain spaces collapse; other whitespace inside the text is kept.
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    t.replace(spaces, QStringLiteral(" "));
    const qsizetype slash = t.indexOf(u'/');
    if (slash >= 0) {
        // The space after the slash goes first, so slash - 1 still points at the space before it.
        // "  3   1 / 2 " becomes "3 1/2".
        if (slash + 1 < t.size() && t[slash + 1] == u' ')
            t.remove(slash + 1, 1);
        if (slash > 0 && t[slash - 1] == u' ')
            t.remove(slash - 1, 1);
    }
    return t;
}

double ParseQuantity(const QString& text)
{
    const QString t = NormalizeQuantity(text);
    QStringList parts;
    QString separators;
    qsizetype start = 0;
    // Splits at every space and "/" and records each separator in order: "3 1/2" gives the parts
    // 3, 1 and 2 and the separators " /". An empty part, as in "1//2" or "/2", throws below.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == u' ' || t[i] == u'/') {
            parts << t.mid(start, i - start);
            if (i < t.size())
                separators += t[i];
            start = i + 1;
        }
    }
    for (const QString& part : parts)
        if (part.isEmpty())
            throw EConvertError();

    if (separators.isEmpty())
        return ParseNumber(parts[0]);
    const auto fraction = [](const QString& numerator, const QString& denominator) {
        const double divisor = ParseNumber(denominator);
        if (divisor == 0)
            throw EConvertError();
        return ParseNumber(numerator) / divisor;
    };
    // Only the shapes "a/b" and "w a/b" are read. "1 2" (separators " ") and "1/2/3" throw.
    if (separators == u"/")
        return fraction(parts[0], parts[1]);
    if (separators == u" /") {
        // The fraction adds to the whole number's size: "-1 1/2" is -1.5; a sign belongs in
        // front of the whole number only.
        if (IsSign(parts[1].front()) || IsSign(parts[2].front()))
            throw EConvertError();
        const double whole = ParseNumber(parts[0]);
        // signbit also catches a whole part of -0, so "-0 1/2" gives -0.5 and not 0.5.
        return std::signbit(whole) ? whole - fraction(parts[1], parts[2]) : whole + fraction(parts[1], parts[2]);
    }
    throw EConvertError();
}

QString SignedText(const QString& text)
{
    if (text.isEmpty() || text == u"0" || text.startsWith(u'-'))
        return text;
    return u'+' + text;
}

QString EllipsisText(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    // "Breakfast" with width 6 becomes "Bre...".
    return text.left(std::max(width - 3, 0)) + QStringLiteral("...");
}

int FindWordStart(const QString& word, const QString& text)
{
    // An empty word counts as not found.
    if (word.isEmpty())
        return 0;
    // A match at index 0 is always taken. Looking for "OAT" in "GOAT OAT" skips index 1, which
    // follows 'G', and returns 6. When nothing is found, indexOf's -1 becomes 0.
    qsizetype at = text.indexOf(word);
    while (at > 0 && text[at - 1].isLetter())
        at = text.indexOf(word, at + 1);
    return int(at + 1);
}
