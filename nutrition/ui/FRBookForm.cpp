// The recipe book's window: its menus, pages and controls, and which of them show in each
// mode.
#include "FRBookForm.h"

#include "DirectionsEditor.h"
#include "EnergyPie.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/RecipeBook.h"
#include "nutrition/Recipes.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

// The recipe file is opened before any widget is built. If it throws, OpenRecipeBook reports the
// error and no window appears. Build must come before ShowPages and ShowBrowseControls, which use
// the widgets it creates.
TFRBookForm::TFRBookForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Recipe Book"));
    OpenRecipeFile(GetDataFolder());
    Build();
    ShowPages(false);
    ShowBrowseControls();
    ListAllRecipes();
}

TFRBookForm::~TFRBookForm()
{
    // m_closed is set elsewhere once the file has been closed; only an unclosed file is closed
    // here.
    if (m_closed)
        return;
    // Gone without closing (the program is ending): the file still takes what was saved.
    try {
        // Errors are swallowed, because an exception leaving a destructor would end the program.
        CloseRecipeFile();
    } catch (const EBrelvaneError&) {
    }
}

bool TFRBookForm::Kilojoules() const { return AppConfigurator().EnergySystem() == eKJ; }

// The shortcut is empty unless one is given.
QAction* TFRBookForm::MakeAction(const QString& caption, const char* name, void (TFRBookForm::*slot)(),
                                 const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, slot);
    // Shortcuts work whichever part of the book has the focus.
    addAction(action);
    return action;
}

// The lists are read-only and select one whole row at a time. Their events pass through this
// dialog's eventFilter first.
QTableWidget* TFRBookForm::MakeList(const char* name)
{
    auto* list = new QTableWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAlternatingRowColors(true);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionsClickable(true);
    list->horizontalHeader()->setHighlightSections(false);
    list->setWordWrap(false);
    list->installEventFilter(this);
    return list;
}

void TFRBookForm::Build()
{
    // The actions are made first because the menus, the toolbar and the context menus all share
    // these QAction objects. Enabling one in UpdateActions therefore changes it everywhere it
    // appears.
    m_newAction = MakeAction(QStringLiteral("New Recipe"), "newRecipeAction", &TFRBookForm::NewRecipe,
                             QKeySequence(QStringLiteral("Ctrl+N")));
    m_editAction = MakeAction(QStringLiteral("Edit"), "editAction", &TFRBookForm::EditRecipe);
    m_editCopyAction = MakeAction(QStringLiteral("Edit a copy"), "editCopyAction", &TFRBookForm::EditRecipeCopy);
    m_deleteAction = MakeAction(QStringLiteral("Delete"), "deleteAction", &TFRBookForm::DeleteSelectedRecipe);
    m_saveAction = MakeAction(QStringLiteral("Save"), "saveAction", &TFRBookForm::Save, QKeySequence(QStringLiteral("Ctrl+S")));
    m_showAllAction = MakeAction(QStringLiteral("Show All Recipes"), "showAllRecipesAction", &TFRBookForm::ShowAll);
    m_printAction = MakeAction(QStringLiteral("Print"), "printAction", &TFRBookForm::Print);
    m_addIngredientAction = MakeAction(QStringLiteral("Add ingredient"), "addIngredientAction", &TFRBookForm::AddIngredient);
    m_editIngredientAction =
        MakeAction(QStringLiteral("Edit ingredient quantity"), "editIngredientAction", &TFRBookForm::EditIngredient);
    m_deleteIngredientAction =
        MakeAction(QStringLiteral("Delete ingredient"), "deleteIngredientAction", &TFRBookForm::DeleteIngredient);
    m_pasteIngredientsAction =
        MakeAction(QStringLiteral("Paste ingredients"), "pasteIngredientsAction", &TFRBookForm::PasteIngredients);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* recipes = menuBar->addMenu(QStringLiteral("Recipes"));
    recipes->addActions({m_newAction, m_editAction, m_editCopyAction, m_deleteAction, m_saveAction});
    recipes->addSeparator();
    recipes->addActions({m_showAllAction, m_printAction});
    QMenu* ingredients = menuBar->addMenu(QStringLiteral("Ingredients"));
    ingredients->addActions({m_addIngredientAction, m_editIngredientAction, m_deleteIngredientAction,
                             m_pasteIngredientsAction});
    layout->setMenuBar(menuBar);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->addActions({m_newAction, m_editAction, m_editCopyAction, m_deleteAction, m_saveAction});
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_printAction);
    layout->addWidget(m_toolBar);

    // The search: recipes while browsing, ingredients of a category while editing.
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("find recipes / ingredients"), this));
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->installEventFilter(this);
    searchRow->addWidget(m_searchEdit, 1);
    m_categoryCombo = new QComboBox(this);
    m_categoryCombo->setObjectName(QStringLiteral("categoryCombo"));
    m_categoryCombo->addItem(QStringLiteral("All foods"));
    // Index 0 of the combo is "All foods", so category i sits at combo index i + 1.
    for (const auto& category : FoodTree().Categories)
        m_categoryCombo->addItem(category->Category);
    m_categoryCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_categoryCombo->setMinimumContentsLength(12);
    searchRow->addWidget(m_categoryCombo);
    m_findButton = MakeButton(QStringLiteral("Find"), QStringLiteral("findButton"), this);
    m_showAllButton = MakeButton(QStringLiteral("Show All"), QStringLiteral("showAllButton"), this);
    searchRow->addWidget(m_findButton);
    searchRow->addWidget(m_showAllButton);
    connect(m_findButton, &QPushButton::clicked, this, &TFRBookForm::Find);
    connect(m_showAllButton, &QPushButton::clicked, this, &TFRBookForm::ShowAll);
    layout->addLayout(searchRow);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // ShowPages and PageShown use the TPage values as tab indices, so these tabs must be added in
    // the same order as those values.
    m_recipeList = MakeList("recipeList");
    m_resultList = MakeList("resultList");
    m_pages->addTab(m_recipeList, QStringLiteral("Recipes"));
    m_pages->addTab(BuildIngredientsPage(), QStringLiteral("Ingredients"));
    m_pages->addTab(BuildDirectionsPage(), QStringLiteral("Directions"));
    m_pages->addTab(m_resultList, QStringLiteral("Ingredients Search Results"));
    layout->addWidget(m_pages, 1);

    connect(m_recipeList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFRBookForm::SortRecipes);
    connect(m_resultList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFRBookForm::SortResults);
    // m_ingredientList is created inside BuildIngredientsPage, so this connect must come after
    // that page is added.
    connect(m_ingredientList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFRBookForm::SortIngredients);
    connect(m_recipeList, &QTableWidget::itemSelectionChanged, this, &TFRBookForm::UpdateActions);
    connect(m_ingredientList, &QTableWidget::itemSelectionChanged, this, &TFRBookForm::UpdateActions);
    connect(m_resultList, &QTableWidget::itemSelectionChanged, this, &TFRBookForm::UpdateActions);
    // A double click on a search result adds it as an ingredient, the same as the Add ingredient
    // action.
    connect(m_resultList, &QTableWidget::cellDoubleClicked, this, &TFRBookForm::AddIngredient);
    connect(m_ingredientList, &QTableWidget::cellDoubleClicked, this, &TFRBookForm::EditIngredient);
    // A right click shows the actions added to the widget, so these lists share the menu's
    // actions.
    m_resultList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_resultList->addAction(m_addIngredientAction);
    m_ingredientList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_ingredientList->addActions({m_editIngredientAction, m_deleteIngredientAction});

    m_okButton = MakeButton(QStringLiteral("OK"), QStringLiteral("okButton"), this);
    m_cancelButton = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    QPushButton* help = MakeButton(QStringLiteral("Help"), QStringLiteral("helpButton"), this);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel goes to CancelEditing, not to reject, so it leaves the recipe being edited and does
    // not close the book.
    connect(m_cancelButton, &QPushButton::clicked, this, &TFRBookForm::CancelEditing);
    connect(help, &QPushButton::clicked, this, [this] { ShowScreenHelp(this); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(help);
    layout->addLayout(buttonRow);

    setSizeGripEnabled(true);
    resize(780, 560);
}

QWidget* TFRBookForm::BuildIngredientsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    auto* fields = new QFormLayout;
    m_nameEdit = new QLineEdit(page);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->installEventFilter(this);
    connect(m_nameEdit, &QLineEdit::textEdited, this, &TFRBookForm::NameTyped);
    fields->addRow(QStringLiteral("Recipe name:"), m_nameEdit);
    m_servingsEdit = MakeNumberField(QStringLiteral("servingsEdit"), page, 10);
    m_servingsEdit->installEventFilter(this);
    fields->addRow(QStringLiteral("Servings:"), m_servingsEdit);
    m_energyEdit = MakeNumberField(QStringLiteral("energyEdit"), page, 10);
    m_energyEdit->setReadOnly(true);
    // Read-only and reachable only by clicking, so tabbing between the fields skips it.
    m_energyEdit->setFocusPolicy(Qt::ClickFocus);
    // The label follows the energy setting at the time the book is built.
    m_energyLabel = new QLabel(Kilojoules() ? QStringLiteral("Energy:") : QStringLiteral("Calories:"), page);
    m_energyLabel->setObjectName(QStringLiteral("energyLabel"));
    fields->addRow(m_energyLabel, m_energyEdit);
    top->addLayout(fields, 1);

    m_energyPie = new TEnergyPie(QString(), page);
    m_energyPie->setObjectName(QStringLiteral("energyPie"));
    m_energyPie->setMinimumSize(200, 110);
    // The ingredients take the height a small window has.
    m_energyPie->setMaximumHeight(130);
    top->addWidget(m_energyPie);

    m_ingredientList = MakeList("ingredientList");
    layout->addWidget(m_ingredientList, 1);
    return page;
}

QWidget* TFRBookForm::BuildDirectionsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_directions = new TDirectionsEditor(page);
    m_directions->setObjectName(QStringLiteral("directionsEdit"));
    connect(m_directions, &TDirectionsEditor::LinkClicked, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });

    // Two rows, so that every command shows in a small window: editing, then formatting.
    auto* editBar = new QToolBar(page);
    editBar->setObjectName(QStringLiteral("editBar"));
    auto* formatBar = new QToolBar(page);
    formatBar->setObjectName(QStringLiteral("formatBar"));
    QToolBar* tools = editBar;
    // tools is captured by reference, so each action goes to whichever bar tools names when add is
    // called. The slot may be a member of the editor or a lambda, and it runs with m_directions as
    // the receiver.
    const auto add = [this, &tools](const char* caption, const char* name, auto slot, const QKeySequence& key = {}) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // The shortcut fires only while the focus is inside the directions editor, which is why
        // the action is also added to that editor.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, m_directions, slot);
        tools->addAction(action);
        m_directions->addAction(action);
        return action;
    };
    add("Cut", "cutAction", &QTextEdit::cut);
    add("Copy", "copyAction", &QTextEdit::copy);
    add("Paste", "pasteAction", &QTextEdit::paste);
    add("Undo", "undoAction", &QTextEdit::undo);
    // Removes only the selected text; with no selection, nothing changes.
    add("Delete", "deleteTextAction", [this] { m_directions->textCursor().removeSelectedText(); });
    editBar->addSeparator();
    editBar->addAction(m_pasteIngredientsAction);
    // Every action added after this line goes to the formatting row.
    tools = formatBar;
    add("Bold", "boldAction", &TDirectionsEditor::ToggleBold, QKeySequence::Bold);
    add("Italic", "italicAction", &TDirectionsEditor::ToggleItalic, QKeySequence::Italic);
    add("Underline", "underlineAction", &TDirectionsEditor::ToggleUnderline, QKeySequence::Underline);
    add("Bullets", "bulletsAction", &TDirectionsEditor::ToggleBullets);
    tools->addSeparator();
    add("Align Left", "alignLeftAction", [this] { m_directions->Align(Qt::AlignLeft); });
    add("Center", "centerAction", [this] { m_directions->Align(Qt::AlignHCenter); });
    add("Align Right", "alignRightAction", [this] { m_directions->Align(Qt::AlignRight); });
    layout->addWidget(editBar);
    layout->addWidget(formatBar);
    layout->addWidget(m_directions, 1);
    return page;
}

bool TFRBookForm::PageShown(TPage page) const { return m_pages->isTabVisible(page); }

void TFRBookForm::ShowPages(bool editing)
{
    // Browsing shows only the recipe list; editing shows the other three pages.
    m_pages->setTabVisible(RecipesPage, !editing);
    m_pages->setTabVisible(IngredientsPage, editing);
    m_pages->setTabVisible(DirectionsPage, editing);
    m_pages->setTabVisible(ResultsPage, editing);
    // The current tab is set to the first page of the mode, because the old current tab may now be
    // hidden.
    m_pages->setCurrentIndex(editing ? IngredientsPage : RecipesPage);
}

void TFRBookForm::ShowBrowseControls()
{
    m_categoryCombo->hide();
    m_searchEdit->clear();
    m_showAllButton->show();
    // OK is shown here and hidden while editing by UpdateActions. ShowEditControls leaves OK to
    // UpdateActions alone.
    m_cancelButton->hide();
    m_okButton->show();
    UpdateActions();
}

void TFRBookForm::ShowEditControls()
{
    m_categoryCombo->show();
    m_searchEdit->clear();
    m_showAllButton->hide();
    m_cancelButton->show();
    UpdateActions();
}

void TFRBookForm::UpdateActions()
{
    const bool browsing = m_mode == TMode::Browse;
    // A recipe counts as selected only while browsing.
    const bool oneRecipe = browsing && SelectedRecipe() != nullptr;
    // With no recipe being edited (m_edited null), there are no ingredients. A new recipe starts
    // with Save, Paste ingredients and OK unavailable until its first ingredient is added.
    const bool hasIngredients = m_edited && !m_edited->Recepta->Ingredients.empty();
    m_newAction->setEnabled(browsing);
    m_editAction->setEnabled(oneRecipe);
    m_editCopyAction->setEnabled(oneRecipe);
    m_deleteAction->setEnabled(oneRecipe);
    m_saveAction->setEnabled(!browsing && hasIngredients);
    m_showAllAction->setEnabled(browsing);
    // Print is always enabled while editing; while browsing it needs a selected recipe.
    m_printAction->setEnabled(!browsing || oneRecipe);
    m_addIngredientAction->setEnabled(!browsing && SelectedResult() != nullptr);
    m_editIngredientAction->setEnabled(!browsing && SelectedIngredient() >= 0);
    m_deleteIngredientAction->setEnabled(!browsing && SelectedIngredient() >= 0);
    m_pasteIngredientsAction->setEnabled(!browsing && hasIngredients);
    // While editing, OK appears only once the recipe has at least one ingredient.
    m_okButton->setVisible(browsing || hasIngredients);
}

// ---- opening ----------------------------------------------------------------------------

void OpenRecipeBook(QWidget* parent)
{
    std::unique_ptr<TFRBookForm> book;
    try {
        // Built inside try because the constructor opens the recipe file and may throw.
        book = std::make_unique<TFRBookForm>(parent);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(parent, QStringLiteral("The recipe book cannot be opened.\n\n%1").arg(e.Message()));
        return;
    }
    // Modal. The book is destroyed when this function returns, and its destructor closes the file
    // if it is still open.
    book->exec();
}
