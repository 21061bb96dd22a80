/*
 * Reads an int attribute as an enumeration ordinal; outside 0..count-1 it throws EInvalidXMLFile
 * naming the value, key and node.
 */
#include "TrainXML.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"

int ReadEnumAttr(const XMLNode& X, QStringView key, int count)
{
    const qint32 value = X.GetAttrI(key);
    if (value < 0 || value >= count)
        throw EInvalidXMLFile(QStringLiteral("The value %1 of %2 in %3 is out of range.")
                                  .arg(value)
                                  .arg(key.toString(), X.Name));
    return value;
}
