#pragma once

#include <QByteArray>
#include <QString>

// The body of a whole scrambled file, deciphered and its CRC checked: the stored form of its
// tree ("#" and zlib data, plain text, or a binary node), for readers that take the text
// apart themselves instead of building the tree. Throws EInvalidXMLFile for a file too short
// for a block or a CRC mismatch (a damaged file or a wrong password) and EXMLIOError when the
// file cannot be opened or read. Unlike LoadXMLFromFile it never turns to the temporary copy
// of an interrupted save: a missing file cannot be opened.
QByteArray ReadXMLFileBody(const QString& fileName, const QString& password);
