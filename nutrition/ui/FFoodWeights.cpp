#include "FFoodWeights.h"

#include "MeasureGrid.h"
#include "nutrition/FoodEditing.h"
#include "nutrition/FoodWeights.h"
#include "nutrition/QuantityInput.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFFoodWeights::TFFoodWeights(QWidget* parent)
    : TEditorDialog(parent), m_grid(MakeMeasureGrid(QStringLiteral("weightsGrid"), this))
{
    setWindowTitle(QStringLiteral("Food weights library..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Default food weights"), this));
    const TWeightList& weights = FoodWeights();
    m_grid->setRowCount(int(weights.size()));
    for (std::size_t i = 0; i < weights.size(); ++i)
        SetMeasureRow(*m_grid, int(i), weights[i]);
    connect(m_grid, &QTableWidget::itemChanged, this, [this] { m_changed = true; });
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const auto button = [this, buttons](const char* caption, const char* name) {
        QPushButton* b = MakeButton(QString::fromLatin1(caption), QString::fromLatin1(name), this);
        buttons->addWidget(b);
        return b;
    };
    connect(button("New", "newButton"), &QPushButton::clicked, this, &TFFoodWeights::NewRow);
    connect(button("Delete", "deleteButton"), &QPushButton::clicked, this, &TFFoodWeights::DeleteRow);
    connect(button("Up", "upButton"), &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(button("Down", "downButton"), &QPushButton::clicked, this, [this] { MoveRow(1); });
    buttons->addStretch();

    const TDialogButtonRow row = MakeOkCancelRow(this);
    row.Accept->setAutoDefault(false);
    layout->addWidget(row.Box);
    resize(480, 420);
}

void TFFoodWeights::NewRow()
{
    const int row = m_grid->rowCount();
    m_changed = true;
    m_grid->insertRow(row);
    SetMeasureCell(*m_grid, row, 0, QStringLiteral("1"));
    SetMeasureCell(*m_grid, row, 1, QString());
    SetMeasureCell(*m_grid, row, 2, QString());
    SelectCell(*m_grid, row, 1);
}

void TFFoodWeights::DeleteRow()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    if (m_grid->rowCount() <= 1) {
        Prompt::Warning(this, QStringLiteral("At least 1 food weight is required!"));
        return;
    }
    QString grams = MeasureCell(*m_grid, row, 2);
    if (grams.trimmed().isEmpty())
        grams = QStringLiteral("N/A");
    const QString question = DeleteMeasureQuestion(MeasureCell(*m_grid, row, 0), MeasureCell(*m_grid, row, 1), grams);
    if (Prompt::Question(this, question) == Prompt::Answer::Yes) {
        m_grid->removeRow(row);
        m_changed = true;
    }
}

void TFFoodWeights::MoveRow(int by)
{
    const int row = m_grid->currentRow();
    const int other = row + by;
    if (row < 0 || other < 0 || other >= m_grid->rowCount())
        return;
    SwapGridRows(*m_grid, row, other);
    m_changed = true;
    SelectCell(*m_grid, other, m_grid->currentColumn());
}

void TFFoodWeights::accept()
{
    TWeightList weights;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QString amount = MeasureCell(*m_grid, row, 0);
        const QString unit = MeasureCell(*m_grid, row, 1);
        const QString grams = MeasureCell(*m_grid, row, 2);
        if (const auto error = CheckLibraryRow(amount, unit, grams)) {
            Prompt::Warning(this, error->Message);
            SelectCell(*m_grid, row, int(error->Cell));
            return;
        }
        const double g = grams.trimmed().isEmpty() ? kUnknownGrams : ReadPositiveQuantity(grams)->Value;
        weights.emplace_back(unit, ReadPositiveQuantity(amount)->Value, g);
    }
    // A failed save puts the library of this run back as it was.
    TWeightList previous = FoodWeights();
    FoodWeights() = std::move(weights);
    try {
        SaveFoodWeights(GetDataFolder());
    } catch (const EBrelvaneError& e) {
        FoodWeights() = std::move(previous);
        Prompt::Error(this, QStringLiteral("The food weights library could not be saved.\n\n") + e.Message());
        return;
    }
    QDialog::accept();
}
