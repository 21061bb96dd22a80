#pragma once

#include "nutrition/FoodLogRows.h"

#include <QAbstractTableModel>
#include <vector>

// The food log screen's list: either foods (favourites or search hits, their texts made when
// a row is drawn, so that thousands of hits fill at once) or the rows of a document.
class TFoodListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ShowFoods(std::vector<const TFoodItem*> foods, bool kilojoules);
    void ShowDocument(std::vector<TDocumentRow> rows, bool kilojoules);
    void Clear();

    bool ShowsDocument() const { return m_document; }
    // The food of a row (food lists), or null.
    const TFoodItem* FoodAt(int row) const;
    // The row of a document, or null.
    const TDocumentRow* DocumentRowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Text(int row, int column) const;
    QVariant Background(int row) const;

    bool m_document = false;
    bool m_kilojoules = false;
    QStringList m_titles;
    std::vector<const TFoodItem*> m_foods;
    std::vector<TDocumentRow> m_rows;
};
