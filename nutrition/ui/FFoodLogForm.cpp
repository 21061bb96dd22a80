#include "FFoodLogForm.h"

#include "FoodListModel.h"
#include "FoodLogIcons.h"
#include "FoodLogPanels.h"
#include "energy/EnergyModel.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSort.h"
#include "nutrition/FrequentFoods.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSearchPrompt = QStringLiteral("Type here the food I am looking for...");

QComboBox* Picker(const char* name, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    picker->setMinimumContentsLength(14);
    return picker;
}

const QString& LoggedInUserFolder()
{
    const TUser* user = CurrentUser();
    if (!user)
        throw EInternalError(QStringLiteral("The food log screen needs a logged-in user"));
    return user->UDir;
}

} // namespace

TFFoodLogForm::TFFoodLogForm(double day, QWidget* parent)
    : TEditorDialog(parent),
      // The files stay open while the screen is; a failure leaves none of them open.
      m_docs(day, LoggedInUserFolder(), GetDataFolder(), StoreDayIntake),
      m_searchEdit(new QLineEdit(this)),
      m_findButton(MakeButton(QStringLiteral("Find"), QStringLiteral("findButton"), this)),
      m_categoryCombo(Picker("categoryCombo", this)),
      m_defaultMealCombo(Picker("defaultMealCombo", this)),
      m_loggingToCombo(Picker("loggingToCombo", this)),
      m_foodList(new QTableView(this)),
      m_model(new TFoodListModel(this)),
      m_documentTabs(new TCopyDragTabBar(this)),
      m_panels(new TFoodLogPanels(this)),
      m_logButton(MakeButton(QStringLiteral("Log"), QStringLiteral("logButton"), this)),
      m_editButton(MakeButton(QStringLiteral("Edit"), QStringLiteral("editButton"), this))
{
    setWindowTitle(QStringLiteral("Log your daily eating..."));
    BuildLayout();
    BuildActions();
    DocumentAdded();
}

void TFFoodLogForm::BuildLayout()
{
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    // A hint, not a text: clicking in and typing must search for what was typed alone.
    m_searchEdit->setPlaceholderText(kSearchPrompt);
    m_searchEdit->installEventFilter(this);
    connect(m_findButton, &QPushButton::clicked, this, &TFFoodLogForm::Find);

    m_categoryCombo->addItem(QStringLiteral("All foods"));
    for (const auto& category : FoodTree().Categories)
        m_categoryCombo->addItem(category->Category);
    m_categoryCombo->setMinimumContentsLength(20);

    m_foodList->setObjectName(QStringLiteral("foodList"));
    m_foodList->setModel(m_model);
    m_foodList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_foodList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_foodList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_foodList->setShowGrid(false);
    m_foodList->setWordWrap(false);
    m_foodList->verticalHeader()->hide();
    m_foodList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_foodList->verticalHeader()->setDefaultSectionSize(m_foodList->fontMetrics().height() + 6);
    m_foodList->horizontalHeader()->setSectionsClickable(true);
    m_foodList->horizontalHeader()->setHighlightSections(false);
    m_foodList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_foodList, &QTableView::customContextMenuRequested, this, &TFFoodLogForm::ShowListMenu);
    connect(m_foodList, &QTableView::doubleClicked, this, &TFFoodLogForm::ListDoubleClicked);
    connect(m_foodList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFFoodLogForm::SortByColumn);
    connect(m_foodList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFFoodLogForm::UpdateActions);

    m_documentTabs->setObjectName(QStringLiteral("documentTabs"));
    m_documentTabs->setShape(QTabBar::RoundedSouth);
    m_documentTabs->SetFirstDraggableTab(kFirstDocumentTab);
    m_documentTabs->addTab(FoodLogIcon(TFoodLogIcon::Star), QStringLiteral("Favorite Foods"));
    m_documentTabs->addTab(QStringLiteral("Search Results"));
    m_documentTabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_documentTabs, &QTabBar::currentChanged, this, &TFFoodLogForm::TabChanged);
    connect(m_documentTabs, &QTabBar::customContextMenuRequested, this, &TFFoodLogForm::ShowTabMenu);
    connect(m_documentTabs, &TCopyDragTabBar::TabDropped, this, &TFFoodLogForm::DropDocumentTab);

    connect(m_defaultMealCombo, &QComboBox::activated, this, &TFFoodLogForm::DefaultMealChosen);
    connect(m_loggingToCombo, &QComboBox::activated, this, &TFFoodLogForm::LoggingToChosen);
    m_panels->setObjectName(QStringLiteral("panels"));

    auto* searchRow = new QGridLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search foods:"), this), 0, 0);
    searchRow->addWidget(m_searchEdit, 0, 1);
    searchRow->addWidget(m_findButton, 0, 2);
    searchRow->addWidget(new QLabel(QStringLiteral("Categories:"), this), 1, 0);
    searchRow->addWidget(m_categoryCombo, 1, 1, 1, 2);
    searchRow->setColumnStretch(1, 1);

    // Two lines, so the list keeps its room beside the panels in a small screen.
    auto* logRow = new QGridLayout;
    logRow->addWidget(new QLabel(QStringLiteral("Logging to:"), this), 0, 0);
    logRow->addWidget(m_loggingToCombo, 0, 1);
    logRow->addWidget(new QLabel(QStringLiteral("Default Meal:"), this), 1, 0);
    logRow->addWidget(m_defaultMealCombo, 1, 1);
    logRow->setColumnStretch(2, 1);
    logRow->addWidget(m_logButton, 1, 3);
    logRow->addWidget(m_editButton, 1, 4);

    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(searchRow);
    listColumn->addWidget(m_foodList, 1);
    listColumn->setSpacing(0);
    listColumn->addWidget(m_documentTabs);
    listColumn->addSpacing(6);
    listColumn->addLayout(logRow);

    QPushButton* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("okButton"), this);
    QPushButton* cancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    QPushButton* help = MakeButton(QStringLiteral("Help"), QStringLiteral("helpButton"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TFFoodLogForm::CancelPressed);
    connect(help, &QPushButton::clicked, this, [this] { ShowScreenHelp(this); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    buttonRow->addWidget(help);

    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(m_panels, 1);
    sideColumn->addLayout(buttonRow);

    auto* body = new QHBoxLayout;
    body->addLayout(listColumn, 3);
    body->addLayout(sideColumn, 0);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    layout->addLayout(body);
    resize(790, 580);
}

bool TFFoodLogForm::HasUnsavedWork() const { return m_docs.HasUnsavedChanges(); }

TFoodLogDocuments::Unsaved TFFoodLogForm::AskToSave(int index)
{
    switch (Prompt::Question(this, DocumentNotSavedQuestion(m_docs.Document(index)), Prompt::Buttons::YesNoCancel)) {
    case Prompt::Answer::Yes: return TFoodLogDocuments::Unsaved::Save;
    case Prompt::Answer::No: return TFoodLogDocuments::Unsaved::Discard;
    default: return TFoodLogDocuments::Unsaved::Stop;
    }
}

void TFFoodLogForm::done(int result)
{
    if (result == QDialog::Accepted)
        Close(result, [](int) { return TFoodLogDocuments::Unsaved::Save; });
    else
        Close(result, [this](int index) { return AskToSave(index); });
}

void TFFoodLogForm::CancelPressed()
{
    Close(QDialog::Rejected, [this](int index) { return AskToSave(index); });
}

void TFFoodLogForm::Discard()
{
    Close(QDialog::Rejected, [](int) { return TFoodLogDocuments::Unsaved::Discard; });
}

void TFFoodLogForm::Close(int result, const TUnsavedAnswer& unsaved)
{
    if (m_closed)
        return;
    const bool closed = m_docs.CloseAll([&](int index) {
        DocumentsClosed(); // the screen shows the documents left while it asks
        return unsaved(index);
    });
    DocumentsClosed();
    if (!closed)
        return;
    m_model->Clear();
    m_results.clear();
    m_closed = true;
    try {
        m_docs.CloseFiles();
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("Your food logs and menus could not be written completely.\n\n%1").arg(e.Message()));
    }
    QDialog::done(result);
}

// ---- showing ---------------------------------------------------------------------------

bool TFFoodLogForm::Kilojoules() const { return AppConfigurator().EnergySystem() == eKJ; }

int TFFoodLogForm::CurrentTab() const { return m_documentTabs->currentIndex(); }

void TFFoodLogForm::ShowTab(int tab)
{
    if (m_documentTabs->currentIndex() == tab)
        TabChanged(tab);
    else
        m_documentTabs->setCurrentIndex(tab);
}

void TFFoodLogForm::TabChanged(int)
{
    m_lastColumn = -1;
    ShowList();
}

void TFFoodLogForm::ShowList()
{
    const int tab = m_documentTabs->currentIndex();
    if (tab == kFavoritesTab) {
        std::vector<const TFoodItem*> foods;
        if (FrequentFoodsLoaded())
            for (const auto& food : FrequentFoods())
                if (food->Showed)
                    foods.push_back(food.get());
        m_model->ShowFoods(std::move(foods), Kilojoules());
    } else if (tab == kResultsTab) {
        std::vector<const TFoodItem*> foods;
        foods.reserve(m_results.size());
        for (const auto& hit : m_results)
            foods.push_back(hit.get());
        m_model->ShowFoods(std::move(foods), Kilojoules());
    } else if (const int index = CurrentDocument(); index >= 0) {
        TDaysMeals& document = m_docs.Document(index);
        SortMeals(document.Meals);
        m_model->ShowDocument(DocumentRows(document, Kilojoules()), Kilojoules());
    }
    QHeaderView* header = m_foodList->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The figures take the room of five bold digits and a day's quantities their own, so the
    // names keep what is left in a small window.
    QFont bold = m_foodList->font();
    bold.setBold(true);
    const int figureWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("00000")) + 12;
    for (int column = 1; column < m_model->columnCount(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, figureWidth);
    }
    if (m_model->ShowsDocument())
        header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    UpdateActions();
}

void TFFoodLogForm::RefreshAfterChange(int document)
{
    FillDefaultMeals(); // the change may have given the target another default meal
    ShowTab(kFirstDocumentTab + document);
    RefreshPanels();
}

void TFFoodLogForm::ShowTarget()
{
    FillLoggingTo();
    FillDefaultMeals();
    ShowTab(kFirstDocumentTab + m_docs.Target());
    RefreshPanels();
}

void TFFoodLogForm::RefreshTabCaptions()
{
    for (int index = 0; index < m_docs.Count(); ++index) {
        const int tab = kFirstDocumentTab + index;
        m_documentTabs->setTabText(tab, DocumentCaption(m_docs.Document(index)));
        m_documentTabs->setTabIcon(tab, index == m_docs.Target() ? FoodLogIcon(TFoodLogIcon::Pen) : QIcon());
    }
    m_documentTabs->SetMarkedTab(kFirstDocumentTab + m_docs.Target());
}

void TFFoodLogForm::FillLoggingTo()
{
    const QSignalBlocker block(m_loggingToCombo);
    m_loggingToCombo->clear();
    for (int index = 0; index < m_docs.Count(); ++index)
        m_loggingToCombo->addItem(LoggingToText(m_docs.Document(index)));
    m_loggingToCombo->setCurrentIndex(m_docs.Target());
    RefreshTabCaptions();
}

void TFFoodLogForm::FillDefaultMeals()
{
    const QSignalBlocker block(m_defaultMealCombo);
    m_defaultMealCombo->clear();
    const TDaysMeals& target = m_docs.TargetDocument();
    for (const auto& meal : target.Meals)
        m_defaultMealCombo->addItem(meal->MealName);
    m_defaultMealCombo->setCurrentIndex(target.Meals.empty() ? -1 : m_docs.DefaultMeal());
}

void TFFoodLogForm::DefaultMealChosen(int index) { m_docs.SetDefaultMeal(index); }

void TFFoodLogForm::LoggingToChosen(int index) { SetTarget(index); }

void TFFoodLogForm::RefreshPanels() { m_panels->Refresh(m_docs.TargetDocument()); }

void OpenFoodLogScreen(QWidget* parent, double day)
{
    std::unique_ptr<TFFoodLogForm> screen;
    try {
        screen = std::make_unique<TFFoodLogForm>(day, parent);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(parent, QStringLiteral("The food logs cannot be opened.\n\n%1").arg(e.Message()));
        return;
    }
    screen->exec();
}
