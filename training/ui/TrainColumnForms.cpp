/*
 * Four modal dialogs for the training grid: editing user-defined columns, choosing which columns
 * are hidden, setting training options with a bar and plate set for each weight unit, and asking
 * for weight-rounding parameters. Each constructor builds the widgets and fills them from stored
 * data or defaults. Nothing is checked or written until accept(), so Cancel leaves stored data
 * alone. On OK, TFUDC rewrites every stored column and commits, and TFTOF writes TrainOptions()
 * and saves. TFHSC only changes its own TColMap copy, which the caller reads through State(). TFRO
 * keeps the checked minimum and increment for the caller to read after exec.
 */
#include "TrainColumnForms.h"

#include "training/PlateLoading.h"
#include "training/TrainUtils.h"

#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/DBFManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Item data role that holds, in TFUDC, the stored column id (-1 for a column not stored yet) and,
// in TFHSC, the column's index into the map's ColMap.
constexpr int kIdRole = Qt::UserRole;
// Item data role for the last non-blank name of a TFUDC item, which is put back when an edit
// leaves the text blank.
constexpr int kPreviousNameRole = Qt::UserRole + 1;
// Add is disabled once the list holds this many columns, and AddColumn checks it again before
// adding.
constexpr int kMaxUDCs = 10;
// Largest bar weight TFTOF accepts; 0 to this value inclusive passes.
constexpr double kMaxBar = 1000;

// Every dialog here that uses this box gets its overridden accept() on OK, because accepted is
// connected to QDialog::accept, which is virtual; the object names let the buttons be found by
// name.
QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// A number typed into a field; false when it does not read.
bool ReadNumber(const QString& text, double& value)
{
    // ParseNumber throws EConvertError on unreadable text, and an infinite or NaN result is
    // refused too, so a true result always carries a finite value.
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

// ---- user-defined columns ---------------------------------------------------------------------

TFUDC::TFUDC(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("User Defined Columns Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("User Defined Column Name"), this));
    auto* row = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("columnList"));
    row->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    m_add = MakeButton(QStringLiteral("Add"), QStringLiteral("addButton"), this);
    m_edit = MakeButton(QStringLiteral("Edit"), QStringLiteral("editButton"), this);
    m_delete = MakeButton(QStringLiteral("Delete"), QStringLiteral("deleteButton"), this);
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    layout->addWidget(OkCancel(this));

    // m_filling marks item changes made by the code itself, which NameEdited ignores.
    m_filling = true;
    // Each stored column becomes an editable item carrying its id and, as its fallback name, its
    // stored name.
    for (const TUDC& udc : LoadUDCs()) {
        auto* item = new QListWidgetItem(udc.UDC_name, m_list);
        item->setData(kIdRole, udc.UDC_id);
        item->setData(kPreviousNameRole, udc.UDC_name);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_filling = false;
    // With ten stored columns, Add starts disabled.
    m_add->setEnabled(m_list->count() < kMaxUDCs);
    connect(m_add, &QPushButton::clicked, this, &TFUDC::AddColumn);
    connect(m_edit, &QPushButton::clicked, this, &TFUDC::EditColumn);
    connect(m_delete, &QPushButton::clicked, this, &TFUDC::DeleteColumn);
    // These connections are made after the fill, so loading the items triggers no NameEdited.
    connect(m_list, &QListWidget::itemChanged, this, &TFUDC::NameEdited);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFUDC::UpdateButtons);
    // Edit and Delete start disabled, because nothing is selected yet.
    UpdateButtons();
    resize(360, 260);
}

// Edit and Delete act on exactly one item, so selecting none or several disables both.
void TFUDC::UpdateButtons()
{
    const bool one = m_list->selectedItems().size() == 1;
    m_edit->setEnabled(one);
    m_delete->setEnabled(one);
}

void TFUDC::AddColumn()
{
    // The button is disabled at the limit, but the check here also covers direct calls to
    // AddColumn.
    if (m_list->count() >= kMaxUDCs)
        return;
    // Building the item raises itemChanged, and m_filling keeps NameEdited out of it.
    m_filling = true;
    auto* item = new QListWidgetItem(QStringLiteral("A new column"), m_list);
    // Id -1 marks a column not stored yet, and accept passes it to SaveUDC unchanged.
    item->setData(kIdRole, -1);
    item->setData(kPreviousNameRole, item->text());
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_filling = false;
    m_list->setCurrentItem(item);
    // The in-place editor opens at once; if the user clears the text, NameEdited puts back "A new
    // column".
    m_list->editItem(item);
    // Adding the tenth column disables Add.
    m_add->setEnabled(m_list->count() < kMaxUDCs);
}

void TFUDC::EditColumn()
{
    const auto selected = m_list->selectedItems();
    if (selected.size() == 1)
        m_list->editItem(selected.front());
}

// itemChanged also fires for this method's own setText and setData, and the m_filling guard stops
// that recursion. A name that trims to empty is replaced by the previous one, so clearing "Reps"
// brings back "Reps". Any other text becomes the fallback for the next edit.
void TFUDC::NameEdited(QListWidgetItem* item)
{
    if (m_filling)
        return;
    m_filling = true;
    if (item->text().trimmed().isEmpty())
        item->setText(item->data(kPreviousNameRole).toString());
    else
        item->setData(kPreviousNameRole, item->text());
    m_filling = false;
}

void TFUDC::DeleteColumn()
{
    const auto selected = m_list->selectedItems();
    if (selected.size() != 1)
        return;
    QListWidgetItem* item = selected.front();
    // The name is asked about before anything is removed; any answer other than Yes keeps the
    // item.
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + item->text() + QLatin1Char('?')) !=
        Prompt::Answer::Yes)
        return;
    // Only the list item goes away here; the stored column disappears in accept, because accept
    // rebuilds storage from the list alone.
    delete item;
    // Going from ten columns to nine enables Add again.
    m_add->setEnabled(m_list->count() < kMaxUDCs);
    UpdateButtons();
}

// Storage is replaced as a whole: every stored column is deleted, then each listed item is saved
// in list order with its id and name, then everything is committed. A deleted item is gone because
// it is simply not saved again.
void TFUDC::accept()
{
    DeleteAllUDCs();
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        TUDC udc;
        udc.UDC_id = item->data(kIdRole).toInt();
        udc.UDC_name = item->text();
        // The width is 10 per character, so "Sets" gets 40.
        udc.UDC_width = 10 * int(item->text().size());
        SaveUDC(udc);
    }
    StatManager().CommitAll();
    QDialog::accept();
}

// ---- hide/show columns ------------------------------------------------------------------------

TFHSC::TFHSC(const TColMap& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Hide/Show Columns"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Hide/Show Columns in the Training Grid"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Visible Columns"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Hidden Columns"), this), 0, 2);
    m_visible = new QListWidget(this);
    m_visible->setObjectName(QStringLiteral("visibleList"));
    m_hidden = new QListWidget(this);
    m_hidden->setObjectName(QStringLiteral("hiddenList"));
    // Extended selection lets several columns move in one click.
    for (QListWidget* list : {m_visible, m_hidden})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(m_visible, 1, 0);
    grid->addWidget(m_hidden, 1, 2);
    auto* middle = new QVBoxLayout;
    auto* hide = MakeButton(QStringLiteral("Hide"), QStringLiteral("hideButton"), this);
    auto* show = MakeButton(QStringLiteral("Show"), QStringLiteral("showButton"), this);
    middle->addStretch();
    middle->addWidget(hide);
    middle->addWidget(show);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    layout->addLayout(grid);
    layout->addWidget(OkCancel(this));
    connect(hide, &QPushButton::clicked, this, &TFHSC::HideSelected);
    connect(show, &QPushButton::clicked, this, &TFHSC::ShowSelected);
    Fill();
}

// Both lists are rebuilt from m_state in column order after every change, so they always mirror
// the map. Each item stores its index into ColMap, which Hide and Show use to address the record
// whichever list shows it.
void TFHSC::Fill()
{
    m_visible->clear();
    m_hidden->clear();
    for (int i = 0; i < m_state.ColCnt; ++i) {
        const TColRec& col = m_state.ColMap[i];
        auto* item = new QListWidgetItem(ColumnTitle(col), col.Hidden ? m_hidden : m_visible);
        item->setData(kIdRole, i);
    }
}

void TFHSC::HideSelected()
{
    const auto selected = m_visible->selectedItems();
    if (selected.isEmpty())
        return;
    bool refused = false;
    // A false result from SetHidden counts as a refusal, and any refusal shows one warning after
    // all selected items are tried.
    for (const QListWidgetItem* item : selected)
        refused |= !m_state.SetHidden(item->data(kIdRole).toInt(), true);
    // Fill runs before the warning, so the lists already show which columns really moved.
    Fill();
    if (refused)
        Prompt::Warning(this, QStringLiteral("At least one column must stay visible."));
}

void TFHSC::ShowSelected()
{
    // The result of SetHidden is not checked here, and Fill shows whatever state results.
    for (const QListWidgetItem* item : m_hidden->selectedItems())
        m_state.SetHidden(item->data(kIdRole).toInt(), false);
    Fill();
}

// ---- training options -------------------------------------------------------------------------

TFTOF::TFTOF(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Training Options"));
    auto* layout = new QVBoxLayout(this);
    auto* names = new QGroupBox(QStringLiteral("   Exercise Names   "), this);
    auto* namesLayout = new QVBoxLayout(names);
    m_fullNames = new QRadioButton(QStringLiteral("Use Full Exercise Names                    (Barbell Bench Press)"), names);
    m_fullNames->setObjectName(QStringLiteral("fullNames"));
    m_shortNames = new QRadioButton(QStringLiteral("Use Shorter Exercise Names (if set)    (BP)"), names);
    m_shortNames->setObjectName(QStringLiteral("shortNames"));
    namesLayout->addWidget(m_fullNames);
    namesLayout->addWidget(m_shortNames);
    layout->addWidget(names);
    auto* printing = new QGroupBox(QStringLiteral("   Printing   "), this);
    auto* printLayout = new QVBoxLayout(printing);
    m_printDrills = new QCheckBox(QStringLiteral("Print exercise information together with the workout"), printing);
    m_printDrills->setObjectName(QStringLiteral("printDrills"));
    printLayout->addWidget(m_printDrills);
    layout->addWidget(printing);
    auto* plates = new QGroupBox(QStringLiteral("   Barbell and Plates (Plate Calculator)   "), this);
    auto* platesLayout = new QGridLayout(plates);
    platesLayout->addWidget(new QLabel(QStringLiteral("Bar"), plates), 0, 1);
    platesLayout->addWidget(new QLabel(QStringLiteral("Plates, separated by blanks"), plates), 0, 2);
    // These three arrays are indexed by TWeightType value, so their entries must follow that
    // enum's order.
    const QString unitNames[kTWeightTypeCount] = {QStringLiteral("Pounds"), QStringLiteral("Kilograms")};
    const char* barNames[kTWeightTypeCount] = {"barLB", "barKG"};
    const char* plateNames[kTWeightTypeCount] = {"platesLB", "platesKG"};
    for (TWeightType unit : {tdtKG, tdtLBS}) {
        // The grid row does not depend on the enum order: kilograms go on row 1 and pounds on row
        // 2.
        const int line = unit == tdtKG ? 1 : 2;
        m_bar[unit] = new QLineEdit(plates);
        m_bar[unit]->setObjectName(QString::fromLatin1(barNames[unit]));
        // The bar field is limited to about the width of seven digits.
        m_bar[unit]->setMaximumWidth(m_bar[unit]->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
        m_plates[unit] = new QLineEdit(plates);
        m_plates[unit]->setObjectName(QString::fromLatin1(plateNames[unit]));
        m_plates[unit]->setMinimumWidth(m_plates[unit]->fontMetrics().horizontalAdvance(QStringLiteral("25 20 15 10 5 2.5 1.25 0.5")));
        const TBarPlates defaults = DefaultBarPlates(unit);
        // The tooltip shows that unit's usual bar and plates, which are not the stored values.
        m_plates[unit]->setToolTip(QStringLiteral("Each size is taken as often as needed. Usual: bar %1, plates %2")
                                       .arg(FormatNumber(3, defaults.Bar), PlateSizesText(defaults.Plates)));
        platesLayout->addWidget(new QLabel(unitNames[unit], plates), line, 0);
        platesLayout->addWidget(m_bar[unit], line, 1);
        platesLayout->addWidget(m_plates[unit], line, 2);
    }
    layout->addWidget(plates);
    layout->addWidget(OkCancel(this));

    // The stored options set the initial state, with one of the two name buttons always checked.
    const TTrainOpt& opt = TrainOptions();
    (opt.UseShortNames ? m_shortNames : m_fullNames)->setChecked(true);
    m_printDrills->setChecked(opt.PrintDrills);
    for (TWeightType unit : {tdtKG, tdtLBS}) {
        // The bar is shown with FormatNumber(3, ...), and accept reads it back through ReadNumber.
        m_bar[unit]->setText(FormatNumber(3, opt.BarPlates(unit).Bar));
        m_plates[unit]->setText(PlateSizesText(opt.BarPlates(unit).Plates));
    }
}

// Both units are checked before anything is stored. The first bad field gets the focus and the
// dialog stays open, so the options change only when all four fields are valid.
void TFTOF::accept()
{
    TBarPlates sets[kTWeightTypeCount];
    for (TWeightType unit : {tdtKG, tdtLBS}) {
        // The bar must read as a finite number from 0 to kMaxBar, so "1000" passes while "-1" or
        // "1000.5" is refused.
        if (!ReadNumber(m_bar[unit]->text(), sets[unit].Bar) || sets[unit].Bar < 0 || sets[unit].Bar > kMaxBar) {
            Prompt::Warning(this, QStringLiteral("Please, enter the weight of the bar (0 to %1)").arg(FormatNumber(0, kMaxBar)));
            m_bar[unit]->setFocus();
            return;
        }
        // ParsePlateSizes fills the plate list and returns false on bad text; the message asks for
        // sizes above 0.
        if (!ParsePlateSizes(m_plates[unit]->text(), sets[unit].Plates)) {
            Prompt::Warning(this, QStringLiteral("Please, enter the plate sizes as weights above 0 separated by blanks"));
            m_plates[unit]->setFocus();
            return;
        }
    }
    // The checked sets are written straight into the PlatesKG and PlatesLB members, and the
    // constructor reads them through BarPlates(unit).
    TrainOptions().PlatesKG = sets[tdtKG];
    TrainOptions().PlatesLB = sets[tdtLBS];
    TrainOptions().UseShortNames = m_shortNames->isChecked();
    TrainOptions().PrintDrills = m_printDrills->isChecked();
    SaveTrainOptions();
    QDialog::accept();
}

// ---- weight rounding --------------------------------------------------------------------------

TFRO::TFRO(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Round Weights..."));
    // The configured system picks the defaults: 20 with an increment of 2.5 and kilograms when
    // metric, otherwise 45, 5 and pounds.
    const bool metric = AppConfigurator().MetricSystem() == msMetric;
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    m_min = new QComboBox(this);
    m_min->setObjectName(QStringLiteral("minimalWeight"));
    // The combo is editable, so any value can be typed, and accept checks currentText.
    m_min->setEditable(true);
    m_min->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("45")});
    m_min->setCurrentText(metric ? QStringLiteral("20") : QStringLiteral("45"));
    m_inc = new QComboBox(this);
    m_inc->setObjectName(QStringLiteral("minimalIncrement"));
    m_inc->setEditable(true);
    // 2.5 is formatted with FormatNumber, so the list entry and the preset text are the same
    // string.
    const QString twoAndHalf = FormatNumber(1, 2.5);
    m_inc->addItems({QStringLiteral("1"), QStringLiteral("2"), twoAndHalf, QStringLiteral("5"), QStringLiteral("10")});
    m_inc->setCurrentText(metric ? twoAndHalf : QStringLiteral("5"));
    fields->addWidget(new QLabel(QStringLiteral("Minimal Weight"), this), 0, 0);
    fields->addWidget(m_min, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Minimal Increment"), this), 1, 0);
    fields->addWidget(m_inc, 1, 1);
    layout->addLayout(fields);

    auto* unit = new QGroupBox(QStringLiteral("Unit of measurement"), this);
    auto* unitLayout = new QHBoxLayout(unit);
    m_pounds = new QRadioButton(QStringLiteral("pound(s)"), unit);
    m_pounds->setObjectName(QStringLiteral("pounds"));
    m_kilograms = new QRadioButton(QStringLiteral("kilogram(s)"), unit);
    m_kilograms->setObjectName(QStringLiteral("kilograms"));
    unitLayout->addWidget(m_pounds);
    unitLayout->addWidget(m_kilograms);
    (metric ? m_kilograms : m_pounds)->setChecked(true);
    layout->addWidget(unit);

    auto* rows = new QGroupBox(QStringLiteral("   Round which rows?    "), this);
    auto* rowsLayout = new QHBoxLayout(rows);
    m_allRows = new QRadioButton(QStringLiteral("All rows"), rows);
    m_allRows->setObjectName(QStringLiteral("allRows"));
    m_selectedRow = new QRadioButton(QStringLiteral("Only the selected row"), rows);
    m_selectedRow->setObjectName(QStringLiteral("selectedRow"));
    rowsLayout->addWidget(m_allRows);
    rowsLayout->addWidget(m_selectedRow);
    m_allRows->setChecked(true);
    layout->addWidget(rows);

    // Round takes the accept role and is the default button, so Enter also runs accept's checks.
    auto* box = new QDialogButtonBox(this);
    auto* round = box->addButton(QStringLiteral("Round"), QDialogButtonBox::AcceptRole);
    round->setObjectName(QStringLiteral("roundButton"));
    round->setDefault(true);
    box->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

// The constructor checks one of the two unit buttons, so this is kilograms exactly when that
// button is checked and pounds otherwise.
TWeightType TFRO::Unit() const { return m_kilograms->isChecked() ? tdtKG : tdtLBS; }

bool TFRO::OnlySelectedRow() const { return m_selectedRow->isChecked(); }

// The minimum may be 0, but the increment must be above 0, so "0" passes as a minimum and is
// refused as an increment. m_minimum and m_increment change only when both pass, so after Cancel
// Minimum() and Increment() keep 0.
void TFRO::accept()
{
    double minimum = 0;
    if (!ReadNumber(m_min->currentText(), minimum) || minimum < 0) {
        Prompt::Warning(this, QStringLiteral("Please, enter a valid minimal Weight"));
        m_min->setFocus();
        return;
    }
    double increment = 0;
    if (!ReadNumber(m_inc->currentText(), increment) || increment <= 0) {
        Prompt::Warning(this, QStringLiteral("Please, enter a valid minimal Increment"));
        m_inc->setFocus();
        return;
    }
    m_minimum = minimum;
    m_increment = increment;
    QDialog::accept();
}
