#pragma once

#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
struct TSport;

// Pieces the activity screens share.
namespace ActivityWidgets {

// A field that takes only the digits 0-9 (and backspace).
void AcceptDigitsOnly(QLineEdit* field);
// A read-only field for a computed figure.
QLineEdit* FigureField(const QString& objectName, QWidget* parent);
// A list of whole rows, read-only, without row headers.
void SetUpList(QTableWidget* list, const QStringList& headers);
// The name as the lists show it: unit words in metric ones under metric settings.
QString DisplayedName(const TSport& sport);
// Selects and shows the row (none for -1).
void SelectRow(QTableWidget* list, int row);
// The one selected row, or -1 when none or several are selected.
int SingleSelectedRow(const QTableWidget* list);
// A bold heading.
QLabel* Heading(const QString& text, QWidget* parent);

} // namespace ActivityWidgets
