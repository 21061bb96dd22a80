#pragma once

#include "shell/ui/EditorDialog.h"
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;
class TMyGrid;
class TUserFood;

// The food editor ("New Food", or "Editing " + name): a user food's name, category, nutrient
// values for a portion the user chooses, and its serving measures, some of which can be
// copied from the food weights library.
//
// It works on the food itself. While it is open the values are those of the portion; OK
// turns them back into values per 100 g and saves the food into "UA.DAT" (a new food then
// joins the user-food category), Cancel undoes every change from a copy taken on opening.
class TFAddEditFood : public TFieldEditorDialog {
    Q_OBJECT
public:
    // A new food, "A new food", filed under the user-food category.
    explicit TFAddEditFood(QWidget* parent = nullptr);
    // A food of the user-food category.
    explicit TFAddEditFood(TUserFood& food, QWidget* parent = nullptr);
    ~TFAddEditFood() override;

    TUserFood& Food() const { return *m_food; }
    bool IsNew() const { return m_newFood != nullptr; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Discard() override;

private:
    enum class TFieldKind { Plain, Energy, SaturatedFats, Sugars };
    struct TNutrientField {
        QLineEdit* Edit;
        double* Value;
        double PercentUnit; // 0: no "%" form
        const char* Message;
        TFieldKind Kind;
    };

    void Build();
    void ShowValues();
    bool Kilojoules() const;
    bool CommitName();
    bool CommitBarcode();
    bool CommitPortion();
    bool CommitField(TNutrientField& field);
    // Every field the user changed and has not left yet.
    bool CommitChangedFields();
    bool CheckLimits();
    bool Refuse(QLineEdit* field, const QString& message);
    void EnergyUnitChosen();
    void CategoryChosen(int index);

    void NewMeasure();
    void CopyMeasure();
    void DeleteMeasure();
    void MoveMeasure(int by);
    void MeasureCellEntered(int row, int column);
    void MeasureItemChanged(QTableWidgetItem* item);

    std::unique_ptr<TUserFood> m_newFood; // a new food, until OK hands it to its category
    TUserFood* m_food;
    std::unique_ptr<TUserFood> m_backup; // an edited food as it was
    int m_frequentIndex = -1;
    double m_portion = 100;
    bool m_closing = false;
    bool m_checking = false;
    // The measure whose amount is being edited, as it was when its amount cell was entered.
    int m_rescaleRow = -1;
    double m_rescaleAmount = 0;
    double m_rescaleGrams = 0;
    bool m_rescaling = false;

    QLineEdit* m_nameEdit;
    QComboBox* m_categoryCombo;
    QLineEdit* m_barcodeEdit;
    QLineEdit* m_portionEdit;
    QComboBox* m_energyUnitCombo;
    std::vector<TNutrientField> m_fields;
    TMyGrid* m_measureGrid;
    TMyGrid* m_libraryGrid;
    QPushButton* m_cancelButton;
};

// "New Food": the editor for a new user food; true when it was saved.
bool RunNewFoodEditor(QWidget* parent);
// "Edit Food": the editor for a food of the user-food category; true when it was saved.
bool RunFoodEditor(QWidget* parent, TUserFood& food);
