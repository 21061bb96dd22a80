/*
 * Shows the active exercise list as a four-column tree under eight filter fields. m_shown serves
 * as a row-by-row index from tree items to exercise objects. Any filter edit calls Refilter, which
 * rebuilds the rows from FilterDrills, restores the earlier selection by object and emits
 * SelectionChanged once. Selected and Select translate between rows and exercises through m_shown.
 */
#include "DrillListPanel.h"

#include "Selector.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Object names in filter order: the name filter, then the three fixed and the four user-defined
// classification filters.
const char* const kFilterNames[8] = {"nameFilter", "musclesFilter", "equipmentFilter", "movementFilter",
                                     "user1Filter", "user2Filter",  "user3Filter",     "user4Filter"};

QString ClassName(qint32 cid)
{
    const TDClass* c = FindDClass(cid);
    return c ? c->Name : DefaultDClassName(cid);
}

} // namespace

qint32 FilterClassID(int index)
{
    // Index 0, the name filter, maps to -1. Only filters 1..7 get selector buttons, so
    // OpenSelector never asks for it.
    static const qint32 ids[8] = {-1, kClassMuscles, kClassEquipment, kClassMovement, 14, 15, 16, 17};
    return ids[index];
}

TDrillListPanel::TDrillListPanel(bool withSelectors, QWidget* parent) : QWidget(parent), m_list(new QTreeWidget(this))
{
    m_list->setObjectName(QStringLiteral("drillList"));
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Exercise"), QStringLiteral("Target Muscles"), QStringLiteral("Equipment"),
                             QStringLiteral("Movement Type")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->resizeSection(0, 240);

    auto* group = new QGroupBox(QStringLiteral("    Filter exercises by   "), this);
    auto* grid = new QGridLayout(group);
    const QString captions[4] = {QStringLiteral("Exercise Name"), QStringLiteral("Target Muscles"),
                                 QStringLiteral("Equipment"), QStringLiteral("Movement Type")};
    for (int i = 0; i < 8; ++i) {
        m_filters[i] = new QLineEdit(group);
        m_filters[i]->setObjectName(QString::fromLatin1(kFilterNames[i]));
        auto* label = new QLabel(i < 4 ? captions[i] : QString(), group);
        if (i >= 4)
            m_userLabels[i - 4] = label;
        // Filters form two columns of four, each field sitting under a label that spans two cells.
        // For example, filter 5 (user2Filter) has its label at row 2, column 2, its edit at row 3,
        // column 2 and its button at row 3, column 3.
        const int row = (i % 4) * 2;
        const int column = (i / 4) * 2;
        grid->addWidget(label, row, column, 1, 2);
        grid->addWidget(m_filters[i], row + 1, column);
        // The name filter never gets a selector button.
        if (withSelectors && i > 0) {
            auto* button = new QPushButton(QStringLiteral("<.."), group);
            button->setObjectName(QStringLiteral("%1Selector").arg(QString::fromLatin1(kFilterNames[i])));
            button->setAutoDefault(false);
            button->setMaximumWidth(36);
            grid->addWidget(button, row + 1, column + 1);
            connect(button, &QPushButton::clicked, this, [this, i] { OpenSelector(i); });
        }
        // Every change in any filter re-runs the whole filter.
        connect(m_filters[i], &QLineEdit::textChanged, this, &TDrillListPanel::Refilter);
    }
    RefreshLabels();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addWidget(group);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TDrillListPanel::SelectionChanged);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double click with several rows selected emits nothing.
        if (Selected().size() == 1)
            emit Activated();
    });
    Refilter();
}

void TDrillListPanel::RefreshLabels()
{
    for (int i = 0; i < 4; ++i)
        m_userLabels[i]->setText(ClassName(14 + i));
}

void TDrillListPanel::ClearFilters()
{
    for (QLineEdit* f : m_filters) {
        // Blocking textChanged while clearing stops Refilter from running once per field; it runs
        // once afterwards.
        const QSignalBlocker block(f);
        f->clear();
    }
    Refilter();
}

void TDrillListPanel::Refilter()
{
    // The selection is taken before the tree is cleared, because it is read through m_shown, which
    // is rebuilt below.
    const std::vector<TDrill*> selected = Selected();
    TDrillFilter filter;
    filter.Name = m_filters[0]->text();
    filter.Muscles = m_filters[1]->text();
    filter.Equipment = m_filters[2]->text();
    filter.TOM = m_filters[3]->text();
    for (int i = 0; i < 4; ++i)
        filter.UD[i] = m_filters[4 + i]->text();
    // Blocking the tree's signals suppresses itemSelectionChanged during the rebuild; the single
    // emit at the end stands in for them.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_shown.clear();
    // FilterDrills returns indexes into ActiveDrills. m_shown gets the pointers in row order, so
    // row i always matches m_shown[i].
    for (const int index : FilterDrills(filter)) {
        TDrill* d = ActiveDrills()[index].get();
        m_shown.push_back(d);
        auto* item = new QTreeWidgetItem(m_list, {d->Name, d->Muscles, d->Equipment, d->TOM});
        item->setSelected(std::find(selected.begin(), selected.end(), d) != selected.end());
    }
    emit SelectionChanged();
}

std::vector<TDrill*> TDrillListPanel::Selected() const
{
    std::vector<TDrill*> selected;
    // The loop is bounded by both counts, so it never reads past the tree or m_shown.
    for (int i = 0; i < m_list->topLevelItemCount() && i < int(m_shown.size()); ++i) {
        if (m_list->topLevelItem(i)->isSelected())
            selected.push_back(m_shown[i]);
    }
    return selected;
}

void TDrillListPanel::Select(const TDrill* drill)
{
    // An exercise that isn't among the shown rows leaves the current item as it is.
    for (int i = 0; i < int(m_shown.size()); ++i) {
        if (m_shown[i] == drill) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            return;
        }
    }
}

void TDrillListPanel::OpenSelector(int index)
{
    TDClass* dclass = FindDClass(FilterClassID(index));
    if (!dclass)
        return;
    TSelector selector(*dclass, this);
    // A cancel or an empty result keeps the filter text; the labels are refreshed either way.
    if (selector.exec() == QDialog::Accepted && !selector.Result().isEmpty())
        m_filters[index]->setText(selector.Result());
    RefreshLabels();
}
