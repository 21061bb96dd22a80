/*
 * Builds and edits the comma-joined text of chosen classification values, one value at a time.
 */
#include "ClassSelection.h"

#include <QStringList>

namespace {
const QString kSeparator = QStringLiteral(", ");
}

QString AddClassItem(const QString& result, const QString& item)
{
    return result.isEmpty() ? item : result + kSeparator + item;
}

QString RemoveClassItem(const QString& result, const QString& item)
{
    QStringList items = result.split(kSeparator);
    items.removeAll(item);
    // Drops empty entries, such as the single one an empty text splits into, so no stray separator
    // is joined back.
    items.removeAll(QString());
    return items.join(kSeparator);
}
