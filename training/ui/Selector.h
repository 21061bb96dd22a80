#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TDClass;

// "Selector": picks values of one classification and edits its vocabulary. OK saves the
// classification into the open exercise file; Result() is what the caller puts into its field.
class TSelector : public QDialog {
    Q_OBJECT
public:
    TSelector(TDClass& dclass, QWidget* parent = nullptr);
    QString Result() const;
    // Checks the name, saves the classification and closes.
    void accept() override;

private:
    void SelectionChanged();
    void ItemChanged(QListWidgetItem* item);
    void NewItem();
    void EditItem();
    void DeleteItems();
    void Move(int step);
    void UpdateButtons();

    TDClass& m_class;
    QLineEdit* m_name;
    QLineEdit* m_result;
    QListWidget* m_items;
    QPushButton *m_new, *m_edit, *m_delete, *m_up, *m_down;
    QStringList m_selected; // the values selected before the last change
};
