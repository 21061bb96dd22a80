/*
 * Tests the text helpers for numbers and quantities. FormatNumber rounds and trims using the
 * configured decimal character, StoredNumberText always uses '.', ParseNumber and ParseQuantity
 * reject anything not fully numeric, and NormalizeQuantity, SignedText, EllipsisText and
 * FindWordStart are checked on small inputs. The decimal character lives in the global
 * AppConfigurator, so DecimalChar sets it for one scope and puts '.' back.
 */
#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"

#include <gtest/gtest.h>

namespace {

// Runs a test body with the given decimal character, restoring "." afterwards.
struct DecimalChar {
    // The destructor runs even when an ASSERT leaves the test early, so later tests always start
    // with '.'.
    explicit DecimalChar(QChar c) { AppConfigurator().SetFloatingChar(c); }
    ~DecimalChar() { AppConfigurator().SetFloatingChar(u'.'); }
};

// Digits to round to, the input value, and the text expected with '.' and with ',' as the decimal
// character.
struct FormatCase {
    int decimals;
    double value;
    const char* point;
    const char* comma;
};

} // namespace

// The stored text rounds and trims alike but keeps "." whatever the decimal character.
TEST(FormatNumber, RoundsHalfAwayFromZeroAndTrims)
{
    // Rounding works on the stored double, not its decimal spelling. 2.675 is stored a little
    // below the half and gives 2.67, while 0.05 lies a little above it and gives 0.1. -0.04 at one
    // digit keeps its sign as "-0". 99.999 carries up to "100", trimming the zeros.
    const FormatCase cases[] = {
        {2, 2.5, "2.5", "2,5"},
        {2, 3.0, "3", "3"},
        {1, 9.656064, "9.7", "9,7"},
        {0, 2.5, "3", "3"},
        {0, -2.5, "-3", "-3"},
        {1, -0.04, "-0", "-0"},
        {2, 100, "100", "100"},
        {0, 100, "100", "100"},
        {2, 0.125, "0.13", "0,13"},   // an exact half goes away from zero
        {2, -0.125, "-0.13", "-0,13"},
        {2, 2.675, "2.67", "2,67"},   // stored just below the half
        {1, 0.05, "0.1", "0,1"},      // stored just above the half
        {0, 0.5, "1", "1"},
        {0, 0.49, "0", "0"},
        {3, 1e-10, "0", "0"},
        {2, 99.999, "100", "100"},   // the carry reaches a new digit
        {3, 1234.5, "1234.5", "1234,5"},
        {2, 1e20, "100000000000000000000", "100000000000000000000"},
        {2, 0.0, "0", "0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.decimals, c.value), QLatin1String(c.point)) << c.decimals << " " << c.value;
        // comma lives only until the end of this loop pass, so StoredNumberText runs under ',' yet
        // must still give '.', and the next case starts again with '.'.
        DecimalChar comma(u',');
        EXPECT_EQ(FormatNumber(c.decimals, c.value), QLatin1String(c.comma)) << c.decimals << " " << c.value;
        EXPECT_EQ(StoredNumberText(c.decimals, c.value), QLatin1String(c.point)) << c.decimals << " " << c.value;
    }
}

TEST(ParseNumber, ReadsWithEitherDecimalCharacter)
{
    // Spaces and tabs around the number, exponents and a leading '+' are all allowed.
    EXPECT_EQ(ParseNumber(QStringLiteral("  12 \t")), 12);
    EXPECT_EQ(ParseNumber(QStringLiteral("1e3")), 1000);
    EXPECT_EQ(ParseNumber(QStringLiteral("-2.5")), -2.5);
    EXPECT_EQ(ParseNumber(QStringLiteral("+4")), 4);
    EXPECT_EQ(ParseNumber(QStringLiteral("3.14")), 3.14);
    // The whole text must be a finite number. Units, a ',' while '.' is set, spaces after the
    // sign, inf, NaN and the overflowing 1e999 all throw EConvertError.
    for (const char* bad : {"", "   ", "3,14", "abc", "1.2.3", "1e", "- 5", "inf", "NAN", "1e999", "12kg"})
        EXPECT_THROW(ParseNumber(QLatin1String(bad)), EConvertError) << bad;

    DecimalChar comma(u',');
    // With ',' set, '.' is still accepted, but only one separator may appear, so "1,234.5" fails.
    EXPECT_EQ(ParseNumber(QStringLiteral("3,14")), 3.14);
    EXPECT_EQ(ParseNumber(QStringLiteral("3.14")), 3.14);
    EXPECT_EQ(ParseNumber(QStringLiteral(" 1,5e3 ")), 1500);
    for (const char* bad : {"1,2,3", "1,234.5", ",", ""})
        EXPECT_THROW(ParseNumber(QLatin1String(bad)), EConvertError) << bad;
}

TEST(ParseQuantity, AcceptsNumbersFractionsAndMixedNumbers)
{
    // A quantity is a number, a fraction, or a whole number then a space and a fraction. A minus
    // sign may go on the whole part or on either half of a plain fraction, but not inside the
    // fraction of a mixed number.
    const std::pair<const char*, double> accepted[] = {
        {"2", 2},       {"1 1/2", 1.5}, {" 3 / 4 ", 0.75},      {"2 3/4", 2.75},
        {"  1   1  /  2  ", 1.5},       {"0.5/2", 0.25},        {"-1 1/2", -1.5},
        {"1/-2", -0.5},
    };
    for (const auto& [text, value] : accepted)
        EXPECT_DOUBLE_EQ(ParseQuantity(QLatin1String(text)), value) << text;
    // A zero denominator, two numbers with no slash, a fraction before a whole number and doubled
    // slashes all throw.
    for (const char* bad : {"", "1/0", "1 1/0", "1 2", "3/4 2", "1 2 3", "1//2", "/2", "1/", "1 1/2/3", "a/b",
                            "1 -1/2", "1 1/-2", "1,5"})
        EXPECT_THROW(ParseQuantity(QLatin1String(bad)), EConvertError) << bad;

    DecimalChar comma(u',');
    EXPECT_DOUBLE_EQ(ParseQuantity(QStringLiteral("1,5")), 1.5);
    // Parts of a mixed number may use the decimal character: 1 + 0.5/2 = 1.25.
    EXPECT_DOUBLE_EQ(ParseQuantity(QStringLiteral("1 0,5/2")), 1.25);
}

TEST(NormalizeQuantity, CollapsesSpacesAndClosesTheFirstSlash)
{
    EXPECT_EQ(NormalizeQuantity(QStringLiteral("  1   1  /  2  ")), QStringLiteral("1 1/2"));
    EXPECT_EQ(NormalizeQuantity(QStringLiteral("3 / 4")), QStringLiteral("3/4"));
    // Only the spaces around the first slash are removed, and runs of spaces become one space: "1
    // / 2 / 3" becomes "1/2 / 3".
    EXPECT_EQ(NormalizeQuantity(QStringLiteral("1 / 2 / 3")), QStringLiteral("1/2 / 3"));
}

TEST(TextHelpers, SignEllipsisAndWordStart)
{
    // A '+' is added unless the text is "0", empty or already negative. The text is handled as
    // given, since "0,5" still gets its sign.
    EXPECT_EQ(SignedText(QStringLiteral("5")), QStringLiteral("+5"));
    EXPECT_EQ(SignedText(QStringLiteral("0,5")), QStringLiteral("+0,5"));
    EXPECT_EQ(SignedText(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(SignedText(QString()), QString());
    EXPECT_EQ(SignedText(QStringLiteral("-3")), QStringLiteral("-3"));

    EXPECT_EQ(EllipsisText(QStringLiteral("abcdef"), 6), QStringLiteral("abcdef"));
    // The limit counts the three dots. For 7 characters with limit 6, 3 characters are kept and
    // "..." is added. A limit below 3 still gives "...".
    EXPECT_EQ(EllipsisText(QStringLiteral("abcdefg"), 6), QStringLiteral("abc..."));
    EXPECT_EQ(EllipsisText(QStringLiteral("abcdefg"), 2), QStringLiteral("..."));

    // FindWordStart returns the 1-based position where the word starts at a word boundary, or 0.
    // Any letter, including a non-ASCII one, before a match rules it out, while a digit or '('
    // does not. The search is case-sensitive, and an empty word gives 0.
    const std::tuple<const char*, QString, int> words[] = {
        {"APPLE", QStringLiteral("APPLE PIE"), 1},
        {"PIE", QStringLiteral("APPLE PIE"), 7},
        {"PIE", QStringLiteral("APPLEPIE PIE"), 10},
        {"PIE", QStringLiteral("APPLEPIE"), 0},
        {"PIE", QStringLiteral("\u00C9PIE PIE"), 6}, // a non-ASCII letter is a letter too
        {"PIE", QStringLiteral("1PIE"), 2},
        {"PIE", QStringLiteral("(PIE"), 2},
        {"pie", QStringLiteral("PIE"), 0},
        {"AB", QStringLiteral("AABB C AB"), 8}, // removing "AB" from "AABB" must not make a new match
        {"", QStringLiteral("PIE"), 0},
    };
    for (const auto& [word, text, position] : words)
        EXPECT_EQ(FindWordStart(QLatin1String(word), text), position) << word << " in " << text.toStdString();
}
