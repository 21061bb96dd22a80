/*
 * Edits the serving of one food the dialog owns: a quantity, a measure from the food's weights,
 * the grams they weigh and four nutrient figures. Typing a valid quantity or picking a measure
 * writes WModifier, WModifierString or WIndex into the food and calls Refresh, which rewrites
 * every figure from GetDietComp and then calls the Refreshed hook. An edited nutrient is turned
 * back into grams, and the measure moves to the last entry of the list. The event filter commits
 * the quantity or a nutrient when focus steps out of it. accept commits changed nutrients, then
 * the quantity, and only then calls Finish.
 */
#include "ServingDialog.h"

#include "EnergyPie.h"
#include "nutrition/QuantityInput.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The most characters the quantity field accepts.
constexpr int kQuantityLength = 10;
// More food than this in one entry is a slip of the keys (99999999 eggs), not a serving.
constexpr double kMaxEntryGrams = 10000;

// Read from the settings on each call, so captions and conversions follow the energy unit in force
// when the dialog is built.
bool Kilojoules() { return AppConfigurator().EnergySystem() == eKJ; }

// Both the main Return key and the keypad Enter key count.
bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus that leaves because another window came up, or this one went away, is not the user
// stepping out of the field.
bool IsStepOut(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// m_food is declared before m_nutrients, so it is already set when the nutrient fields read
// Proteins, Fats, Carbs and Energy from it. In kilojoule mode the energy field converts the stored
// kcal with Units::KJPerKcal for display.
TServingDialog::TServingDialog(std::unique_ptr<TWFoodItem> food, TVariant variant, const QString& header,
                               QWidget* parent)
    : QDialog(parent),
      m_food(std::move(food)),
      m_layout(new QVBoxLayout(this)),
      m_quantityEdit(new QLineEdit(this)),
      m_measureCombo(new QComboBox(this)),
      m_gramsEdit(MakeNumberField(QStringLiteral("gramsEdit"), this)),
      m_gramsLabel(new QLabel(QStringLiteral("grams"), this)),
      m_nutrients{{{MakeNumberField(QStringLiteral("proteinEdit"), this), m_food->Proteins, "Invalid protein number"},
                   {MakeNumberField(QStringLiteral("fatEdit"), this), m_food->Fats, "Invalid fats number"},
                   {MakeNumberField(QStringLiteral("carbEdit"), this), m_food->Carbs, "Invalid carbs number"},
                   {MakeNumberField(QStringLiteral("caloriesEdit"), this), m_food->Energy,
                    Kilojoules() ? "Invalid kilojoules number" : "Invalid calories number",
                    Kilojoules() ? Units::KJPerKcal : 1}}},
      m_energyPie(new TEnergyPie(QString(), this)),
      m_okButton(nullptr),
      m_cancelButton(nullptr)
{
    auto* headerLabel = new QLabel(header, this);
    QFont headerFont = headerLabel->font();
    headerFont.setBold(true);
    headerLabel->setFont(headerFont);
    m_layout->addWidget(headerLabel);

    m_quantityEdit->setObjectName(QStringLiteral("quantityEdit"));
    m_quantityEdit->setMaxLength(kQuantityLength);
    m_quantityEdit->setMaximumWidth(90);
    // The quantity field starts from the text the food already carries.
    m_quantityEdit->setText(m_food->WModifierString);
    m_measureCombo->setObjectName(QStringLiteral("measureCombo"));
    m_measureCombo->setMinimumContentsLength(16);
    m_gramsEdit->setReadOnly(true);
    m_energyPie->setObjectName(QStringLiteral("energyPie"));

    const bool recipe = m_food->IsRecipe();
    bool hasGramsMeasure = false;
    for (const TWeightItem& w : m_food->Weights) {
        m_measureCombo->addItem(w.Name);
        hasGramsMeasure = hasGramsMeasure || w.Name == u"grams";
    }
    // The log dialog does not repeat a measure the food already calls "grams".
    if (!recipe && !(variant == TVariant::LogFood && hasGramsMeasure))
        m_measureCombo->addItem(QStringLiteral("grams"));
    // A WIndex beyond the list leaves no measure selected. For example, a recipe with 3 weights
    // gets no "grams" entry, so count is 3 and a WIndex of 3 gives -1.
    m_measureCombo->setCurrentIndex(m_food->WIndex < m_measureCombo->count() ? m_food->WIndex : -1);

    m_gramsEdit->setVisible(!recipe);
    m_gramsLabel->setVisible(!recipe);
    // Recipes show no grams and allow no nutrient edits. A nutrient the food has none of per 100 g
    // stays disabled, since CommitNutrient divides by Per100g.
    for (TNutrientField& field : m_nutrients)
        field.Edit->setEnabled(!recipe && field.Per100g != 0);

    auto* servingBox = new QGroupBox(QStringLiteral("Serving Size"), this);
    auto* grid = new QGridLayout(servingBox);
    grid->addWidget(new QLabel(QStringLiteral("Quantity:"), servingBox), 0, 0);
    grid->addWidget(m_quantityEdit, 0, 1);
    grid->addWidget(m_measureCombo, 0, 2, 1, 2);
    grid->addWidget(m_gramsEdit, 1, 1);
    grid->addWidget(m_gramsLabel, 1, 2);
    // The captions follow the order of m_nutrients: protein, fat, carbohydrate, energy.
    const char* captions[] = {"Protein(g)", "Fat(g)", "Carb(g)", Kilojoules() ? "Kilojoules" : "Calories"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), servingBox), 2 + i, 0);
        grid->addWidget(m_nutrients[std::size_t(i)].Edit, 2 + i, 1);
    }
    // The pie fills rows 1 to 5 of column 3, and that column takes the spare width.
    grid->addWidget(m_energyPie, 1, 3, 5, 1);
    grid->setColumnStretch(3, 1);
    m_layout->addWidget(servingBox);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    m_okButton = buttons.Accept;
    m_cancelButton = buttons.Cancel;
    buttons.Accept->setDefault(true);
    m_layout->addWidget(buttons.Box);

    // textEdited and activated fire only on user input, not on setText or setCurrentIndex, so
    // Refresh rewriting the fields does not loop back here.
    connect(m_quantityEdit, &QLineEdit::textEdited, this, &TServingDialog::QuantityTyped);
    connect(m_measureCombo, &QComboBox::activated, this, &TServingDialog::MeasureChosen);
    // The filter sees focus-out and Enter on these fields before the fields handle them.
    m_quantityEdit->installEventFilter(this);
    for (TNutrientField& field : m_nutrients)
        field.Edit->installEventFilter(this);

    setWindowTitle(m_food->Name);
    // The pie is filled once here; Refresh does not touch it.
    m_energyPie->SetSlices(EnergyBySource(m_food->GetDietComp()));
    Refresh();
    m_quantityEdit->setFocus();
    // Selecting the text lets the first keystroke replace the shown quantity.
    m_quantityEdit->selectAll();
}

TServingDialog::~TServingDialog() = default;

// After this the dialog holds no food, so Food and anything that reaches Refresh must not run
// again.
std::unique_ptr<TWFoodItem> TServingDialog::TakeFood() { return std::move(m_food); }

// Each nutrient value is multiplied by its ShownPerStored before it is written with 2 decimals.
// For example, 250 kcal of energy in kilojoule mode shows 250 × KJPerKcal.
void TServingDialog::Refresh()
{
    const TDietComp comp = m_food->GetDietComp();
    m_gramsEdit->setText(FormatNumber(2, comp.G));
    const double values[] = {comp.P, comp.F, comp.C, comp.Calories};
    for (std::size_t i = 0; i < m_nutrients.size(); ++i)
        m_nutrients[i].Edit->setText(FormatNumber(2, values[i] * m_nutrients[i].ShownPerStored));
    Refreshed();
}

// A quantity is rejected when the food it weighs in the current measure exceeds kMaxEntryGrams.
// For example, 99999999 eggs weigh far more than 10000 g.
std::optional<TQuantityInput> TServingDialog::ReadServing(const QString& text) const
{
    auto quantity = ReadPositiveQuantity(text);
    if (quantity && m_food->GramsOf(quantity->Value) > kMaxEntryGrams)
        return std::nullopt;
    return quantity;
}

// Half-typed or invalid text is ignored without a message: the food keeps its last valid quantity
// until the field is committed.
void TServingDialog::QuantityTyped(const QString& text)
{
    if (const auto quantity = ReadServing(text)) {
        m_food->WModifierString = quantity->Text;
        m_food->WModifier = quantity->Value;
        Refresh();
    }
}

// Only the measure changes; the quantity stays, and the grams and nutrients are recomputed.
void TServingDialog::MeasureChosen(int index)
{
    m_food->WIndex = index;
    Refresh();
}

// On failure the grams field is cleared, so no stale weight stays beside a bad quantity.
// m_checking is raised around the warning so that the focus moves it causes are not filtered as a
// step out.
bool TServingDialog::CommitQuantity()
{
    const auto quantity = ReadServing(m_quantityEdit->text());
    if (!quantity) {
        m_gramsEdit->clear();
        m_checking = true;
        Prompt::Warning(this, QStringLiteral("Invalid serving size"));
        m_checking = false;
        m_quantityEdit->setFocus();
        return false;
    }
    m_food->WModifierString = quantity->Text;
    m_food->WModifier = quantity->Value;
    Refresh();
    return true;
}

// Grams come from amount ÷ ShownPerStored × 100 ÷ Per100g. For example, 10 g of protein typed for
// a food with 20 g per 100 g gives 10 × 100 ÷ 20 = 50 grams, which becomes the quantity in the
// last measure of the list.
bool TServingDialog::CommitNutrient(TNutrientField& field)
{
    const auto amount = ReadPositiveQuantity(field.Edit->text());
    if (!amount || amount->Value / field.ShownPerStored * 100 / field.Per100g > kMaxEntryGrams) {
        m_checking = true;
        Prompt::Warning(this, QString::fromLatin1(field.Message));
        m_checking = false;
        field.Edit->setFocus();
        return false;
    }
    const double exactGrams = amount->Value / field.ShownPerStored * 100 / field.Per100g;
    const QString grams = FormatNumber(2, exactGrams);
    m_quantityEdit->setText(grams);
    // Tiny amounts round to "0" grams, which is no quantity: keep the exact grams then.
    const auto quantity = ReadPositiveQuantity(grams);
    m_food->WModifierString = quantity ? quantity->Text : grams;
    m_food->WModifier = quantity ? quantity->Value : exactGrams;
    // The combo and WIndex are set to the same last entry so the food and the picker agree before
    // Refresh.
    m_measureCombo->setCurrentIndex(m_measureCombo->count() - 1);
    m_food->WIndex = m_measureCombo->count() - 1;
    Refresh();
    return true;
}

// Each successful commit calls Refresh, whose setText clears every field's modified flag. So only
// the first changed field, in protein, fat, carbohydrate, energy order, is committed. A failure
// stops here and returns false.
bool TServingDialog::CommitChangedNutrients()
{
    for (TNutrientField& field : m_nutrients)
        if (field.Edit->isModified() && !CommitNutrient(field))
            return false;
    return true;
}

bool TServingDialog::FocusGoesTo(const QPushButton* button) const { return QApplication::focusWidget() == button; }

bool TServingDialog::eventFilter(QObject* watched, QEvent* event)
{
    // While a warning is up, events pass through untouched.
    if (m_checking)
        return QDialog::eventFilter(watched, event);
    if (watched == m_quantityEdit) {
        // OK checks the fields itself; Cancel leaves without checking.
        if (IsStepOut(event) && !FocusGoesTo(m_cancelButton) && !FocusGoesTo(m_okButton))
            CommitQuantity();
        return QDialog::eventFilter(watched, event);
    }
    for (TNutrientField& field : m_nutrients) {
        if (watched != field.Edit)
            continue;
        // The key is swallowed even when the field is unchanged, so the default OK button is never
        // pressed from a nutrient field.
        if (IsEnter(event)) {
            // Enter takes the amount; it does not press OK from here.
            if (field.Edit->isModified())
                CommitNutrient(field);
            return true;
        }
        // A nutrient field is committed on step-out only when the user changed it, unlike the
        // quantity field.
        if (IsStepOut(event) && field.Edit->isModified() && !FocusGoesTo(m_cancelButton) && !FocusGoesTo(m_okButton))
            CommitNutrient(field);
    }
    return QDialog::eventFilter(watched, event);
}

// The nutrients are committed first because CommitNutrient rewrites the quantity field, which
// CommitQuantity then reads. Finish runs only after both pass, and before the dialog closes.
void TServingDialog::accept()
{
    if (!CommitChangedNutrients() || !CommitQuantity())
        return;
    Finish();
    QDialog::accept();
}
