#include "FDietCompForm.h"

#include "GoalMarks.h"
#include "shell/Configurator.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kNames[] = {"protein", "fats", "carbs"};
const char* const kSwitchTexts[][2] = {
    {"No Protein Goals Set", "Set Protein Goals to"},
    {"No Fats Goals Set", "Set Fats Goals to"},
    {"No Carb Goals Set", "Set Carb Goals to"},
};
constexpr int kSwitchOn = 1;

QStringList MeasurementTexts()
{
    const bool kilojoules = AppConfigurator().EnergySystem() == eKJ;
    const bool imperial = AppConfigurator().MetricSystem() == msUS_Imperial;
    return {QStringLiteral("grams"), kilojoules ? QStringLiteral("kilojoules") : QStringLiteral("calories"),
            imperial ? QStringLiteral("grams per lbs") : QStringLiteral("grams per kg"),
            kilojoules ? QStringLiteral("% of the kilojoules") : QStringLiteral("% of the calories")};
}

QLabel* ColumnCaption(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    return caption;
}

QComboBox* Choice(const QStringList& items, const QString& name, QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(name);
    choice->addItems(items);
    return choice;
}

} // namespace

TFDietCompForm::TFDietCompForm(QWidget* parent) : TFieldEditorDialog(parent), m_allowanceEdit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("dietCompForm"));
    setWindowTitle(QStringLiteral("Dietary Composition Goal Setting"));

    auto* header = new QLabel(QStringLiteral("Define my current dietary composition goals"), this);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.25);
    header->setFont(headerFont);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    const char* const captions[] = {"Nutrient/Goal", "Qualifier", "Quantity", "Measurement"};
    for (int column = 0; column < 4; ++column)
        grid->addWidget(ColumnCaption(QString::fromLatin1(captions[column]), this), 0, column);
    const QStringList qualifiers = {QStringLiteral("at least"), QStringLiteral("exactly"), QStringLiteral("at most")};
    for (int nutrient = 0; nutrient < 3; ++nutrient) {
        const QString name = QString::fromLatin1(kNames[nutrient]);
        TRowFields& row = m_rows[std::size_t(nutrient)];
        row.Switch = Choice({QString::fromLatin1(kSwitchTexts[nutrient][0]), QString::fromLatin1(kSwitchTexts[nutrient][1])},
                            name + QStringLiteral("Switch"), this);
        row.Qualifier = Choice(qualifiers, name + QStringLiteral("Qualifier"), this);
        row.Quantity = new QLineEdit(this);
        row.Quantity->setObjectName(name + QStringLiteral("Quantity"));
        row.Quantity->setAlignment(Qt::AlignRight);
        row.Quantity->setMaximumWidth(row.Quantity->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        row.Measurement = Choice(MeasurementTexts(), name + QStringLiteral("Measurement"), this);
        grid->addWidget(row.Switch, nutrient + 1, 0);
        grid->addWidget(row.Qualifier, nutrient + 1, 1);
        grid->addWidget(row.Quantity, nutrient + 1, 2);
        grid->addWidget(row.Measurement, nutrient + 1, 3);
        connect(row.Switch, &QComboBox::currentIndexChanged, this, [this, nutrient] { EnableRow(nutrient); });
    }

    // The explanation shows the very mark that a missed goal gets.
    auto* markPicture = new QLabel(this);
    markPicture->setPixmap(GoalMarkPixmap(TGoalMark::Missed, fontMetrics().height(), devicePixelRatioF()));
    auto* markLine = new QHBoxLayout;
    markLine->addWidget(markPicture);
    markLine->addWidget(new QLabel(QStringLiteral("(failure) mark on a given nutrition goal?"), this));
    markLine->addStretch();
    auto* allowanceLine = new QHBoxLayout;
    auto* allowanceLabel = new QLabel(QStringLiteral("Standard Goal Deviation Allowance(0-10%):"), this);
    allowanceLabel->setBuddy(m_allowanceEdit);
    m_allowanceEdit->setObjectName(QStringLiteral("allowanceEdit"));
    m_allowanceEdit->setAlignment(Qt::AlignRight);
    m_allowanceEdit->setMaximumWidth(m_allowanceEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    allowanceLine->addWidget(allowanceLabel);
    allowanceLine->addWidget(m_allowanceEdit);
    allowanceLine->addStretch();

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("Adopt Dietary Goals"), "adoptButton");
    buttons.Accept->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(
        QStringLiteral("How much deviation from your plan do you want Brelvane to allow before showing you"), this));
    layout->addLayout(markLine);
    layout->addLayout(allowanceLine);
    layout->addSpacing(6);
    layout->addWidget(buttons.Box);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const TDietCompStat* latest = LatestGoals();
    Show(latest ? DietGoalEntryFrom(latest->DietCompList) : DefaultDietGoalEntry());
    KeepFieldsAsStart();
}

void TFDietCompForm::Show(const TDietGoalEntry& entry)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const TDietGoalRow& row = entry.Rows[i];
        m_rows[i].Switch->setCurrentIndex(row.On ? kSwitchOn : 0);
        m_rows[i].Qualifier->setCurrentIndex(row.Qualifier);
        m_rows[i].Quantity->setText(row.Quantity);
        m_rows[i].Measurement->setCurrentIndex(row.Measurement);
        EnableRow(int(i));
    }
    m_allowanceEdit->setText(entry.Allowance);
}

TDietGoalEntry TFDietCompForm::Entry() const
{
    TDietGoalEntry entry;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        entry.Rows[i].On = m_rows[i].Switch->currentIndex() == kSwitchOn;
        entry.Rows[i].Qualifier = m_rows[i].Qualifier->currentIndex();
        entry.Rows[i].Quantity = m_rows[i].Quantity->text();
        entry.Rows[i].Measurement = m_rows[i].Measurement->currentIndex();
    }
    entry.Allowance = m_allowanceEdit->text();
    return entry;
}

void TFDietCompForm::EnableRow(int nutrient)
{
    const TRowFields& row = m_rows[std::size_t(nutrient)];
    const bool on = row.Switch->currentIndex() == kSwitchOn;
    row.Qualifier->setEnabled(on);
    row.Quantity->setEnabled(on);
    row.Measurement->setEnabled(on);
}

void TFDietCompForm::accept()
{
    const TDietGoalCheck check = CheckDietGoals(Entry());
    if (!check.Passed()) {
        Prompt::Warning(this, check.Refusal);
        QLineEdit* field = check.Field == TDietGoalCheck::AllowanceField ? m_allowanceEdit
                                                                         : m_rows[std::size_t(check.Field)].Quantity;
        field->setFocus();
        field->selectAll();
        return;
    }
    try {
        AdoptDietGoals(check.Goals);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("Your goals could not be saved.\n\n%1").arg(e.Message()));
        return;
    }
    QDialog::accept();
}
