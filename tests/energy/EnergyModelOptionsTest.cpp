#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "energy/EnergyRecalc.h"
#include "energy/ui/FEnergyModelOptions.h"
#include "shell/ConfData.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

// Five weeks of daily weigh-ins and food: Standard learns at the first weigh-in after six
// reported days, Steady not before three weeks of them.
class EnergyModelOptionsTest : public EnergyFixture {
protected:
    static constexpr double kFirst = kToday - 35;

    void SetUp() override
    {
        EnergyFixture::SetUp();
        SetAppConfigData(std::make_unique<TConfigData>(folder.path()));
        AppConfigData()->SaveToXML(kConfigFileName);
        for (double day = kFirst; day <= kToday; ++day) {
            WeighIn(day, 90 - 0.1 * (day - kFirst));
            Eat(day, 2300);
        }
        RecalculateEnergyEstimates();
    }

    void TearDown() override
    {
        SetAppConfigData(nullptr);
        EnergyFixture::TearDown();
    }

    static float FactorAfterAWeek() { return FindCalStat(kFirst + 7)->AC; }

    RecordingPrompts prompts;
};

TEST_F(EnergyModelOptionsTest, ANewChoiceIsKeptAndLearnsTheDiaryAgain)
{
    const float standardFactor = FactorAfterAWeek();
    ASSERT_NE(standardFactor, FindCalStat(kFirst)->AC); // Standard learned within the week

    TFEnergyModelOptions screen;
    EXPECT_TRUE(Part<QRadioButton>(screen, "standardRadio")->isChecked());
    Part<QRadioButton>(screen, "steadyRadio")->setChecked(true);
    Click(screen, "okButton");

    EXPECT_EQ(AppConfigData()->Learning, elSteady);
    EXPECT_EQ(StoredEnergyLearning(folder.path()), elSteady);
    // Learned again from the first weigh-in: Steady waits for three weeks of reports.
    EXPECT_EQ(FactorAfterAWeek(), FindCalStat(kFirst)->AC);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(EnergyModelOptionsTest, CancelAndEscKeepTheChoiceUnlessSaveIsAnswered)
{
    const float standardFactor = FactorAfterAWeek();
    {
        TFEnergyModelOptions screen;
        Part<QRadioButton>(screen, "steadyRadio")->setChecked(true);
        Click(screen, "cancelButton");
    }
    EXPECT_EQ(AppConfigData()->Learning, elStandard);
    EXPECT_TRUE(prompts.shown.empty());

    // Esc asks about the changed choice; Discard keeps Standard, Save takes it.
    for (const Prompt::Answer answer : {Prompt::Answer::Discard, Prompt::Answer::Save}) {
        TFEnergyModelOptions screen;
        screen.show();
        Part<QRadioButton>(screen, "steadyRadio")->setChecked(true);
        prompts.answers.push_back(answer);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&screen, &esc);
        EXPECT_EQ(prompts.LastText(), QStringLiteral("Save changes?"));
        EXPECT_EQ(AppConfigData()->Learning, answer == Prompt::Answer::Save ? elSteady : elStandard);
    }
    EXPECT_NE(FactorAfterAWeek(), standardFactor);
}

TEST_F(EnergyModelOptionsTest, AChoiceThatCannotBeSavedIsNotTaken)
{
    const float standardFactor = FactorAfterAWeek();
    const QString file = folder.filePath(kConfigFileName);
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file)); // a folder where the file should be: the save fails

    TFEnergyModelOptions screen;
    Part<QRadioButton>(screen, "steadyRadio")->setChecked(true);
    Click(screen, "okButton");

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("The choice could not be saved")));
    EXPECT_EQ(AppConfigData()->Learning, elStandard);
    EXPECT_EQ(FactorAfterAWeek(), standardFactor);
    EXPECT_NE(screen.result(), QDialog::Accepted); // still open to choose again
}

} // namespace
