/*
 * An information screen that estimates what an activity burns, for an average person or for one
 * whose weight, height, age, sex and body fat are typed in. Choosing a listed activity copies its
 * MET and duration into free fields; m_shown maps each visible row to its index in the activity
 * list and is rebuilt by ShowAll and Search. Every input change ends in Recompute, which reads the
 * fields in order, stops at the first unreadable one with both results empty, and otherwise fills
 * them from CalBurnFigures. Nothing is written back to the list or the profile.
 */
#include "FCalBurn.h"

#include "ActivityWidgets.h"

#include "activity/ActivityEnergy.h"
#include "activity/ActivitySearch.h"
#include "activity/CalorieBurn.h"
#include "activity/SportsDB.h"
#include "energy/EnergyQueries.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/WeightEdit.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ActivityWidgets;

// The body fat box's only item; while it is the text, no body fat figure is used.
const QString TFCalBurn::DontKnow = QStringLiteral("Don't know");

namespace {

// Bounds for the weight field and for taking over the latest weigh-in.
constexpr double kMinWeight = 30;
constexpr double kMaxWeight = 600;

QLineEdit* Field(const QString& objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    return field;
}

QLabel* Label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

// m_feet is the same field as m_heightCm: it is named and labelled for centimetres under metric
// settings and for feet otherwise.
TFCalBurn::TFCalBurn(QWidget* parent)
    : QDialog(parent),
      m_average(new QRadioButton(QStringLiteral("Assume an average person"), this)),
      m_specify(new QRadioButton(QStringLiteral("Specify Physical Attributes"), this)),
      m_weight(new TWeightEdit(this)),
      m_heightCm(Field(QStringLiteral("heightEdit"), this)),
      m_feet(m_heightCm),
      m_inches(Field(QStringLiteral("inchesEdit"), this)),
      m_age(Field(QStringLiteral("ageEdit"), this)),
      m_sex(new QComboBox(this)),
      m_bodyFat(new QComboBox(this)),
      m_search(Field(QStringLiteral("searchEdit"), this)),
      m_list(new QTableWidget(this)),
      m_met(Field(QStringLiteral("metEdit"), this)),
      m_duration(Field(QStringLiteral("durationEdit"), this)),
      m_burnedCaption(new QLabel(this)),
      m_additionalCaption(new QLabel(this)),
      m_burned(FigureField(QStringLiteral("burnedEdit"), this)),
      m_additional(FigureField(QStringLiteral("additionalEdit"), this)),
      m_metric(AppConfigurator().MetricSystem() == msMetric)
{
    setObjectName(QStringLiteral("calsBurned"));
    const QString title = QStringLiteral("How many calories does a person burn doing..?");
    setWindowTitle(title);

    m_average->setObjectName(QStringLiteral("averageRadio"));
    m_specify->setObjectName(QStringLiteral("specifyRadio"));
    // The average person is the starting choice, so PersonChosen below disables the person's
    // fields.
    m_average->setChecked(true);
    m_weight->setObjectName(QStringLiteral("weightEdit"));
    m_weight->SetMinWeight(kMinWeight);
    m_weight->SetMaxWeight(kMaxWeight);
    m_weight->SetLabelText(QString());
    m_sex->setObjectName(QStringLiteral("sexCombo"));
    m_sex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    m_bodyFat->setObjectName(QStringLiteral("bodyFatCombo"));
    // Editable so a percentage can be typed; NoInsert keeps typed values out of the item list,
    // which holds only DontKnow.
    m_bodyFat->setEditable(true);
    m_bodyFat->setInsertPolicy(QComboBox::NoInsert);
    m_bodyFat->addItem(DontKnow);
    // Age and height take any text; the ReadCalBurn helpers judge them in Recompute.
    AcceptDigitsOnly(m_duration);

    // The person: weight, height (cm, or feet and inches), age, sex and body fat.
    auto* personBox = new QGroupBox(QStringLiteral("     Person     "), this);
    auto* person = new QGridLayout(personBox);
    person->addWidget(m_average, 0, 0, 1, 4);
    person->addWidget(m_specify, 1, 0, 1, 4);
    QLabel* weightLabel = Label(QStringLiteral("Weight:"), this);
    QLabel* heightLabel = Label(QStringLiteral("Height:"), this);
    QLabel* firstUnit = Label(m_metric ? QStringLiteral("cm") : QStringLiteral("ft"), this);
    firstUnit->setObjectName(QStringLiteral("heightUnitLabel"));
    QLabel* inchesUnit = Label(QStringLiteral("in"), this);
    QLabel* ageLabel = Label(QStringLiteral("Age: "), this);
    QLabel* yearsLabel = Label(QStringLiteral("years"), this);
    QLabel* sexLabel = Label(QStringLiteral("Sex:"), this);
    QLabel* bodyFatLabel = Label(QStringLiteral("*Body Fat:"), this);
    QLabel* percentLabel = Label(QStringLiteral("%"), this);
    person->addWidget(weightLabel, 2, 0);
    person->addWidget(m_weight, 2, 1, 1, 3);
    person->addWidget(heightLabel, 3, 0);
    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(m_heightCm);
    heightRow->addWidget(firstUnit);
    heightRow->addWidget(m_inches);
    heightRow->addWidget(inchesUnit);
    person->addLayout(heightRow, 3, 1, 1, 3);
    person->addWidget(ageLabel, 4, 0);
    person->addWidget(m_age, 4, 1);
    person->addWidget(yearsLabel, 4, 2);
    person->addWidget(sexLabel, 5, 0);
    person->addWidget(m_sex, 5, 1);
    person->addWidget(bodyFatLabel, 6, 0);
    person->addWidget(m_bodyFat, 6, 1);
    person->addWidget(percentLabel, 6, 2);
    person->setColumnStretch(3, 1);
    person->setRowStretch(7, 1);
    // Under metric settings the inches field and its unit are hidden, and only the first field is
    // read, as centimetres.
    if (m_metric) {
        m_heightCm->setObjectName(QStringLiteral("heightEdit"));
        m_inches->hide();
        inchesUnit->hide();
    } else {
        m_heightCm->setObjectName(QStringLiteral("feetEdit"));
    }
    // Enabled and disabled together by PersonChosen; the two radio buttons are left out so the
    // choice can always be changed back.
    m_personWidgets = {weightLabel, m_weight, heightLabel, m_heightCm, firstUnit, m_inches, inchesUnit, ageLabel, m_age,
                       yearsLabel, sexLabel, m_sex, bodyFatLabel, m_bodyFat, percentLabel};

    // The activity: search, list, MET and duration, and the results.
    auto* activityBox = new QGroupBox(QStringLiteral("   Activity   "), this);
    auto* activity = new QGridLayout(activityBox);
    m_search->setPlaceholderText(QString());
    m_list->setObjectName(QStringLiteral("activityList"));
    SetUpList(m_list, {QStringLiteral("Activity")});
    m_list->horizontalHeader()->hide();
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Single selection, so ActivityChosen sees at most one row.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* searchLabel = Label(QStringLiteral("Filter Activities:"), this);
    searchLabel->setBuddy(m_search);
    activity->addWidget(searchLabel, 0, 0);
    activity->addWidget(m_search, 0, 1, 1, 2);
    activity->addWidget(m_list, 1, 0, 1, 3);
    activity->addWidget(Label(QStringLiteral("MET Value:"), this), 2, 0);
    activity->addWidget(m_met, 2, 1);
    activity->addWidget(Label(QStringLiteral("Duration:"), this), 3, 0);
    activity->addWidget(m_duration, 3, 1);
    activity->addWidget(Label(QStringLiteral("minutes"), this), 3, 2);
    activity->setRowStretch(1, 1);
    activity->setColumnStretch(2, 1);

    m_burnedCaption->setObjectName(QStringLiteral("burnedCaption"));
    m_additionalCaption->setObjectName(QStringLiteral("additionalCaption"));
    m_burnedCaption->setText(CalBurnBurnedCaption());
    m_additionalCaption->setText(CalBurnAdditionalCaption());
    auto* results = new QGridLayout;
    results->addWidget(m_burnedCaption, 0, 0);
    results->addWidget(m_burned, 0, 1);
    results->addWidget(m_additionalCaption, 1, 0);
    results->addWidget(m_additional, 1, 1);
    results->setColumnStretch(0, 1);

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("OK"), "okButton");
    buttons.Cancel->hide(); // Escape still closes
    // Enter in a field must not close the screen.
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);

    auto* groups = new QHBoxLayout;
    groups->addWidget(personBox, 2);
    groups->addWidget(activityBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(title, this));
    layout->addLayout(groups, 1);
    layout->addLayout(results);
    layout->addWidget(buttons.Box);
    resize(760, 520);

    // Preset from the profile and the latest weigh-in.
    const double latest = LatestWeighInWeight();
    // A weigh-in outside the accepted range is not offered; -1 is passed instead.
    m_weight->SetWeight(latest >= kMinWeight && latest <= kMaxWeight ? latest : -1);
    // Without a current user the height, age and sex fields keep their empty or first values.
    if (const TUser* user = CurrentUser()) {
        if (m_metric) {
            m_heightCm->setText(CentimetresText(user->UHeight));
        } else {
            QString feet;
            QString inches;
            FeetInchesTexts(user->UHeight, feet, inches);
            m_feet->setText(feet);
            m_inches->setText(inches);
        }
        m_age->setText(QString::number(user->GetUserAge()));
        m_sex->setCurrentIndex(user->USex == sexFemale ? 1 : 0);
    }
    // Taken after presetting, so the first Recompute does not run CheckWeight on the preset
    // weight.
    m_checkedWeight = m_weight->Text();
    // Filled before the connections below, so none of this triggers Recompute through signals;
    // PersonChosen makes the one first call.
    ShowAll();
    PersonChosen();

    // The two radio buttons are exclusive, so toggled on one of them fires on every switch.
    connect(m_average, &QRadioButton::toggled, this, &TFCalBurn::PersonChosen);
    connect(m_search, &QLineEdit::textChanged, this, &TFCalBurn::Search);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TFCalBurn::ActivityChosen);
    connect(m_met, &QLineEdit::textChanged, this, &TFCalBurn::Recompute);
    connect(m_duration, &QLineEdit::textChanged, this, &TFCalBurn::Recompute);
    connect(m_age, &QLineEdit::textChanged, this, &TFCalBurn::Recompute);
    connect(m_sex, &QComboBox::currentIndexChanged, this, &TFCalBurn::Recompute);
    connect(m_bodyFat, &QComboBox::currentTextChanged, this, &TFCalBurn::Recompute);
    // Weight and height, whose checks can raise warnings, recompute on leaving the field rather
    // than on each keystroke.
    connect(m_weight->Edit(), &QLineEdit::editingFinished, this, &TFCalBurn::Recompute);
    for (QLineEdit* height : {m_heightCm, m_inches})
        connect(height, &QLineEdit::editingFinished, this, &TFCalBurn::Recompute);
}

void TFCalBurn::ShowAll()
{
    const TSportList& list = ActivityList();
    // Identity mapping: row i shows list entry i.
    m_shown.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        m_shown[i] = int(i);
    // Signals stay blocked while the rows are rebuilt, so ActivityChosen does not run on a
    // half-built list.
    const QSignalBlocker blocker(m_list);
    m_list->clearContents();
    m_list->setRowCount(int(list.size()));
    for (int row = 0; row < int(list.size()); ++row)
        m_list->setItem(row, 0, new QTableWidgetItem(list[std::size_t(row)]->Activity));
}

void TFCalBurn::Search()
{
    // Clearing MET and duration runs Recompute, which empties both results; a new search starts
    // with no activity chosen.
    m_met->clear();
    m_duration->clear();
    const QString text = m_search->text().trimmed();
    // An empty or all-space filter shows every activity with none selected.
    if (text.isEmpty()) {
        ShowAll();
        return;
    }
    const TSportList& list = ActivityList();
    const TActivityMatches matches =
        FilterActivities(text, int(list.size()), [&list](int index) { return list[std::size_t(index)]->Activity; });
    // Positions in ActivityList, in the order FilterActivities returns them.
    m_shown = matches.Indexes;
    {
        const QSignalBlocker blocker(m_list);
        m_list->clearContents();
        m_list->setRowCount(int(m_shown.size()));
        for (int row = 0; row < int(m_shown.size()); ++row)
            m_list->setItem(row, 0, new QTableWidgetItem(list[std::size_t(m_shown[std::size_t(row)])]->Activity));
    }
    // Selected after the blocker is gone, so the best match fills MET and duration through
    // ActivityChosen; with Best at -1 nothing is selected.
    SelectRow(m_list, matches.Best);
}

void TFCalBurn::ActivityChosen()
{
    const int row = SingleSelectedRow(m_list);
    if (row < 0)
        return;
    // The row is translated through m_shown because a filtered list's rows are not list positions:
    // row 0 of a filter whose Indexes are {4, 9} is entry 4.
    const TSport& sport = *ActivityList()[std::size_t(m_shown[std::size_t(row)])];
    // Only copied: the person may change both freely afterwards.
    const QSignalBlocker metBlocker(m_met);
    const QSignalBlocker durationBlocker(m_duration);
    m_met->setText(FormatNumber(2, sport.METValue));
    m_duration->setText(QString::number(sport.DefaultPeriod));
    Recompute();
}

void TFCalBurn::PersonChosen()
{
    const bool specify = m_specify->isChecked();
    for (QWidget* widget : m_personWidgets)
        widget->setEnabled(specify);
    Recompute();
}

// Returns centimetres, or -1 after an unreadable height.
double TFCalBurn::ReadHeight()
{
    const THeightReading height = ReadCalBurnHeight(m_metric, m_heightCm->text(), m_feet->text(), m_inches->text());
    if (height.Warning.isEmpty()) {
        // Cleared on success, so the same fault typed again later is told again.
        m_warnedHeight.clear();
        return height.Centimetres;
    }
    // The warning moves the focus, which leaves another field and recomputes again: the same
    // fault is told once, until the height is changed.
    const QString texts = height.Warning + u'\n' + m_heightCm->text() + u'\n' + m_inches->text();
    if (texts == m_warnedHeight)
        return -1;
    m_warnedHeight = texts;
    Prompt::Warning(this, height.Warning);
    QLineEdit* focus = height.Focus == THeightField::Inches ? m_inches : m_heightCm;
    focus->setFocus();
    return -1;
}

void TFCalBurn::Recompute()
{
    // Prompts raised below move the focus and can fire editingFinished, which comes back here; the
    // nested call returns at once, and the scope guard clears the flag on every return.
    if (m_recomputing)
        return;
    m_recomputing = true;
    const auto done = qScopeGuard([this] { m_recomputing = false; });
    // Both results are cleared first, so any early return below leaves them empty.
    m_burned->clear();
    m_additional->clear();
    const std::optional<double> met = ReadCalBurnMET(m_met->text());
    if (!met)
        return;
    const std::optional<int> minutes = ReadDuration(m_duration->text());
    if (!minutes)
        return;
    double rate = 1; // an average person rests at 1440 kcal a day
    if (m_specify->isChecked()) {
        // Only a changed weight text is checked; it is recorded before CheckWeight as well as
        // after, so a call coming back during the check and the next Recompute both see it as
        // checked.
        if (m_weight->Text() != m_checkedWeight) {
            m_checkedWeight = m_weight->Text();
            m_weight->CheckWeight(m_weight);
            m_checkedWeight = m_weight->Text();
        }
        // The person's figures are read in order, weight, height, age, body fat; the first that
        // fails leaves the results empty.
        const double weight = m_weight->Weight();
        if (weight == -1)
            return;
        const double height = ReadHeight();
        if (height == -1)
            return;
        const std::optional<int> age = ReadCalBurnAge(m_age->text());
        if (!age)
            return;
        float bodyFat = -1;
        // With DontKnow chosen, -1 goes to PersonRate as the body fat.
        if (m_bodyFat->currentText() != DontKnow) {
            const std::optional<float> typed = ReadCalBurnBodyFat(m_bodyFat->currentText());
            if (!typed)
                return;
            bodyFat = *typed;
        }
        const std::optional<double> personRate =
            PersonRate(*age, m_sex->currentIndex() == 1 ? sexFemale : sexMale, weight, height, bodyFat);
        if (!personRate)
            return;
        rate = *personRate;
    }
    // With the average person chosen, rate stays 1.
    const TCalBurnResult result = CalBurnFigures(*met, *minutes, rate);
    m_burned->setText(result.Burned);
    m_additional->setText(result.Additional);
}
