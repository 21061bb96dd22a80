/*
 * Drives the period picker dialog through its preset list and phase button against a fixed today
 * in the fixture. It checks the resulting period, the text in the From field, and how many times
 * PeriodChanged is emitted. The picker takes its dates from the configured first day of the week
 * and from the stored fitness phases, both read when it is built. For that reason the phase test
 * builds a new picker after replacing the phases.
 */
#include "reports/period/ui/PeriodPicker.h"

#include "EnergyFixture.h"
#include "ScreenDriving.h"
#include "energy/PhasesStat.h"
#include "energy/ui/FFitnessPhases.h"
#include "shell/ui/MyDate.h"

#include <QComboBox>
#include <QPushButton>

class PeriodPickerTest : public EnergyFixture {};

TEST_F(PeriodPickerTest, OpensOnThisWeekAndAppliesChosenPresets)
{
    AppConfigurator().SetFirstDOW(Wednesday);
    // The picker opens on the "This week" preset of today's week.
    TPeriodPicker picker(QStringLiteral("Select Period"));
    EXPECT_EQ(picker.title(), QStringLiteral("Select Period"));
    EXPECT_EQ(picker.PresetList()->currentText(), QStringLiteral("This week"));
    // 1 June 2016 is a Wednesday; a Wednesday setting still makes weeks run Sunday to Saturday.
    EXPECT_EQ(picker.Period(), (TReportPeriod{QDate(2016, 5, 29), QDate(2016, 6, 4)}));

    int changes = 0;
    QObject::connect(&picker, &TPeriodPicker::PeriodChanged, [&changes] { ++changes; });
    // In Qt, setCurrentIndex does not emit activated, so the test emits it by hand to stand in for
    // a user's choice. That signal is what applies the preset.
    picker.PresetList()->setCurrentIndex(int(TReportPreset::LastMonth));
    emit picker.PresetList()->activated(int(TReportPreset::LastMonth));
    EXPECT_EQ(picker.Period(), (TReportPeriod{QDate(2016, 5, 1), QDate(2016, 5, 31)}));
    // A preset choice emits PeriodChanged exactly once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker.FromField()->currentText(), QStringLiteral("1 May 2016"));
    // Sets Monday back before the test ends, so later tests start with a Monday week again.
    AppConfigurator().SetFirstDOW(Monday);
}

TEST_F(PeriodPickerTest, PhaseButtonNeedsPhasesAndSetsThePhaseDates)
{
    {
        TPeriodPicker picker(QStringLiteral("Select Period"));
        EXPECT_FALSE(picker.PhaseButton()->isEnabled());
    }
    TPhaseList phases;
    auto phase = std::make_unique<TPhaseStat>();
    phase->StartDate = kToday - 40;
    phase->EndDate = kToday - 10;
    phase->PhaseName = QStringLiteral("Cutting Phase");
    phases.push_back(std::move(phase));
    ReplacePhases(phases);

    TPeriodPicker picker(QStringLiteral("Select Period"));
    ASSERT_TRUE(picker.PhaseButton()->isEnabled());
    int changes = 0;
    QObject::connect(&picker, &TPeriodPicker::PeriodChanged, [&changes] { ++changes; });
    // WhenShown answers the phase selector as soon as it opens, so the click does not block.
    // Accepting takes its current choice, which is the only phase here.
    WhenShown<TFSelectPhase>([](TFSelectPhase& selector) { selector.accept(); });
    picker.PhaseButton()->click();
    // The phase's day numbers become the period's dates.
    EXPECT_EQ(picker.Period(), (TReportPeriod{DayNumber::ToDate(kToday - 40), DayNumber::ToDate(kToday - 10)}));
    EXPECT_EQ(changes, 1);

    // Cancelling the selector leaves the dates alone.
    picker.ChoosePreset(TReportPreset::ThisMonth);
    WhenShown<TFSelectPhase>([](TFSelectPhase& selector) { selector.reject(); });
    picker.PhaseButton()->click();
    EXPECT_EQ(picker.Period(), (TReportPeriod{QDate(2016, 6, 1), QDate(2016, 6, 30)}));
    EXPECT_EQ(changes, 1);
}
