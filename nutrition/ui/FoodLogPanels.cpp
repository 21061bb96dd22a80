/*
 * Three group boxes are stacked: energy balance, composition and nutrition plan. Their labels are
 * made once in the constructor and afterwards only get new titles, texts, styles, pictures and
 * visibility. Refresh turns the target document into a TFoodLogPanelTexts, and Show copies it onto
 * the labels. Refresh may then ask for a weigh-in, trigger the main window's weight log action and
 * show freshly computed texts again.
 */
#include "FoodLogPanels.h"

#include "FoodLogIcons.h"
#include "energy/FoodLogPanelTexts.h"
#include "energy/StatusPanels.h"
#include "shell/ui/Prompt.h"

#include <QAction>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMarkSize = 18;

// Plain, and any value not listed, falls through to bold with no colour.
QString ColorStyle(TFigureColor color)
{
    switch (color) {
    case TFigureColor::Red: return QStringLiteral("color: #C62828; font-weight: bold;");
    case TFigureColor::Blue: return QStringLiteral("color: #1565C0; font-weight: bold;");
    case TFigureColor::Plain: break;
    }
    return QStringLiteral("font-weight: bold;");
}

// Met and Missed map to their own icons, and every other mark maps to NotApplicable; each is
// rendered at 18 by 18 pixels.
QPixmap MarkPicture(TGoalMark mark)
{
    const TFoodLogIcon icon = mark == TGoalMark::Met      ? TFoodLogIcon::Met
                              : mark == TGoalMark::Missed ? TFoodLogIcon::NotMet
                                                          : TFoodLogIcon::NotApplicable;
    return FoodLogIcon(icon).pixmap(kMarkSize, kMarkSize);
}

} // namespace

// Figures are right-aligned and named so they can be found by object name. The layouts later move
// them into their group boxes.
QLabel* TFoodLogPanels::Value(const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The three target lines and the target mark are children of m_targetBlock, so hiding the block
// hides all four.
TFoodLogPanels::TFoodLogPanels(QWidget* parent)
    : QWidget(parent),
      m_balancePanel(new QGroupBox(this)),
      m_balanceDate(new QLabel(this)),
      m_eatenCaption(new QLabel(this)),
      m_burnedCaption(new QLabel(this)),
      m_eatenValue(Value("eatenValue")),
      m_burnedValue(Value("burnedValue")),
      m_balanceValue(Value("balanceValue")),
      m_compositionPanel(new QGroupBox(this)),
      m_compositionHeading(new QLabel(this)),
      m_grams{Value("proteinGrams"), Value("fatGrams"), Value("carbGrams"), Value("fiberGrams")},
      m_shares{Value("proteinShare"), Value("fatShare"), Value("carbShare")},
      m_perBodyweight{Value("proteinPerWeight"), Value("fatPerWeight"), Value("carbPerWeight")},
      m_planPanel(new QGroupBox(QStringLiteral("Nutrition Plan"), this)),
      m_goals{new QLabel(this), new QLabel(this), new QLabel(this)},
      m_goalMarks{new QLabel(this), new QLabel(this), new QLabel(this)},
      m_weightGoalLine(new QLabel(this)),
      m_targetBlock(new QWidget(this)),
      m_targetLine1(new QLabel(m_targetBlock)),
      m_targetLine2(new QLabel(m_targetBlock)),
      m_targetLine3(new QLabel(m_targetBlock)),
      m_targetMark(new QLabel(m_targetBlock))
{
    m_balanceDate->setObjectName(QStringLiteral("balanceDate"));
    m_compositionHeading->setObjectName(QStringLiteral("compositionHeading"));
    m_weightGoalLine->setObjectName(QStringLiteral("weightGoalLine"));
    m_targetLine1->setObjectName(QStringLiteral("targetLine1"));
    m_targetLine2->setObjectName(QStringLiteral("targetLine2"));
    m_targetLine3->setObjectName(QStringLiteral("targetLine3"));
    m_targetMark->setObjectName(QStringLiteral("targetMark"));
    m_balancePanel->setObjectName(QStringLiteral("balancePanel"));
    m_compositionPanel->setObjectName(QStringLiteral("compositionPanel"));
    m_planPanel->setObjectName(QStringLiteral("planPanel"));
    // Goal lines and marks are named with suffixes 1 to 3, and goal lines wrap so long goals stay
    // within the panel width.
    for (std::size_t i = 0; i < m_goals.size(); ++i) {
        m_goals[i]->setObjectName(QStringLiteral("goalLine%1").arg(i + 1));
        m_goals[i]->setWordWrap(true);
        m_goalMarks[i]->setObjectName(QStringLiteral("goalMark%1").arg(i + 1));
    }
    m_targetLine3->setWordWrap(true);

    auto* balance = new QGridLayout(m_balancePanel);
    balance->addWidget(m_balanceDate, 0, 0, 1, 2);
    balance->addWidget(m_eatenCaption, 1, 0);
    balance->addWidget(m_eatenValue, 1, 1);
    balance->addWidget(m_burnedCaption, 2, 0);
    balance->addWidget(m_burnedValue, 2, 1);
    balance->addWidget(new QLabel(QStringLiteral("Net Balance"), this), 3, 0);
    balance->addWidget(m_balanceValue, 3, 1);

    auto* composition = new QGridLayout(m_compositionPanel);
    composition->addWidget(m_compositionHeading, 0, 0, 1, 4);
    const char* rows[] = {"Protein", "Fats", "Carbs", "Fiber"};
    // Fiber, the fourth row, has grams only: shares and per-bodyweight figures exist for the first
    // three rows.
    for (int row = 0; row < 4; ++row) {
        composition->addWidget(new QLabel(QString::fromLatin1(rows[row]), this), row + 1, 0);
        composition->addWidget(m_grams[std::size_t(row)], row + 1, 1);
        if (row < 3) {
            composition->addWidget(m_shares[std::size_t(row)], row + 1, 2);
            composition->addWidget(m_perBodyweight[std::size_t(row)], row + 1, 3);
        }
    }

    auto* plan = new QGridLayout(m_planPanel);
    for (int i = 0; i < 3; ++i) {
        // Each mark is top-aligned so it stays beside the first line of a wrapped goal.
        plan->addWidget(m_goalMarks[std::size_t(i)], i, 0, Qt::AlignTop);
        plan->addWidget(m_goals[std::size_t(i)], i, 1);
    }
    // The weight goal takes row 3 and the target block row 4, each spanning both columns.
    plan->addWidget(m_weightGoalLine, 3, 0, 1, 2);
    auto* target = new QGridLayout(m_targetBlock);
    target->setContentsMargins(0, 0, 0, 0);
    // The mark spans the block's three text rows, and column 1 takes the spare width.
    target->addWidget(m_targetMark, 0, 0, 3, 1, Qt::AlignTop);
    target->addWidget(m_targetLine1, 0, 1);
    target->addWidget(m_targetLine2, 1, 1);
    target->addWidget(m_targetLine3, 2, 1);
    target->setColumnStretch(1, 1);
    plan->addWidget(m_targetBlock, 4, 0, 1, 2);
    plan->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_balancePanel);
    layout->addWidget(m_compositionPanel);
    layout->addWidget(m_planPanel);
    layout->addStretch();
    setMinimumWidth(300);
}

void TFoodLogPanels::Refresh(const TDaysMeals& target)
{
    // The labels are filled before any weigh-in question, so the panels are current while it is
    // asked.
    Show(FoodLogPanelTexts(target));
    AskForWeighIn(target);
}

void TFoodLogPanels::AskForWeighIn(const TDaysMeals& target)
{
    // Nothing happens unless TakeWeighInPrompt returns true and the user answers Yes.
    if (!TakeWeighInPrompt() || Prompt::Question(this, WeighInQuestion) != Prompt::Answer::Yes)
        return;
    // The weight log is the main window's: its action opens it on the main window's day and
    // refreshes the main window's panels afterwards.
    const QWidget* under = window()->parentWidget();
    // The action is looked up by object name in the top-level window under this screen. With no
    // parent window or no such action, nothing is triggered.
    auto* weightLog = under ? under->window()->findChild<QAction*>(QStringLiteral("WeightLogAction")) : nullptr;
    if (!weightLog)
        return;
    weightLog->trigger();
    // A new weigh-in moves the projection these panels show.
    Show(FoodLogPanelTexts(target));
}

void TFoodLogPanels::Show(const TFoodLogPanelTexts& texts)
{

    m_balancePanel->setTitle(texts.BalanceTitle);
    m_balanceDate->setText(texts.DateLine);
    m_eatenCaption->setText(texts.EatenCaption);
    m_burnedCaption->setText(texts.BurnedCaption);
    m_eatenValue->setText(texts.Eaten);
    m_burnedValue->setText(texts.Burned);
    m_balanceValue->setText(texts.Balance);
    m_balanceValue->setStyleSheet(ColorStyle(texts.BalanceColor));

    m_compositionPanel->setTitle(texts.CompositionTitle);
    m_compositionHeading->setText(texts.CompositionHeading);
    for (std::size_t i = 0; i < m_grams.size(); ++i)
        m_grams[i]->setText(texts.Grams[i]);
    for (std::size_t i = 0; i < m_shares.size(); ++i) {
        m_shares[i]->setText(texts.Shares[i]);
        m_perBodyweight[i]->setText(texts.PerBodyweight[i]);
    }

    for (std::size_t i = 0; i < m_goals.size(); ++i) {
        // texts.Goals may hold fewer than three goals; unused rows are hidden and any goals past
        // the third are ignored.
        const bool used = i < texts.Goals.size();
        m_goals[i]->setVisible(used);
        m_goalMarks[i]->setVisible(used);
        if (used) {
            m_goals[i]->setText(texts.Goals[i].Text);
            m_goalMarks[i]->setPixmap(MarkPicture(texts.Goals[i].Mark));
        }
    }
    m_weightGoalLine->setText(texts.WeightGoalLine);
    // The target texts are set even while the block is hidden.
    m_targetBlock->setVisible(texts.TargetShown);
    m_targetLine1->setText(texts.TargetLine1);
    m_targetLine2->setText(texts.TargetLine2);
    m_targetLine2->setStyleSheet(ColorStyle(texts.TargetColor));
    m_targetLine3->setText(texts.TargetLine3);
    m_targetMark->setPixmap(MarkPicture(texts.TargetMark));
}
