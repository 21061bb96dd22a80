/*
 * Takes a snapshot by visiting every descendant widget in the order findChildren lists them. Each
 * editable field adds one string, and an editable table adds its row count followed by every cell.
 * Because the visiting order is fixed, snapshots taken at different times line up position by
 * position.
 */
#include "FieldValues.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

QStringList FieldValues(const QWidget& screen)
{
    QStringList values;
    for (const QWidget* w : screen.findChildren<QWidget*>()) {
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
            if (!line->isReadOnly())
                values << line->text();
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
            if (!spin->isReadOnly())
                values << spin->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            // Combos are always listed, as index and text, for example "2:Wednesday".
            values << QString::number(combo->currentIndex()) + u':' + combo->currentText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            // Only checkable buttons count, reading "1" or "0". Plain push buttons add nothing.
            if (button->isCheckable())
                values << QString::number(int(button->isChecked()));
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly())
                values << plain->toPlainText();
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            if (!rich->isReadOnly())
                values << rich->toPlainText();
        } else if (const auto* table = qobject_cast<const QTableWidget*>(w)) {
            // A table that cannot be edited is skipped entirely. Otherwise the row count comes
            // first, so adding or removing a row changes the list even if the cell texts happen to
            // line up. An empty cell reads as an empty string.
            if (table->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            values << QString::number(table->rowCount());
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    values << (table->item(row, column) ? table->item(row, column)->text() : QString());
        }
    }
    return values;
}
