#pragma once

#include <QStringView>

class XMLNode;

// Reading helpers shared by the training records.

// A required int attribute holding an enumeration's ordinal 0..count-1. A missing or
// non-numeric value throws EMissingAttribute; a number outside the range is a damaged
// record too (EInvalidXMLFile), never an index into a table.
int ReadEnumAttr(const XMLNode& X, QStringView key, int count);
