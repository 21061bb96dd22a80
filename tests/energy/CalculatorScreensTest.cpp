/*
 * Drives the body calculator screens through their widgets, found by object name, and checks the
 * figures and warnings they show. Each test builds a screen, types into its fields and clicks its
 * button through Calculate. It then compares the resulting texts with values worked out by hand.
 * The fixture's user and an 82.5 kg weigh-in made in SetUp supply the presets, and warnings are
 * read from the RecordingPrompts member. Unit settings are switched through AppConfigurator,
 * either before a screen is built or while it is open. The last test only saves pictures of the
 * screens.
 */
#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "energy/ui/BodyCalcForms.h"
#include "energy/ui/BodyFatForms.h"
#include "shell/NumberText.h"
#include "shell/ui/DistEdit.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/chart/ChartView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Looks up a line edit of the screen by object name through Part.
QLineEdit* Line(const QWidget& screen, const char* name) { return Part<QLineEdit>(screen, name); }

// QLineEdit::setText clears the modified flag, so the flag is set back to true, as typing by hand
// would leave it.
void Type(TMeasureEdit* field, const QString& text)
{
    field->Edit()->setText(text);
    field->Edit()->setModified(true);
}

class CalculatorScreensTest : public EnergyFixture {
protected:
    void SetUp() override
    {
        EnergyFixture::SetUp();
        // Three days back, so it is the latest weigh-in and the screens preset their weight from
        // it: 82.5 kg, or 181.5 lbs.
        WeighIn(kToday - 3, 82.5);
    }

    // Clicks the screen's calculate button; the warning shown, or empty.
    QString Calculate(const QWidget& screen, const char* button = "calculateButton")
    {
        // Counting prompts before the click keeps a warning left from an earlier click from being
        // taken for this one.
        const std::size_t before = prompts.shown.size();
        Click(screen, button);
        return prompts.shown.size() > before ? prompts.LastText() : QString();
    }

    // Records every prompt the screens show; Calculate reads its last text.
    RecordingPrompts prompts;
};

TEST_F(CalculatorScreensTest, EnergyExpenditureChecksItsFieldsAndShowsTheFourFigures)
{
    TFTDEEForm screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Daily Energy Expenditure Calculations"));
    EXPECT_EQ(HelpNumberOf(&screen), 60);
    auto* weight = Part<TWeightEdit>(screen, "weightEdit");
    auto* bodyFat = Part<QComboBox>(screen, "bodyFatCombo");
    // Preset from the user and the latest weigh-in.
    EXPECT_EQ(weight->Weight(), 82.5);
    EXPECT_EQ(Line(screen, "heightEdit")->text(), QStringLiteral("180"));
    EXPECT_EQ(Line(screen, "ageEdit")->text(), QStringLiteral("36"));
    EXPECT_EQ(Part<QComboBox>(screen, "sexCombo")->currentText(), QStringLiteral("Male"));
    EXPECT_EQ(Part<QComboBox>(screen, "activityCombo")->currentText(), QStringLiteral("Light Activity"));
    EXPECT_EQ(bodyFat->currentText(), QStringLiteral("I don't know"));

    // The woman of 30.
    Type(weight, QStringLiteral("60"));
    Line(screen, "heightEdit")->setText(QStringLiteral("165"));
    Line(screen, "ageEdit")->setText(QStringLiteral("30"));
    Part<QComboBox>(screen, "sexCombo")->setCurrentIndex(1);
    Part<QComboBox>(screen, "activityCombo")->setCurrentIndex(1);
    // For a woman of 60 kg, 165 cm and 30 years: 9.99×60 + 6.25×165 − 4.92×30 − 161 = 1322.05,
    // shown as 1322. Activity index 1 multiplies it by 1.64 for 2168, 217 is about a tenth of
    // that, and 629 is what is left: 2168 − 1322 − 217.
    EXPECT_EQ(Calculate(screen), QString());
    EXPECT_EQ(Line(screen, "rmrEdit")->text(), QStringLiteral("1322"));
    EXPECT_EQ(Line(screen, "tdeeEdit")->text(), QStringLiteral("2168"));
    EXPECT_EQ(Line(screen, "tefEdit")->text(), QStringLiteral("217"));
    EXPECT_EQ(Line(screen, "palEdit")->text(), QStringLiteral("629"));

    struct Case {
        const char* field;
        const char* text;
        const char* warning;
    };
    const QString noBody = QStringLiteral(
        "Please, enter a body fat percentage from 0 to below 100 or select \"I don't know\"");
    // A null warning marks a body-fat number out of range, which is expected to give noBody;
    // "lots" is not a number and gets its own warning.
    const Case refused[] = {
        {"heightEdit", "", "Please, enter height"},
        {"heightEdit", "tall", "You have entered an invalid height"},
        {"heightEdit", "251", "Please, enter a valid height"},
        {"heightEdit", "49", "Please, enter a valid height"},
        {"ageEdit", "9", "Please, enter a valid age(10-100)"},
        {"ageEdit", "101", "Please, enter a valid age(10-100)"},
        {"ageEdit", "30.5", "Please, enter a valid age(10-100)"},
        {"bodyFat", "lots", "Please, enter a valid body fat percentage or select \"I don't know\""},
        {"bodyFat", "100", nullptr},
        {"bodyFat", "140", nullptr},
        {"bodyFat", "-5", nullptr},
    };
    // Reads the four result fields as one list, so a refusal can be checked to empty all of them.
    const auto results = [&screen] {
        QStringList texts;
        for (const char* name : {"rmrEdit", "tefEdit", "palEdit", "tdeeEdit"})
            texts << Line(screen, name)->text();
        return texts;
    };
    for (const Case& c : refused) {
        // Each case first recalculates from valid inputs, so the result fields are filled and
        // their emptying below is due to the refusal.
        ASSERT_EQ(Calculate(screen), QString());
        ASSERT_EQ(Line(screen, "rmrEdit")->text(), QStringLiteral("1322"));
        const QString field = QString::fromLatin1(c.field);
        if (field == QLatin1String("bodyFat")) {
            bodyFat->setCurrentText(QString::fromLatin1(c.text));
            EXPECT_EQ(Calculate(screen), c.warning ? QString::fromLatin1(c.warning) : noBody) << c.text;
            // The combo goes back to TFTDEEForm::DontKnow so the next case starts from valid
            // inputs; the line edits are restored the same way from kept.
            bodyFat->setCurrentText(TFTDEEForm::DontKnow);
        } else {
            QLineEdit* edit = Line(screen, c.field);
            const QString kept = edit->text();
            edit->setText(QString::fromLatin1(c.text));
            EXPECT_EQ(Calculate(screen), QString::fromLatin1(c.warning)) << c.text;
            edit->setText(kept);
        }
        // The figures of the earlier inputs go with the refusal.
        EXPECT_EQ(results(), QStringList({"", "", "", ""})) << c.text;
    }
    // 75 % is a body the calculator accepts.
    bodyFat->setCurrentText(QStringLiteral("75"));
    EXPECT_EQ(Calculate(screen), QString());
    // With a body fat given, the result is the mean of two estimates: 1322.05 and 370 + 21.6 × 15,
    // where 15 kg is the lean part of 60 kg at 75 %. (1322.05 + 694) / 2 = 1008.025, shown as
    // 1008.
    EXPECT_EQ(Line(screen, "rmrEdit")->text(),
              QStringLiteral("%1").arg(std::lround((1322.05 + 370 + 21.6 * 15) / 2)));
    // An empty weight is tried after the loop and gets a warning of its own.
    Type(weight, QString());
    EXPECT_EQ(Calculate(screen), QStringLiteral("Please enter a weight"));
}

TEST_F(CalculatorScreensTest, ImperialHeightAndKilojoules)
{
    // Both units are set before the screen is built, so it comes up with feet and inches fields
    // and no heightEdit.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eKJ);
    TFTDEEForm screen;
    EXPECT_EQ(screen.findChild<QLineEdit*>(QStringLiteral("heightEdit")), nullptr);
    QLineEdit* feet = Line(screen, "feetEdit");
    QLineEdit* inches = Line(screen, "inchesEdit");
    // The user's 180 cm is 70.87 in, shown as 5 ft 10.87 in; 82.5 kg is 181.5 lbs at 2.2 lbs per
    // kg.
    EXPECT_EQ(feet->text(), QStringLiteral("5"));
    EXPECT_EQ(inches->text(), QStringLiteral("10.87"));
    EXPECT_EQ(Part<TWeightEdit>(screen, "weightEdit")->Text(), QStringLiteral("181.5"));

    struct Case {
        QLineEdit* field;
        const char* text;
        const char* warning;
    };
    const Case refused[] = {
        {feet, "", "Please, enter the height in feet and inches"},
        {feet, "five", "You have entered an invalid height in the feet field"},
        {inches, "", "Please, enter the height in feet and inches"},
        {inches, "x", "You have entered an invalid height in the inches field"},
        {feet, "9", "Please, enter a valid height"},
    };
    // Each field gets its bad text, is checked, and then gets its kept text back, so only one
    // field is wrong at a time.
    for (const Case& c : refused) {
        const QString kept = c.field->text();
        c.field->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(Calculate(screen), QString::fromLatin1(c.warning)) << c.text;
        c.field->setText(kept);
    }
    Type(Part<TWeightEdit>(screen, "weightEdit"), QStringLiteral("132")); // 60 kg
    feet->setText(QStringLiteral("5"));
    inches->setText(QStringLiteral("4.96")); // 165 cm
    Line(screen, "ageEdit")->setText(QStringLiteral("30"));
    Part<QComboBox>(screen, "sexCombo")->setCurrentIndex(1);
    Part<QComboBox>(screen, "activityCombo")->setCurrentIndex(1);
    EXPECT_EQ(Calculate(screen), QString());
    // This is the female formula of the metric test, with the height from 64.96 in × 2.54 and the
    // result times 4.184 for kilojoules; the total is again the resting figure times 1.64.
    const double rmr = (9.99 * 60 + 6.25 * (5 * 12 + 4.96) * 2.54 - 4.92 * 30 - 161) * 4.184;
    EXPECT_EQ(Line(screen, "rmrEdit")->text(), QString::number(std::lround(rmr)));
    EXPECT_EQ(Line(screen, "tdeeEdit")->text(), QString::number(std::lround(rmr * 1.64)));
}

TEST_F(CalculatorScreensTest, MassIndexAndLeanMass)
{
    TFBMIForm bmi;
    EXPECT_EQ(HelpNumberOf(&bmi), 62);
    Type(Part<TWeightEdit>(bmi, "weightEdit"), QStringLiteral("80"));
    // 80 kg at the preset 180 cm gives 80 / 1.8² = 24.69, shown as 24.7.
    EXPECT_EQ(Calculate(bmi), QString());
    EXPECT_EQ(Part<QLabel>(bmi, "bmiLabel")->text(), QStringLiteral("BMI = 24.7"));
    Line(bmi, "heightEdit")->setText(QStringLiteral("260"));
    // A refused height leaves the earlier result on the label.
    EXPECT_EQ(Calculate(bmi), QStringLiteral("Please, enter a valid height"));
    EXPECT_EQ(Part<QLabel>(bmi, "bmiLabel")->text(), QStringLiteral("BMI = 24.7"));

    TFLBMForm lbm;
    EXPECT_EQ(HelpNumberOf(&lbm), 63);
    Type(Part<TWeightEdit>(lbm, "weightEdit"), QStringLiteral("80"));
    // All four texts get the same warning, so 75 %, which the energy screen accepts, is refused
    // here.
    for (const char* refused : {"", "75", "0.5", "fat"}) {
        Line(lbm, "bodyFatEdit")->setText(QString::fromLatin1(refused));
        EXPECT_EQ(Calculate(lbm), QStringLiteral("Please, enter a valid body fat percentage")) << refused;
    }
    Line(lbm, "bodyFatEdit")->setText(QStringLiteral("20"));
    EXPECT_EQ(Calculate(lbm), QString());
    // 20 % of 80 kg is 16 kg of fat and 64 kg lean.
    EXPECT_EQ(Part<TWeightEdit>(lbm, "leanEdit")->Weight(), 64);
    EXPECT_EQ(Part<TWeightEdit>(lbm, "fatEdit")->Text(), QStringLiteral("16"));
    // Switching to pounds while the screen is open redisplays the fat mass without another click:
    // 16 × 2.2 = 35.2.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(Part<TWeightEdit>(lbm, "fatEdit")->Text(), QStringLiteral("35.2"));
}

TEST_F(CalculatorScreensTest, CompositionComparisonDrawsFourBars)
{
    TFBodyComp screen;
    EXPECT_EQ(HelpNumberOf(&screen), 64);
    auto* chart = Part<TChartView>(screen, "compositionChart");
    // The chart stays hidden until a comparison succeeds, and the refusal with 51 % below leaves
    // it hidden.
    EXPECT_TRUE(chart->isHidden());
    EXPECT_EQ(Part<TWeightEdit>(screen, "weight1Edit")->Weight(), 82.5);
    EXPECT_EQ(Calculate(screen, "compareButton"), QStringLiteral("Please enter a weight")); // #2 is empty
    Type(Part<TWeightEdit>(screen, "weight1Edit"), QStringLiteral("80"));
    Type(Part<TWeightEdit>(screen, "weight2Edit"), QStringLiteral("75"));
    Line(screen, "bodyFat1Edit")->setText(QStringLiteral("20"));
    Line(screen, "bodyFat2Edit")->setText(QStringLiteral("51"));
    EXPECT_EQ(Calculate(screen, "compareButton"), QStringLiteral("Please, enter a valid body fat percentage"));
    EXPECT_TRUE(chart->isHidden());
    Line(screen, "bodyFat2Edit")->setText(QStringLiteral("12"));
    EXPECT_EQ(Calculate(screen, "compareButton"), QString());
    EXPECT_FALSE(chart->isHidden());
    // 80 kg at 20 % is 64 lean and 16 fat, and 75 kg at 12 % is 66 lean and 9 fat, so #1 has 2 kg
    // lean less and 7 kg fat more.
    EXPECT_EQ(Part<QLabel>(screen, "resultLabel")->text(),
              QStringLiteral("Bodyweight #1 has 2 kg Lean Body Mass less and 7 kg Fat Mass more than Bodyweight #2"));
    const TChartData& data = chart->Data();
    EXPECT_EQ(data.Title, QStringLiteral("Body Composition Comparison"));
    EXPECT_EQ(data.Categories, QStringList({"LBM #1 = 64 kg", "Fat Mass #1 = 16 kg", "LBM #2 = 66 kg",
                                            "Fat Mass #2 = 9 kg"}));
    ASSERT_EQ(data.Series.size(), 2u);
    EXPECT_EQ(data.Series[0].Color, ChartColors::Blue);
    // Lean mass is the blue series at category positions 0 and 2, and fat mass the red series at 1
    // and 3, matching the order of Categories.
    EXPECT_EQ(data.Series[0].Points, (std::vector<TChartPoint>{{0, 64}, {2, 66}}));
    EXPECT_EQ(data.Series[1].Color, ChartColors::Red);
    EXPECT_EQ(data.Series[1].Points, (std::vector<TChartPoint>{{1, 16}, {3, 9}}));

    // A new comparison after switching to pounds gives the differences times 2.2, which is 4.4 and
    // 15.4 lbs, and the chart values take a " lbs" suffix.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(Calculate(screen, "compareButton"), QString());
    EXPECT_EQ(Part<QLabel>(screen, "resultLabel")->text(),
              QStringLiteral(
                  "Bodyweight #1 has 4.4 lbs Lean Body Mass less and 15.4 lbs Fat Mass more than Bodyweight #2"));
    EXPECT_EQ(chart->Data().ValueSuffix, QStringLiteral(" lbs"));
}

TEST_F(CalculatorScreensTest, WaistBodyFatIsNeverShownBelowZero)
{
    TBFSimple screen;
    EXPECT_EQ(HelpNumberOf(&screen), 67);
    auto* waist = Part<TDistEdit>(screen, "waistEdit");
    Type(Part<TWeightEdit>(screen, "weightEdit"), QStringLiteral("80"));
    // With no waist given, the screen asks for one before it checks the range.
    EXPECT_EQ(Calculate(screen), QStringLiteral("Please enter a Waist measurement"));
    Type(waist, QStringLiteral("260"));
    // 260 cm is outside the 30 to 250 cm range the warning names.
    EXPECT_EQ(Calculate(screen), QStringLiteral("Waist measurement field requires values between 30 and 250 cm"));
    Type(waist, QStringLiteral("90"));
    EXPECT_EQ(Calculate(screen), QString());
    EXPECT_EQ(Line(screen, "bodyFatEdit")->text(), QStringLiteral("19.4"));
    EXPECT_TRUE(Part<QLabel>(screen, "noteLabel")->isHidden());
    Type(Part<TWeightEdit>(screen, "weightEdit"), QStringLiteral("140"));
    Type(waist, QStringLiteral("60"));
    EXPECT_EQ(Calculate(screen), QString());
    // 140 kg with a 60 cm waist works out below zero; the screen shows 0 and reveals the note
    // instead of a negative figure.
    EXPECT_EQ(Line(screen, "bodyFatEdit")->text(), QStringLiteral("0"));
    EXPECT_FALSE(Part<QLabel>(screen, "noteLabel")->isHidden());
    EXPECT_EQ(Part<QLabel>(screen, "noteLabel")->text(), TBFSimple::BelowZeroNote);
}

TEST_F(CalculatorScreensTest, SkinfoldsCheckEverySiteAndRefuseANegativeResult)
{
    TSkinFold3BF three;
    EXPECT_EQ(HelpNumberOf(&three), 65);
    EXPECT_EQ(three.windowTitle(), QStringLiteral("3 site skinfold measurement body fat % calculator"));
    // Collects the names of whichever of siteEdit0 to siteEdit6 the screen has; the three-site
    // screen has three.
    const auto siteNames = [](const QWidget& screen) {
        QStringList names;
        for (int i = 0; i < 7; ++i) {
            if (auto* field = screen.findChild<QLineEdit*>(QStringLiteral("siteEdit%1").arg(i))) {
                auto* form = field->parentWidget();
                names << field->objectName();
                Q_UNUSED(form);
            }
        }
        return names;
    };
    EXPECT_EQ(siteNames(three).size(), 3);
    // Takes the texts of labels ending in ':' whose parent is a QGroupBox, in findChildren order;
    // these name the sites on screen.
    const auto labels = [](const QWidget& screen) {
        QStringList texts;
        for (const QLabel* label : screen.findChildren<QLabel*>()) {
            if (label->text().endsWith(u':') && label->parentWidget()->inherits("QGroupBox"))
                texts << label->text();
        }
        return texts;
    };
    EXPECT_EQ(labels(three), QStringList({"Chest:", "Abdomen:", "Thigh:"}));
    // Sex index 1 replaces the first two sites, and the thigh stays.
    Part<QComboBox>(three, "sexCombo")->setCurrentIndex(1);
    EXPECT_EQ(labels(three), QStringList({"Triceps:", "Suprailiac:", "Thigh:"}));
    Part<QComboBox>(three, "sexCombo")->setCurrentIndex(0);

    Line(three, "ageEdit")->setText(QStringLiteral("30"));
    // A man of 30 with folds of 10, 20 and 15 mm, a sum of 45, gets 13.8 %.
    const char* sites[] = {"10", "20", "15"};
    for (int i = 0; i < 3; ++i)
        Line(three, QStringLiteral("siteEdit%1").arg(i).toLatin1().constData())->setText(QString::fromLatin1(sites[i]));
    EXPECT_EQ(Calculate(three), QString());
    EXPECT_EQ(Line(three, "bodyFatEdit")->text(), QStringLiteral("13.8"));

    const QString badSite = QStringLiteral("Enter a valid skinfold measurement");
    // Each of these is refused with the same warning and leaves the last good result in place.
    for (const char* refused : {"1500", "-1", "", "thick"}) {
        QLineEdit* site = Line(three, "siteEdit1");
        site->setText(QString::fromLatin1(refused));
        EXPECT_EQ(Calculate(three), badSite) << refused;
        EXPECT_EQ(Line(three, "bodyFatEdit")->text(), QStringLiteral("13.8")) << refused;
    }
    // 1000 mm is a reading; with such sums the formula breaks down and the result is cleared.
    Line(three, "siteEdit1")->setText(QStringLiteral("1000"));
    // Unlike the texts above, 1000 passes the site check, so the warning comes from the negative
    // result and the field is emptied.
    EXPECT_EQ(Calculate(three), TSkinFoldForm::NegativeWarning);
    EXPECT_EQ(Line(three, "bodyFatEdit")->text(), QString());
    Line(three, "ageEdit")->setText(QStringLiteral("abc"));
    // A bad age is refused as well, with its own warning.
    EXPECT_EQ(Calculate(three), QStringLiteral("Please, enter a valid age(10-100)"));

    TSkinFold7BF seven;
    EXPECT_EQ(HelpNumberOf(&seven), 66);
    EXPECT_EQ(labels(seven), QStringList({"Chest:", "Midaxillary:", "Triceps:", "Subscapula:", "Abdomen:",
                                          "Suprailiac:", "Thigh:"}));
    Line(seven, "ageEdit")->setText(QStringLiteral("40"));
    for (int i = 0; i < 7; ++i)
        Line(seven, QStringLiteral("siteEdit%1").arg(i).toLatin1().constData())->setText(QStringLiteral("14.5"));
    // One bad site among seven is enough for a refusal.
    Line(seven, "siteEdit6")->setText(QStringLiteral("1500"));
    EXPECT_EQ(Calculate(seven), badSite);
    Line(seven, "siteEdit6")->setText(QStringLiteral("13"));
    EXPECT_EQ(Calculate(seven), QString());
    // The expected text goes through the same density and Brozek functions with a site sum of 6 ×
    // 14.5 + 13 = 100 mm, formatted to one decimal.
    const double density = SkinfoldDensity(TSkinfoldSites::Seven, sexMale, 40, 6 * 14.5 + 13);
    EXPECT_EQ(Line(seven, "bodyFatEdit")->text(), FormatNumber(1, BrozekBodyFat(density)));
}

// Pictures of the calculators, metric and imperial, calories and kilojoules; written only when
// BRELVANE_SHOT_DIR names a folder.
TEST_F(CalculatorScreensTest, Screenshots)
{
    // Unless the variable names a folder, the test is skipped, so ordinary runs write no files.
    const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    // mkpath also creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(shots);
    // show and processEvents let the screen lay out and paint before grab takes its picture, saved
    // under the name with ".png".
    const auto save = [&](QWidget& screen, const QString& name) {
        screen.show();
        QApplication::processEvents();
        EXPECT_TRUE(screen.grab().save(shots + u'/' + name + QStringLiteral(".png")));
    };
    // The first pass uses metric units and calories, the second imperial units and kilojoules,
    // with a suffix on each file name.
    for (const bool metric : {true, false}) {
        AppConfigurator().SetMetricSystem(metric ? msMetric : msUS_Imperial);
        AppConfigurator().SetEnergySystem(metric ? eCalories : eKJ);
        const QString suffix = metric ? QStringLiteral("-metric") : QStringLiteral("-imperial");
        TFTDEEForm tdee;
        Click(tdee, "calculateButton");
        save(tdee, QStringLiteral("tdee") + suffix);
        TFBMIForm bmi;
        Click(bmi, "calculateButton");
        save(bmi, QStringLiteral("bmi") + suffix);
        TFLBMForm lbm;
        Line(lbm, "bodyFatEdit")->setText(QStringLiteral("18"));
        Click(lbm, "calculateButton");
        save(lbm, QStringLiteral("lbm") + suffix);
        TFBodyComp comp;
        // 171.6 lbs is 78 kg at 2.2 lbs per kg, so both passes compare the same bodies.
        Type(Part<TWeightEdit>(comp, "weight2Edit"), metric ? QStringLiteral("78") : QStringLiteral("171.6"));
        Line(comp, "bodyFat1Edit")->setText(QStringLiteral("22"));
        Line(comp, "bodyFat2Edit")->setText(QStringLiteral("15"));
        Click(comp, "compareButton");
        comp.resize(640, 560);
        save(comp, QStringLiteral("bodycomp") + suffix);
        TBFSimple waist;
        // 24 in is about 61 cm, close to the metric pass's 60.
        Type(Part<TDistEdit>(waist, "waistEdit"), metric ? QStringLiteral("60") : QStringLiteral("24"));
        Click(waist, "calculateButton");
        save(waist, QStringLiteral("waist") + suffix);
        // The seven-site screen is pictured with no input.
        TSkinFold7BF seven;
        save(seven, QStringLiteral("skinfold7") + suffix);
    }
}

} // namespace
