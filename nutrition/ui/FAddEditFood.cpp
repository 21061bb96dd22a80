/*
 * Builds and runs the editor dialog over a user food held in memory. Name, barcode, portion and
 * nutrient fields are committed one at a time when the user presses Enter or steps out, through
 * the event filter; each nutrient writes into the food through a pointer kept in m_fields, and the
 * values are those of the portion in m_portion. The measure grid holds the food's serving
 * measures, edited by buttons or copied from the library grid. accept commits what is left,
 * checks, scales back to 100 g and stores; Discard and the destructor restore the backup.
 */
#include "FAddEditFood.h"

#include "MeasureGrid.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodEditing.h"
#include "nutrition/FoodWeights.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/QuantityInput.h"
#include "nutrition/UserFoods.h"
#include "shell/Configurator.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The own-measure grid never shows fewer rows than this, so there are always empty rows to fill;
// deleting a row adds one back at the end.
constexpr int kMinMeasureRows = 20;

// Focus that leaves because another window came up is not the user stepping out.
bool IsStepOut(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Tab, a click elsewhere and other reasons count as stepping out and commit the field.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Both the main Return key and the keypad Enter take the value.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

std::unique_ptr<TUserFood> NewFood()
{
    auto food = std::make_unique<TUserFood>(QStringLiteral("A new food"));
    food->CategoryID = FoodTree().UserFoodCategoryIndex();
    return food;
}

} // namespace

// m_newFood is declared before m_food, so it is built first and m_food can point at it. A new food
// has no backup: on Cancel it is simply dropped with m_newFood.
TFAddEditFood::TFAddEditFood(QWidget* parent) : TFieldEditorDialog(parent), m_newFood(NewFood()), m_food(m_newFood.get())
{
    setWindowTitle(QStringLiteral("New Food"));
    Build();
}

TFAddEditFood::TFAddEditFood(TUserFood& food, QWidget* parent)
    : TFieldEditorDialog(parent), m_food(&food), m_backup(std::make_unique<TUserFood>(food))
{
    setWindowTitle(QStringLiteral("Editing ") + food.Name);
    // The food's place among the frequent foods is kept so accept can refresh that entry after
    // saving.
    if (FrequentFoodsLoaded())
        m_frequentIndex = FindFrequentFood(food);
    // The fields show the values of the portion the user entered them for.
    if (food.ServingSize > 0 && food.ServingSize != 100)
        ScaleFoodValues(food, food.ServingSize / 100);
    // A food without a serving size keeps the default 100 g portion and unscaled values; a 250 g
    // serving has had its values multiplied by 2.5 above, and the portion field shows 250.
    if (food.ServingSize > 0)
        m_portion = food.ServingSize;
    Build();
}

TFAddEditFood::~TFAddEditFood()
{
    // Closed without OK or Cancel (the screen went away): the food is as it was.
    if (!m_closing && m_backup)
        m_food->Overwrite(*m_backup);
}

void TFAddEditFood::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* main = new QFormLayout;
    top->addLayout(main);
    m_nameEdit = new QLineEdit(m_food->Name, this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    main->addRow(QStringLiteral("Food Name:"), m_nameEdit);
    m_categoryCombo = new QComboBox(this);
    m_categoryCombo->setObjectName(QStringLiteral("categoryCombo"));
    const TFoodTree& tree = FoodTree();
    // Only the categories before the recipe category are offered, so a combo index equals a
    // category index.
    for (int i = 0; i < tree.RecipeCategoryIndex(); ++i)
        m_categoryCombo->addItem(tree.Categories[std::size_t(i)]->Category);
    // A food filed outside those categories is shown under the user-food category; the food itself
    // only changes if the user picks a category, because CategoryChosen is connected later.
    const int category = m_food->CategoryID >= 0 && m_food->CategoryID < tree.RecipeCategoryIndex()
                             ? m_food->CategoryID
                             : tree.UserFoodCategoryIndex();
    m_categoryCombo->setCurrentIndex(category);
    main->addRow(QStringLiteral("Food Category:"), m_categoryCombo);
    // Typed or scanned: a scanner's Enter takes the digits as any field's Enter does.
    m_barcodeEdit = new QLineEdit(m_food->Barcode.Text(), this);
    m_barcodeEdit->setObjectName(QStringLiteral("barcodeEdit"));
    m_barcodeEdit->setMaxLength(TBarcode::kMaxDigits);
    m_barcodeEdit->setPlaceholderText(QStringLiteral("the digits under the bars"));
    // Only digits can be typed; whether they form a barcode is decided by TBarcode::FromText on
    // commit.
    m_barcodeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_barcodeEdit));
    main->addRow(QStringLiteral("Barcode:"), m_barcodeEdit);

    const auto withUnit = [this](QLineEdit* edit, const QString& unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(unit, this));
        row->addStretch();
        return row;
    };
    m_portionEdit = MakeNumberField(QStringLiteral("portionEdit"), this);
    main->addRow(QStringLiteral("Serving Size:"), withUnit(m_portionEdit, QStringLiteral("grams")));

    TUserFood& f = *m_food;
    // Each field pairs its edit with the address of the food member it writes; m_food does not
    // change while the dialog is open, so the pointers stay valid. unit becomes PercentUnit, with
    // 0 where no percent form exists.
    const auto field = [this](const char* name, double* value, double unit, const char* message, TFieldKind kind) {
        m_fields.push_back({MakeNumberField(QString::fromLatin1(name), this), value, unit, message, kind});
        return m_fields.back().Edit;
    };
    main->addRow(QStringLiteral("Protein:"), withUnit(field("proteinEdit", &f.Proteins, 0, "Invalid protein grams", TFieldKind::Plain), QStringLiteral("g")));
    main->addRow(QStringLiteral("Fat:"), withUnit(field("fatEdit", &f.Fats, 0, "Invalid fat grams", TFieldKind::Plain), QStringLiteral("g")));
    main->addRow(QStringLiteral("Carbs:"), withUnit(field("carbEdit", &f.Carbs, 0, "Invalid carb grams", TFieldKind::Plain), QStringLiteral("g")));
    main->addRow(QStringLiteral("Alcohol:"), withUnit(field("alcoholEdit", &f.Alcohol, 0, "Invalid alcohol grams", TFieldKind::Plain), QStringLiteral("g")));
    main->addRow(QStringLiteral("Fiber:"), withUnit(field("fiberEdit", &f.Fiber, 0, "Invalid fiber grams", TFieldKind::Plain), QStringLiteral("g")));
    auto* energyRow = new QHBoxLayout;
    energyRow->addWidget(field("energyEdit", &f.Energy, 0, "Invalid number of calories specified", TFieldKind::Energy));
    m_energyUnitCombo = new QComboBox(this);
    m_energyUnitCombo->setObjectName(QStringLiteral("energyUnitCombo"));
    m_energyUnitCombo->addItems({QStringLiteral("calories"), QStringLiteral("kj")});
    // The unit shown first follows the configured energy system; the food's value stays in kcal
    // either way.
    m_energyUnitCombo->setCurrentIndex(AppConfigurator().EnergySystem() == eKJ ? 1 : 0);
    energyRow->addWidget(m_energyUnitCombo);
    energyRow->addStretch();
    main->addRow(QStringLiteral("Energy:"), energyRow);

    auto* extra = new QGroupBox(QStringLiteral("Track Additional Nutritents (Optional)"), this);
    auto* extraForm = new QFormLayout(extra);
    top->addWidget(extra);
    extraForm->addRow(QStringLiteral("Saturated Fats:"), withUnit(field("saturatedFatEdit", &f.EN[ENSaturatedFats], kSaturatedFatPerPercent, "Invalid saturated fats grams", TFieldKind::SaturatedFats), QStringLiteral("g")));
    extraForm->addRow(QStringLiteral("Cholesterol:"), withUnit(field("cholesterolEdit", &f.EN[ENCholesterol], kCholesterolPerPercent, "You have entered an invalid amount of Cholesterol miligrams", TFieldKind::Plain), QStringLiteral("mg")));
    extraForm->addRow(QStringLiteral("Sugars:"), withUnit(field("sugarsEdit", &f.EN[ENSugars], 0, "You have entered an invalid amount of Sugar grams", TFieldKind::Sugars), QStringLiteral("g")));
    extraForm->addRow(QStringLiteral("Sodium:"), withUnit(field("sodiumEdit", &f.EN[ENSodium], kSodiumPerPercent, "You have entered an invalid amount of Sodium miligrams", TFieldKind::Plain), QStringLiteral("mg")));
    extraForm->addRow(QStringLiteral("Calcium:"), withUnit(field("calciumEdit", &f.EN[ENCalcium], kCalciumPerPercent, "You have entered an invalid amount of Calcium miligrams", TFieldKind::Plain), QStringLiteral("mg")));
    extraForm->addRow(QStringLiteral("Potassium:"), withUnit(field("potassiumEdit", &f.EN[ENPotassium], kPotassiumPerPercent, "You have entered an invalid amount of Potassium miligrams", TFieldKind::Plain), QStringLiteral("mg")));
    extraForm->addRow(new QLabel(QStringLiteral("Enter 10 for 10g or 10% for 10%DV"), extra));

    // The food's own measures, the library beside them.
    auto* grids = new QHBoxLayout;
    layout->addLayout(grids, 1);
    auto* own = new QVBoxLayout;
    grids->addLayout(own, 1);
    own->addWidget(new QLabel(QStringLiteral("Default Serving Sizes"), this));
    m_measureGrid = MakeMeasureGrid(QStringLiteral("measureGrid"), this);
    // A food with more measures than kMinMeasureRows gets a row for each.
    m_measureGrid->setRowCount(std::max(kMinMeasureRows, int(m_food->Weights.size())));
    for (std::size_t i = 0; i < m_food->Weights.size(); ++i)
        SetMeasureRow(*m_measureGrid, int(i), m_food->Weights[i]);
    own->addWidget(m_measureGrid);
    auto* ownButtons = new QHBoxLayout;
    own->addLayout(ownButtons);
    const auto button = [this](const char* caption, const char* name) {
        return MakeButton(QString::fromLatin1(caption), QString::fromLatin1(name), this);
    };
    QPushButton* newButton = button("New", "newMeasureButton");
    QPushButton* deleteButton = button("Delete", "deleteMeasureButton");
    QPushButton* upButton = button("Up", "upMeasureButton");
    QPushButton* downButton = button("Down", "downMeasureButton");
    for (QPushButton* b : {newButton, deleteButton, upButton, downButton})
        ownButtons->addWidget(b);
    connect(newButton, &QPushButton::clicked, this, &TFAddEditFood::NewMeasure);
    connect(deleteButton, &QPushButton::clicked, this, &TFAddEditFood::DeleteMeasure);
    connect(upButton, &QPushButton::clicked, this, [this] { MoveMeasure(-1); });
    connect(downButton, &QPushButton::clicked, this, [this] { MoveMeasure(1); });

    auto* middle = new QVBoxLayout;
    grids->addLayout(middle);
    middle->addStretch();
    QPushButton* copyButton = button("Copy <<", "copyMeasureButton");
    middle->addWidget(copyButton);
    middle->addStretch();
    connect(copyButton, &QPushButton::clicked, this, &TFAddEditFood::CopyMeasure);

    auto* library = new QVBoxLayout;
    grids->addLayout(library, 1);
    library->addWidget(new QLabel(QStringLiteral("Predefined units of measurement"), this));
    m_libraryGrid = MakeMeasureGrid(QStringLiteral("libraryGrid"), this);
    // The library is read-only, and whole rows are selected so Copy takes all three cells.
    m_libraryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_libraryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const TWeightList& weights = FoodWeights();
    m_libraryGrid->setRowCount(int(weights.size()));
    for (std::size_t i = 0; i < weights.size(); ++i)
        SetMeasureRow(*m_libraryGrid, int(i), weights[i]);
    library->addWidget(m_libraryGrid);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    m_cancelButton = buttons.Cancel;
    // OK does not become the default button when it gets focus, so Enter in a field does not press
    // it.
    buttons.Accept->setAutoDefault(false);
    layout->addWidget(buttons.Box);

    // Edits are watched so that Enter and leaving commit them; the combos commit through their
    // signals.
    for (const TNutrientField& f2 : m_fields)
        f2.Edit->installEventFilter(this);
    m_nameEdit->installEventFilter(this);
    m_barcodeEdit->installEventFilter(this);
    m_portionEdit->installEventFilter(this);
    // Connected after the combos' starting indexes are set, so building does not rewrite the
    // energy or the category.
    connect(m_energyUnitCombo, &QComboBox::currentIndexChanged, this, &TFAddEditFood::EnergyUnitChosen);
    connect(m_categoryCombo, &QComboBox::currentIndexChanged, this, &TFAddEditFood::CategoryChosen);
    connect(m_measureGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        MeasureCellEntered(row, column);
    });
    connect(m_measureGrid, &QTableWidget::itemChanged, this, &TFAddEditFood::MeasureItemChanged);
    // setText leaves each edit unmodified, so later only what the user types is committed.
    ShowValues();
    KeepFieldsAsStart();
    // Room for both measure grids side by side.
    resize(sizeHint().expandedTo(QSize(820, 600)));
}

// Index 1 is "kj", as added in Build.
bool TFAddEditFood::Kilojoules() const { return m_energyUnitCombo->currentIndex() == 1; }

void TFAddEditFood::ShowValues()
{
    m_portionEdit->setText(FormatNumber(2, m_portion));
    for (const TNutrientField& field : m_fields) {
        // Energy is held in kcal and shown in kJ when that unit is chosen: 100 kcal shows as 100 ×
        // Units::KJPerKcal.
        const double shown = field.Kind == TFieldKind::Energy && Kilojoules() ? *field.Value * Units::KJPerKcal : *field.Value;
        field.Edit->setText(FormatNumber(2, shown));
    }
}

bool TFAddEditFood::Refuse(QLineEdit* field, const QString& message)
{
    // m_checking makes the event filter ignore the focus leaving for the warning and coming back,
    // so a refusal neither commits again nor loops.
    m_checking = true;
    Prompt::Warning(this, message);
    field->setFocus();
    field->selectAll();
    m_checking = false;
    // Always false, so callers can return its result directly.
    return false;
}

bool TFAddEditFood::CommitName()
{
    const QString name = m_nameEdit->text().trimmed();
    // A name of only spaces counts as empty.
    if (name.isEmpty())
        return Refuse(m_nameEdit, QStringLiteral("Food name is required!"));
    m_food->Name = name;
    m_nameEdit->setModified(false);
    return true;
}

bool TFAddEditFood::CommitBarcode()
{
    const QString text = m_barcodeEdit->text().trimmed();
    const TBarcode barcode = TBarcode::FromText(text);
    // An empty field clears the barcode; text that FromText does not accept is refused.
    if (!text.isEmpty() && barcode.IsEmpty())
        return Refuse(m_barcodeEdit, QStringLiteral("A barcode is 8 to 14 digits (EAN-8, UPC, EAN-13 or GTIN-14)."));
    m_food->Barcode = barcode;
    m_barcodeEdit->setModified(false);
    return true;
}

bool TFAddEditFood::CommitPortion()
{
    const std::optional<double> portion = ReadNutrientAmount(m_portionEdit->text());
    // Zero or a negative portion is refused, because the values are scaled by 100 / portion on
    // save.
    if (!portion || *portion <= 0)
        return Refuse(m_portionEdit, QStringLiteral("Invalid Number Supplied For Portion Size"));
    // Only the portion changes; the values stay, so they now belong to the new portion: protein 10
    // with a 50 g portion saves as 20 per 100 g.
    m_portion = *portion;
    ShowValues();
    return true;
}

bool TFAddEditFood::CommitField(TNutrientField& field)
{
    // PercentUnit lets a "%" entry be read as a share of the daily value; 0 allows no percent
    // form.
    std::optional<double> value = ReadNutrientAmount(field.Edit->text(), field.PercentUnit);
    if (!value)
        return Refuse(field.Edit, QString::fromLatin1(field.Message));
    // A kJ entry is turned into kcal before anything is stored, so the food always holds kcal.
    if (field.Kind == TFieldKind::Energy && Kilojoules())
        *value /= Units::KJPerKcal;
    // Checked against the fat already committed; CheckLimits repeats this on OK because fat can be
    // lowered afterwards.
    if (field.Kind == TFieldKind::SaturatedFats && *value > m_food->Fats)
        return Refuse(field.Edit,
                      QStringLiteral("Error: the amount of Saturated Fats must be lower than the amount of Total Fats"));
    if (field.Kind == TFieldKind::Sugars && *value > m_food->Carbs)
        return Refuse(field.Edit,
                      QStringLiteral("Error: the amount of Total Sugars must be lower than the amount of Total Carbs"));
    *field.Value = *value;
    // Reformats every field in the dialog's number format, which also clears their modified flags.
    ShowValues();
    return true;
}

bool TFAddEditFood::CommitChangedFields()
{
    // Stops at the first refusal, which has already moved focus to that field; the nutrient fields
    // follow in the order Build made them.
    if (m_nameEdit->isModified() && !CommitName())
        return false;
    if (m_barcodeEdit->isModified() && !CommitBarcode())
        return false;
    if (m_portionEdit->isModified() && !CommitPortion())
        return false;
    for (TNutrientField& field : m_fields)
        if (field.Edit->isModified() && !CommitField(field))
            return false;
    return true;
}

// Fat and carbohydrate may have been lowered after the saturated fats and sugars were
// accepted: the limits hold for the values saved, not only for the field last left.
bool TFAddEditFood::CheckLimits()
{
    for (TNutrientField& field : m_fields) {
        if (field.Kind == TFieldKind::SaturatedFats && *field.Value > m_food->Fats)
            return Refuse(field.Edit, QStringLiteral(
                                          "Error: the amount of Saturated Fats must be lower than the amount of Total Fats"));
        if (field.Kind == TFieldKind::Sugars && *field.Value > m_food->Carbs)
            return Refuse(field.Edit, QStringLiteral(
                                          "Error: the amount of Total Sugars must be lower than the amount of Total Carbs"));
    }
    return true;
}

void TFAddEditFood::EnergyUnitChosen()
{
    // The number typed stays; what it means changes.
    for (TNutrientField& field : m_fields) {
        if (field.Kind != TFieldKind::Energy)
            continue;
        // Unreadable text leaves the value as it was. With 100 typed and kj chosen, the food holds
        // 100 / Units::KJPerKcal kcal.
        if (const std::optional<double> value = ReadNutrientAmount(field.Edit->text()))
            *field.Value = Kilojoules() ? *value / Units::KJPerKcal : *value;
    }
}

void TFAddEditFood::CategoryChosen(int index)
{
    // -1 comes when the combo has no current item; the food keeps its category.
    if (index >= 0)
        m_food->CategoryID = index;
}

bool TFAddEditFood::eventFilter(QObject* watched, QEvent* event)
{
    // While a warning is up or the dialog is closing, focus changes are not the user's and commit
    // nothing.
    if (m_checking || m_closing)
        return QDialog::eventFilter(watched, event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    const bool enter = IsEnter(event);
    // Cancel leaves without checking.
    const bool stepOut = IsStepOut(event) && QApplication::focusWidget() != m_cancelButton;
    if (!enter && !stepOut)
        return QDialog::eventFilter(watched, event);
    // Unchanged text commits nothing, so leaving an untouched field never warns. A refusal moves
    // focus back to the field and leaves it modified, so the next Enter or step-out tries again.
    if (edit->isModified()) {
        if (edit == m_nameEdit)
            CommitName();
        else if (edit == m_barcodeEdit)
            CommitBarcode();
        else if (edit == m_portionEdit)
            CommitPortion();
        else
            for (TNutrientField& field : m_fields)
                if (field.Edit == edit)
                    CommitField(field);
    }
    // Enter takes the value; it does not press OK from a field.
    return enter || QDialog::eventFilter(watched, event);
}

// ---- measures ---------------------------------------------------------------------------

void TFAddEditFood::NewMeasure()
{
    // The measure goes into an empty row found from the current row, with amount 1 and the unit
    // cell selected for typing its name.
    const int row = EmptyRowFrom(*m_measureGrid, m_measureGrid->currentRow());
    SetMeasureCell(*m_measureGrid, row, 0, QStringLiteral("1"));
    SetMeasureCell(*m_measureGrid, row, 1, QStringLiteral("unit"));
    // The column's header names the grams; the cell waits for their number.
    SetMeasureCell(*m_measureGrid, row, 2, QString());
    SelectCell(*m_measureGrid, row, 1);
}

void TFAddEditFood::CopyMeasure()
{
    // Nothing happens until a library row is chosen.
    const int from = m_libraryGrid->currentRow();
    if (from < 0)
        return;
    const int row = EmptyRowFrom(*m_measureGrid, m_measureGrid->currentRow());
    for (int column = 0; column < 3; ++column)
        SetMeasureCell(*m_measureGrid, row, column, MeasureCell(*m_libraryGrid, from, column));
    SelectCell(*m_measureGrid, row, 0);
}

void TFAddEditFood::DeleteMeasure()
{
    const int row = m_measureGrid->currentRow();
    if (row < 0)
        return;
    const QString question = DeleteMeasureQuestion(MeasureCell(*m_measureGrid, row, 0),
                                                   MeasureCell(*m_measureGrid, row, 1),
                                                   MeasureCell(*m_measureGrid, row, 2));
    if (Prompt::Question(this, question) != Prompt::Answer::Yes)
        return;
    // The row remembered for rescaling may move or vanish, so rescaling is forgotten.
    m_rescaleRow = -1;
    m_measureGrid->removeRow(row);
    // Adds an empty row at the end to keep kMinMeasureRows rows.
    if (m_measureGrid->rowCount() < kMinMeasureRows)
        m_measureGrid->insertRow(m_measureGrid->rowCount());
}

void TFAddEditFood::MoveMeasure(int by)
{
    const int row = m_measureGrid->currentRow();
    const int other = row + by;
    // Moving the first row up or the last row down does nothing.
    if (row < 0 || other < 0 || other >= m_measureGrid->rowCount())
        return;
    // Swapped rows would leave the remembered row pointing at the wrong measure.
    m_rescaleRow = -1;
    SwapGridRows(*m_measureGrid, row, other);
    // The selection follows the moved row, so pressing Up or Down again keeps moving it.
    SelectCell(*m_measureGrid, other, m_measureGrid->currentColumn());
}

void TFAddEditFood::MeasureCellEntered(int row, int column)
{
    // The amount's edit is taken when the cell is left, so what it was is kept until another
    // amount cell is entered.
    if (column != 0)
        return;
    // Entering any amount cell forgets the previous measure first, so a rescale applies only to
    // the row just entered.
    m_rescaleRow = -1;
    if (row < 0)
        return;
    const std::optional<TQuantityInput> amount = ReadPositiveQuantity(MeasureCell(*m_measureGrid, row, 0));
    const std::optional<TQuantityInput> grams = ReadPositiveQuantity(MeasureCell(*m_measureGrid, row, 2));
    // Only a row whose amount and grams both read as positive quantities is remembered; editing
    // another row's amount leaves its grams alone.
    if (!amount || !grams)
        return;
    m_rescaleRow = row;
    m_rescaleAmount = amount->Value;
    m_rescaleGrams = grams->Value;
}

void TFAddEditFood::MeasureItemChanged(QTableWidgetItem* item)
{
    if (m_rescaling || item->column() != 0 || item->row() != m_rescaleRow)
        return;
    // The grams are recomputed from the amount and grams remembered on entry and the new amount
    // text; unreadable text changes nothing.
    const std::optional<double> grams = RescaledGrams(m_rescaleAmount, m_rescaleGrams, item->text());
    if (!grams)
        return;
    // Setting the grams cell raises itemChanged again; m_rescaling makes that call return at once.
    m_rescaling = true;
    SetMeasureCell(*m_measureGrid, item->row(), 2, FormatNumber(2, *grams));
    m_rescaling = false;
}

// ---- closing ----------------------------------------------------------------------------

void TFAddEditFood::accept()
{
    // Fields still being edited are committed as leaving them would, then the saturated-fat and
    // sugar limits are checked against the final fat and carbs.
    if (!CommitChangedFields() || !CheckLimits())
        return;
    if (HasEnergyWithoutSource(*m_food)) {
        // m_checking keeps the warning's focus change from committing fields.
        m_checking = true;
        Prompt::Warning(this, QStringLiteral("You cannot save a food that has calories but has no carbs, fats, "
                                             "protein and alcohol. "));
        m_checking = false;
        return;
    }
    TWeightList measures;
    for (int row = 0; row < m_measureGrid->rowCount(); ++row) {
        // Empty rows are skipped, so gaps between measures are allowed.
        if (IsEmptyGridRow(*m_measureGrid, row))
            continue;
        const QString amount = MeasureCell(*m_measureGrid, row, 0);
        const QString unit = MeasureCell(*m_measureGrid, row, 1);
        const QString grams = MeasureCell(*m_measureGrid, row, 2);
        // The first bad row stops saving, and the cell at fault is selected for correction.
        if (const auto error = CheckFoodMeasureRow(amount, unit, grams)) {
            m_checking = true;
            Prompt::Warning(this, error->Message);
            SelectCell(*m_measureGrid, row, int(error->Cell));
            m_checking = false;
            return;
        }
        measures.emplace_back(unit, ReadPositiveQuantity(amount)->Value, ReadPositiveQuantity(grams)->Value);
    }
    // A food always gets at least one measure: with none entered, 100 grams weighing 100 g.
    if (measures.empty())
        measures.emplace_back(QStringLiteral("grams"), 100, 100);

    // The food keeps its portion values until the stored form has been written.
    TUserFood stored(*m_food);
    stored.Weights = std::move(measures);
    // Back to per 100 g: with a 250 g portion every value is multiplied by 100 / 250 = 0.4.
    ScaleFoodValues(stored, 100 / m_portion);
    stored.ServingSize = m_portion;
    try {
        // If storing throws, the food and the dialog stay as they are, so the user can try again
        // or cancel.
        StoreUserFood(GetDataFolder(), stored);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("%1 could not be saved.\n\n%2").arg(stored.Name, e.Message()));
        return;
    }
    // Only after a successful store does the food itself take the per-100 g form.
    m_food->Overwrite(stored);
    if (m_newFood) {
        // A new food's ownership passes to the user-food category's list here; m_food still points
        // at it.
        UserFoodCategory().FList.push_back(std::move(m_newFood));
    } else if (m_frequentIndex >= 0 && FrequentFoodsLoaded() && m_frequentIndex < int(FrequentFoods().size())) {
        FrequentFoods()[std::size_t(m_frequentIndex)]->Update(*m_food);
    }
    // Dropping the backup and setting m_closing keep the destructor from undoing the save.
    m_backup.reset();
    m_closing = true;
    QDialog::accept();
}

void TFAddEditFood::Discard()
{
    m_closing = true;
    // An edited food is restored; a new food has no backup and is destroyed with m_newFood.
    if (m_backup)
        m_food->Overwrite(*m_backup);
    m_backup.reset();
    m_newFood.reset();
    TFieldEditorDialog::Discard();
}

bool RunNewFoodEditor(QWidget* parent)
{
    // The dialog lives only for the modal run; a new food that was not saved is destroyed with it.
    TFAddEditFood editor(parent);
    return editor.exec() == QDialog::Accepted;
}

bool RunFoodEditor(QWidget* parent, TUserFood& food)
{
    TFAddEditFood editor(food, parent);
    return editor.exec() == QDialog::Accepted;
}
