#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TIEBase;
class TIEPackage;
class XMLNode;

// Moving items between the program and the open package.

// The answers to "already exists" during an import.
enum class TDuplicateAnswer { Yes, No, NoToAll, YesToAll };
// Asks the question (its whole text) and returns the answer.
using TDuplicateQuestion = std::function<TDuplicateAnswer(const QString& question)>;

QString DuplicateQuestionText(const QString& itemName);

// Adds the program items of the kind at those indices to the package, in that order, and
// commits the package. Returns how many were added. Throws EXMLIOError when the commit fails
// (the items then stay pending in the package and are written by its next commit).
int ExportItems(TIEPackage& package, const TIEBase& kind, const std::vector<int>& indices);

struct TImportOutcome {
    int Imported = 0; // items now in the program's dictionaries
    QString Failure;  // why the import stopped; empty when it did not
};

// Imports the package items in order. An item goes to each kind that accepts it (only kind
// `kindTab` when it is not -1); an item whose name exists already is imported only when the
// question (or an earlier "to all" answer) says so.
//
// All items are built and stored into the dictionary files in memory first: an item that
// does not read as its kind, or a dictionary file that does not open, stops the import with
// nothing imported. Then each kind's file is
// committed in one step, in kind order; when a commit fails, the kinds committed before it
// keep their items and the others import nothing. No dictionary is ever half-written and the
// program's lists always match their files.
TImportOutcome ImportPackageItems(std::span<const std::unique_ptr<TIEBase>> kinds,
                                  const std::vector<const XMLNode*>& items, int kindTab,
                                  const TDuplicateQuestion& ask);

// An item is listed when every word of the filter occurs in its name, ignoring case.
bool ItemFilterMatches(const QString& filter, const QString& name);
