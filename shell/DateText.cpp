/*
 * Formats day numbers as English date texts and parses typed dates back into day numbers. Parsing
 * splits the text into upper-cased ASCII tokens and gives each number the day, month or year slot
 * by its size and by which slots are already filled. Month names are matched by prefix, nearest
 * the current month first, and a missing month or year is completed from today. Every failure
 * throws EConvertError.
 */
#include "DateText.h"

#include "ConvertError.h"
#include "storage/DayNumber.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <optional>

namespace {

const std::array<QString, 12> kLongMonths = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),     QStringLiteral("April"),
    QStringLiteral("May"),     QStringLiteral("June"),     QStringLiteral("July"),      QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

QString DateText(double date, QString (*monthName)(int))
{
    const QDate d = DayNumber::ToDate(date);
    if (!d.isValid())
        return {};
    // The day is not padded but the year is padded to four digits, as in "5 Jan 0800".
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(monthName(d.month())).arg(d.year(), 4, 10, QChar(u'0'));
}

bool IsAsciiLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

QStringList Tokens(const QString& text)
{
    QStringList tokens;
    QString token;
    // Any other character separates tokens, so "3/4/16" gives 3, 4 and 16, while "5th" stays one
    // token and fails as a number.
    for (const QChar c : text) {
        if (IsAsciiLetterOrDigit(c)) {
            token += c;
        } else if (!token.isEmpty()) {
            tokens << token.toUpper();
            token.clear();
        }
    }
    if (!token.isEmpty())
        tokens << token.toUpper();
    return tokens;
}

// Years the date routines can hold.
QDate MakeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999)
        return {};
    return QDate(year, month, day);
}

// Of two candidates, `later` only when it is valid and strictly nearer to today (or the
// other one does not exist, as the 31st of a short month).
QDate Nearer(const QDate& first, const QDate& later, const QDate& today)
{
    if (!later.isValid())
        return first;
    if (!first.isValid() || std::abs(today.daysTo(later)) < std::abs(today.daysTo(first)))
        return later;
    return first;
}

// The first month, nearest to the current one, whose English name begins with the token.
std::optional<int> MonthOfName(const QString& token, int currentMonth)
{
    // Months are tried at growing distance, later before earlier, so from March "J" finds January
    // at distance 2 before June at distance 3.
    for (int distance = 0; distance <= 6; ++distance) {
        for (const int sign : {1, -1}) {
            const int month = (currentMonth - 1 + sign * distance + 12) % 12 + 1;
            if (kLongMonths[std::size_t(month - 1)].startsWith(token, Qt::CaseInsensitive))
                return month;
            if (distance == 0)
                break;
        }
    }
    return std::nullopt;
}

} // namespace

QString LongMonthName(int month)
{
    return month >= 1 && month <= 12 ? kLongMonths[std::size_t(month - 1)] : QString();
}

QString ShortMonthName(int month) { return LongMonthName(month).left(3); }

QString LongDateText(double date) { return DateText(date, LongMonthName); }

QString ShortDateText(double date) { return DateText(date, ShortMonthName); }

TDateOrder DateOrderOf(const QString& dateFormat)
{
    for (const QChar c : dateFormat) {
        const QChar upper = c.toUpper();
        if (upper == u'M')
            return TDateOrder::MonthFirst;
        if (upper == u'D')
            return TDateOrder::DayFirst;
    }
    return TDateOrder::DayFirst;
}

TDateOrder SystemDateOrder() { return DateOrderOf(QLocale::system().dateFormat(QLocale::ShortFormat)); }

double ParseDateText(const QString& text) { return ParseDateText(text, SystemDateOrder()); }

double ParseDateText(const QString& text, TDateOrder order)
{
    const QDate today = DayNumber::TodayDate();
    int day = 0;
    int month = 0;
    int year = 0;
    for (const QString& token : Tokens(text)) {
        if (token[0].isDigit()) {
            bool whole = false;
            const int c = token.toInt(&whole);
            if (!whole)
                throw EConvertError();
            // Two-digit years from 32 to 99 and years up to 1900 therefore fail: "1/1/99" throws
            // at 99.
            if (day == 0 && c <= 31) {
                day = c;
            } else if (year == 0 && c > 1900) {
                year = c;
            } else if (c > 31) {
                throw EConvertError();
            } else if (month == 0) {
                // A second number over 12 can only be the day, so the first becomes the month: "5
                // 20" is 20 May.
                if (c > 12) {
                    month = day;
                    day = c;
                    if (month > 12)
                        throw EConvertError();
                } else {
                    month = c;
                    // With MonthFirst, "3/4" becomes 4 March.
                    if (order == TDateOrder::MonthFirst && day <= 12)
                        std::swap(day, month);
                }
            } else {
                if (year != 0)
                    throw EConvertError();
                // A third small number is a year in 2000..2031: "3/4/16" gives 2016.
                year = 2000 + c;
            }
        } else {
            if (day != 0 && month != 0)
                throw EConvertError();
            const std::optional<int> named = MonthOfName(token, today.month());
            if (!named)
                throw EConvertError();
            if (month != 0)
                day = month;
            month = *named;
        }
    }

    QDate date;
    // A lone day is tried in today's month and the next (January of the following year after
    // December). On 28 Feb 2015, "30" gives 30 March because 30 February is invalid.
    if (day != 0 && month == 0) {
        const int y = year != 0 ? year : today.year();
        const QDate thisMonth = MakeDate(y, today.month(), day);
        const QDate nextMonth =
            today.month() == 12 ? MakeDate(y + 1, 1, day) : MakeDate(y, today.month() + 1, day);
        date = Nearer(thisMonth, nextMonth, today);
    } else if (day != 0 && year == 0) {
        // On 20 Dec 2015, "5 Jan" gives 5 Jan 2016, 16 days ahead, not 5 Jan 2015.
        date = Nearer(MakeDate(today.year(), month, day), MakeDate(today.year() + 1, month, day), today);
    } else {
        // A month or year without a day, or an empty text, leaves day 0, so the date is invalid
        // and throws below.
        date = MakeDate(year, month, day);
    }
    if (!date.isValid())
        throw EConvertError();
    return DayNumber::FromDate(date);
}
