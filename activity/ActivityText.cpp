#include "ActivityText.h"

#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/Units.h"

#include <cmath>
#include <vector>

namespace {

const QString kMph = QStringLiteral("mph");
const QString kKmh = QStringLiteral("km/h");
const QString kMinPerMile = QStringLiteral("min/mile");
const QString kPound = QStringLiteral("pound");
const QString kLb = QStringLiteral(" lb");

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsNumberChar(QChar c) { return IsDigit(c) || c == u'.'; }

struct NumberRun {
    qsizetype start = -1;
    qsizetype length = 0;
};

// The last run of digits and "." inside text[from, to) that holds a digit, or start -1.
NumberRun LastNumberBefore(const QString& text, qsizetype from, qsizetype to)
{
    qsizetype end = to - 1;
    while (end >= from && !IsDigit(text[end]))
        --end;
    if (end < from)
        return {};
    qsizetype start = end;
    while (start > from && IsNumberChar(text[start - 1]))
        --start;
    return {start, end - start + 1};
}

double MilesToKm(double miles) { return miles * Units::KmPerMile; }
double PoundsToKg(double pounds) { return pounds / Units::LbPerKg; }

// Replaces every number inside text[from, to) by FormatNumber(1, convert(number)). Returns
// how many were replaced, or -1 when one does not read (text is then partly changed).
int ConvertNumbers(QString& text, qsizetype from, qsizetype to, double (*convert)(double))
{
    int converted = 0;
    for (NumberRun run = LastNumberBefore(text, from, to); run.start >= 0;
         run = LastNumberBefore(text, from, run.start)) {
        double value = 0;
        try {
            value = ParseNumber(text.mid(run.start, run.length));
        } catch (const EConvertError&) {
            return -1;
        }
        text.replace(run.start, run.length, FormatNumber(1, convert(value)));
        ++converted;
    }
    return converted;
}

// Speeds: the numbers in front of each "mph" (back to the previous one) become km/h.
// Returns false when a number does not read.
bool ConvertSpeeds(QString& text, bool& converted)
{
    std::vector<qsizetype> found;
    for (qsizetype at = text.indexOf(kMph); at >= 0; at = text.indexOf(kMph, at + kMph.size()))
        found.push_back(at);
    // Last first, so that the positions of the earlier ones stay valid.
    for (std::size_t i = found.size(); i-- > 0;) {
        const qsizetype from = i == 0 ? 0 : found[i - 1] + kMph.size();
        const int count = ConvertNumbers(text, from, found[i], MilesToKm);
        if (count < 0)
            return false;
        converted = converted || count > 0;
    }
    if (converted)
        text.replace(kMph, kKmh);
    return true;
}

// A pace given in minutes per mile becomes m:ss per kilometre.
void ConvertPace(QString& text)
{
    const qsizetype at = text.indexOf(kMinPerMile);
    if (at < 0)
        return;
    const NumberRun run = LastNumberBefore(text, 0, at);
    if (run.start < 0)
        return;
    double minutesPerMile = 0;
    try {
        minutesPerMile = ParseNumber(text.mid(run.start, run.length));
    } catch (const EConvertError&) {
        return;
    }
    const auto seconds = qint64(std::nearbyint(minutesPerMile / Units::KmPerMile * 60)); // halves to even
    text.replace(run.start, run.length,
                 QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0')));
    text.replace(kMinPerMile, QStringLiteral("min/km"));
}

// Loads: the numbers in front of the first "pound" (or else " lb"), back to a speed in km/h
// when one comes before, become kg.
void ConvertLoads(QString& text)
{
    const bool pounds = text.contains(kPound);
    const QString& word = pounds ? kPound : kLb;
    const qsizetype at = text.indexOf(word);
    if (at < 0)
        return;
    const qsizetype speed = text.lastIndexOf(kKmh, at);
    const qsizetype from = speed >= 0 ? speed + kKmh.size() : 0;
    QString converted = text;
    if (ConvertNumbers(converted, from, at, PoundsToKg) <= 0)
        return;
    converted.replace(word, pounds ? QStringLiteral("kg") : QStringLiteral(" kg"));
    text = converted;
}

} // namespace

QString MetricActivityText(const QString& text)
{
    if (AppConfigurator().MetricSystem() != msMetric)
        return text;
    QString result = text;
    bool hadSpeed = false;
    if (!ConvertSpeeds(result, hadSpeed))
        return text;
    if (hadSpeed)
        ConvertPace(result);
    ConvertLoads(result);
    return result;
}
