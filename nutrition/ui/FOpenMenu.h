#pragma once

#include "nutrition/Menus.h"

#include <QDialog>
#include <memory>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Open a saved menu...": the saved menus by name with the notes of the one selected.
// "Open" (or a double click) ends the dialog with that menu's index.
class TFOpenMenu : public QDialog {
    Q_OBJECT
public:
    TFOpenMenu(const TMenuList& menus, QWidget* parent = nullptr);

    // The index of the menu chosen, -1 when none is selected.
    int SelectedMenu() const;

private:
    void ShowNotes();

    const TMenuList& m_menus;
    QListWidget* m_menuList;
    QPlainTextEdit* m_notesView;
    QPushButton* m_openButton;
};
