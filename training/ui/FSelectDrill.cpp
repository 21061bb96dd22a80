/*
 * Runs the Select Exercise picker: a drill list panel in single-selection mode above OK and
 * Cancel. OK is enabled only while exactly one drill is selected, and activating a drill calls
 * accept. accept stores that drill's DID, and SelectDrill wraps a modal run that returns it, or
 * -1.
 */
#include "FSelectDrill.h"

#include "DrillListPanel.h"

#include "training/DrillDB.h"

#include "shell/ui/DialogButtonRow.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFSelectDrill::TFSelectDrill(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Exercise"));
    SortDrills();
    m_panel = new TDrillListPanel(false, this);
    m_panel->List()->setSelectionMode(QAbstractItemView::SingleSelection);
    const TDialogButtonRow row = MakeOkCancelRow(this, THelpButton::Without);
    m_ok = row.Accept;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select exercise. Use filters below to search"), this));
    layout->addWidget(m_panel, 1);
    layout->addWidget(row.Box);
    resize(760, 560);
    connect(m_panel, &TDrillListPanel::SelectionChanged, this,
            [this] { m_ok->setEnabled(m_panel->Selected().size() == 1); });
    // accept checks for a single selection again, so an activation with nothing selected leaves
    // the picker open.
    connect(m_panel, &TDrillListPanel::Activated, this, &TFSelectDrill::accept);
    // Nothing is selected yet, so OK starts disabled.
    m_ok->setEnabled(false);
}

void TFSelectDrill::accept()
{
    const auto selected = m_panel->Selected();
    if (selected.size() != 1)
        return;
    m_selected = selected.front()->DID;
    QDialog::accept();
}

qint32 SelectDrill(QWidget* parent)
{
    TFSelectDrill picker(parent);
    // The result is -1 on Cancel, which also matches m_selected's initial value.
    return picker.exec() == QDialog::Accepted ? picker.SelectedID() : -1;
}
