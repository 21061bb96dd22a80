/*
 * Shows and edits a document's name and notes beside its dietary composition. The composition
 * appears as a one-row grid of cells and as an energy pie of its sources. A document with a
 * nonzero ForDate is a day's log: its name field shows the date read-only and the focus starts in
 * the notes. Otherwise it is a menu with an editable name. Accept requires a name that is not
 * blank and only then writes the name and notes back.
 */
#include "FMenuOptions.h"

#include "EnergyPie.h"
#include "nutrition/FoodLogRows.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFMenuOptions::TFMenuOptions(TDaysMeals& document, QWidget* parent)
    : QDialog(parent), m_document(document), m_nameEdit(new QLineEdit(this)), m_notesEdit(new QPlainTextEdit(this))
{
    // A ForDate of zero marks a menu; any other value is the log's day.
    const bool log = document.ForDate != 0;
    setWindowTitle(log ? QStringLiteral("Food Log Notes and Dietary Composition")
                       : QStringLiteral("Menu Options and its current Dietary Composition"));
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_notesEdit->setObjectName(QStringLiteral("notesEdit"));
    // For a log, this date text is what accept stores into MenuName.
    m_nameEdit->setText(log ? QStringLiteral("Food Log ") + LongDateText(document.ForDate) : document.MenuName);
    m_nameEdit->setReadOnly(log);
    m_notesEdit->setPlainText(document.MenuNotes);

    const bool kj = AppConfigurator().EnergySystem() == eKJ;
    // The composition is computed once, at opening, from the document as it is then.
    const TDietComp comp = document.GetDietComp();
    auto* grid = new TMyGrid(1, 7, this);
    grid->setObjectName(QStringLiteral("compositionGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalHeaderLabels(CompositionTitles(kj));
    const QStringList cells = CompositionCells(comp, kj);
    // Fills as many of the seven columns as CompositionCells returns.
    for (int column = 0; column < cells.size(); ++column)
        grid->setItem(0, column, new QTableWidgetItem(cells[column]));
    grid->SetDefaultCellsAlignment(caCenter);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Header plus one row plus both frame edges, so the single row shows fully and needs no scroll
    // bar.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + grid->rowHeight(0) + 2 * grid->frameWidth());
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* pie = new TEnergyPie(QStringLiteral("Food Composition"), this);
    pie->setObjectName(QStringLiteral("energyPie"));
    pie->SetSlices(EnergyBySource(comp));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(log ? QStringLiteral("Log Date") : QStringLiteral("Menu Name"), this), 0, 0);
    form->addWidget(m_nameEdit, 1, 0);
    form->addWidget(new QLabel(log ? QStringLiteral("Log Notes") : QStringLiteral("Menu Notes"), this), 2, 0);
    form->addWidget(m_notesEdit, 3, 0);
    form->addWidget(pie, 0, 1, 4, 1);
    form->addWidget(new QLabel(log ? QStringLiteral("Log Composition") : QStringLiteral("Menu Composition"), this), 4,
                    0, 1, 2);
    form->addWidget(grid, 5, 0, 1, 2);
    form->setColumnStretch(0, 1);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons.Box);
    resize(640, 380);
    if (log)
        m_notesEdit->setFocus();
    else
        m_nameEdit->setFocus();
}

void TFMenuOptions::accept()
{
    // Only a menu can fail this, because a log's fixed "Food Log …" text is never blank.
    if (m_nameEdit->text().trimmed().isEmpty()) {
        Prompt::Warning(this, QStringLiteral("Please, enter a menu name!"));
        m_nameEdit->setFocus();
        return;
    }
    m_document.MenuName = m_nameEdit->text();
    m_document.MenuNotes = m_notesEdit->toPlainText();
    QDialog::accept();
}
