// The birth date and height checks of the account screens.
#include "shell/Configurator.h"
#include "shell/ui/accounts/AccountInput.h"
#include "storage/DayNumber.h"

#include <gtest/gtest.h>

namespace {

// Fixture that fixes the clock at 2024-03-15 10:00 so "today" and every age are the same on each
// run. TearDown passes an empty QDateTime to undo it.
class AccountInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DayNumber::SetNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        AppConfigurator().SetFloatingChar(u'.');
    }
    void TearDown() override { DayNumber::SetNow(QDateTime()); }

    // Builds a birth date the given number of days before the fixed today. It returns
    // CheckBirthDate's warning, which is empty when the date is accepted.
    static QString CheckDaysAgo(int days)
    {
        const QDate date = DayNumber::TodayDate().addDays(-days);
        double birthDate = 0;
        return CheckBirthDate(date.day(), date.month(), QString::number(date.year()), birthDate);
    }
};

// With 365.25-day years, 10 years are 3652.5 days, so 3652 days is refused and 3653 accepted. 101
// years are 36890.25 days, so 36890 days passes and 36891 does not. Today and future dates are
// refused.
TEST_F(AccountInputTest, AgeCountsYearsOf365AndAQuarterDays)
{
    const struct {
        int daysAgo;
        bool accepted;
    } cases[] = {{3652, false}, {3653, true}, {36890, true}, {36891, false}, {0, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckDaysAgo(c.daysAgo).isEmpty(), c.accepted) << c.daysAgo << " days ago";
    EXPECT_EQ(CheckDaysAgo(3652), AccountWarnings::BirthDate);
}

TEST_F(AccountInputTest, RefusesDatesThatDoNotExistAndYearsThatAreNotNumbers)
{
    // The output starts at -7, so an unchanged value shows that refused dates are not written out.
    double birthDate = -7;
    // 1981 is not a leap year and April has 30 days, so both dates are refused. 29 February 1980
    // is accepted.
    EXPECT_EQ(CheckBirthDate(29, 2, QStringLiteral("1981"), birthDate), AccountWarnings::BirthDate);
    EXPECT_EQ(CheckBirthDate(31, 4, QStringLiteral("1980"), birthDate), AccountWarnings::BirthDate);
    EXPECT_EQ(CheckBirthDate(1, 1, QStringLiteral("19x0"), birthDate), AccountWarnings::BirthDate);
    EXPECT_EQ(CheckBirthDate(1, 1, QString(), birthDate), AccountWarnings::BirthDate);
    EXPECT_EQ(birthDate, -7) << "a refused date is not handed out";
    EXPECT_TRUE(CheckBirthDate(29, 2, QStringLiteral("1980"), birthDate).isEmpty());
    EXPECT_EQ(DayNumber::ToDate(birthDate), QDate(1980, 2, 29));
}

TEST_F(AccountInputTest, HeightWarningsInTheirOrderWithTheFieldToFocus)
{
    auto imperial = [](const char* feet, const char* inches) {
        // The first field of THeightText picks metric. Imperial cases fill Feet and Inches, and
        // metric cases fill Centimetres.
        return THeightText{false, {}, QString::fromLatin1(feet), QString::fromLatin1(inches)};
    };
    auto metric = [](const char* cm) { return THeightText{true, QString::fromLatin1(cm), {}, {}}; };
    const struct {
        THeightText text;
        QString warning;
        THeightField field;
    } cases[] = {
        {imperial("", "x"), AccountWarnings::FeetAndInches, THeightField::Feet},
        {imperial("five", ""), AccountWarnings::InvalidFeet, THeightField::Feet},
        {imperial("5", ""), AccountWarnings::FeetAndInches, THeightField::Inches},
        {imperial("5", "11in"), AccountWarnings::InvalidInches, THeightField::Inches},
        {imperial("1", "7"), AccountWarnings::HeightRange, THeightField::Feet},
        {imperial("8", "3"), AccountWarnings::HeightRange, THeightField::Feet},
        {metric("  "), AccountWarnings::EnterHeight, THeightField::Centimetres},
        {metric("1,80,0"), AccountWarnings::InvalidHeight, THeightField::Centimetres},
        {metric("49.9"), AccountWarnings::HeightRange, THeightField::Centimetres},
        {metric("250.1"), AccountWarnings::HeightRange, THeightField::Centimetres},
    };
    // Each case checks the warning, the field to focus and that height is left at -1. 1 ft 7 in is
    // 48.26 cm and 8 ft 3 in is 251.46 cm, while 49.9 and 250.1 are also refused, so the accepted
    // range is 50 to 250 cm.
    for (const auto& c : cases) {
        double height = -1;
        const THeightCheck check = CheckHeight(c.text, height);
        EXPECT_EQ(check.Warning, c.warning) << c.text.Feet.toStdString() << c.text.Centimetres.toStdString();
        EXPECT_EQ(check.Field, c.field) << c.warning.toStdString();
        EXPECT_EQ(height, -1);
    }
}

TEST_F(AccountInputTest, ReadsHeightsInEitherUnitWithTheDecimalCharacter)
{
    double height = 0;
    EXPECT_TRUE(CheckHeight({false, {}, QStringLiteral("5"), QStringLiteral("11")}, height).Warning.isEmpty());
    // 5 ft 11 in is 71 in, and 71 × 2.54 = 180.34 cm.
    EXPECT_NEAR(height, 180.34, 1e-9);
    EXPECT_TRUE(CheckHeight({true, QStringLiteral("50"), {}, {}}, height).Warning.isEmpty());
    EXPECT_EQ(height, 50);
    // With ',' as the decimal character, "172,5" reads as 172.5.
    AppConfigurator().SetFloatingChar(u',');
    EXPECT_TRUE(CheckHeight({true, QStringLiteral("172,5"), {}, {}}, height).Warning.isEmpty());
    EXPECT_EQ(height, 172.5);
}

TEST_F(AccountInputTest, StoredHeightShowsAsWholeCentimetresOrFeetAndInches)
{
    // 180.34 cm shows as 180 whole centimetres, or as 71 in, which is 5 ft 11.
    EXPECT_EQ(HeightTexts(180.34, true).Centimetres, QStringLiteral("180"));
    const THeightText imperial = HeightTexts(180.34, false);
    EXPECT_EQ(imperial.Feet, QStringLiteral("5"));
    EXPECT_EQ(imperial.Inches, QStringLiteral("11"));
    // 172.5 / 2.54 is 67.913 in, which is 5 ft 7.913 in. Inches that are not whole show with two
    // decimals, as 7.91.
    EXPECT_EQ(HeightTexts(172.5, false).Inches, QStringLiteral("7.91"));
}

} // namespace
