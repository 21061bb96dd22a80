#pragma once

#include <QString>

// The numbered texts of the user interface, kept in rs.dat in the data folder: string N is
// the record (N, day N), scrambled with N's decimal digits as its password; its element's
// text is the string. The program only reads the file. It is opened at start-up and stays
// open; a missing file is created empty.

void OpenResStrings(const QString& fileName);
// Opens the data folder's rs.dat.
void OpenResStrings();
void CloseResStrings();

// String N. Throws EInternalError "bad sid" + N when the file has no such string, and
// EInvalidXMLFile when its record is damaged. Opens the data folder's rs.dat when none is open.
QString GetResString(int number);
