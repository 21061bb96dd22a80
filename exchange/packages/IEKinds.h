#pragma once

#include "storage/RecordFiles.h"

#include <QString>
#include <memory>
#include <vector>

class TDrill;
class XMLDB;
class XMLNode;

// The six kinds of package items, behind one interface so that the import/export screen
// treats them alike: each lists the program's items of its kind, builds an item's package
// tree, recognises its package items and imports them.
//
// An import stores into the kind's dictionary file in memory (PutItem); EndImport commits the
// file in one step and only then adds the imported items to the program's lists, so a failed
// commit or an import cancelled part-way leaves both the file and the lists as they were.
class TIEBase {
public:
    explicit TIEBase(QString dataFolder);
    virtual ~TIEBase();
    TIEBase(const TIEBase&) = delete;
    TIEBase& operator=(const TIEBase&) = delete;

    // The root element is this kind's.
    bool IsXMLThisType(const XMLNode& XML) const;
    virtual int GetItemCount() const = 0;
    virtual QString GetItemName(int IIndex) const = 0;
    // The name of a package item of this kind ("" when it has none).
    virtual QString GetItemNameFromXML(const XMLNode& XML) const;
    virtual QString GetItemType() const = 0;
    // A new package tree of the program item.
    virtual std::unique_ptr<XMLNode> GetItemXML(int IIndex) const = 0;

    // Starts an import; the dictionary file is opened when the first item is put.
    void StartImport();
    // A program item of the kind, or one imported earlier in this import, has the name.
    bool ItemExists(const XMLNode& ItemXML) const;
    // Builds the item from its tree and stores it under a new identifier. Throws
    // EInvalidXMLFile when the tree is not a readable item of the kind (nothing is stored
    // then), EXMLIOError when the dictionary file cannot be opened.
    virtual void PutItem(const XMLNode& ItemXML) = 0;
    // Commits the dictionary file (exercises and activities re-sort their lists) and adds the
    // imported items to the program's lists. Throws EXMLIOError when the commit fails; the
    // import is then cancelled.
    void EndImport();
    // Drops everything put since StartImport: neither the file nor the lists change.
    void CancelImport();
    // Items put since StartImport.
    int PendingCount() const { return int(m_pendingNames.size()); }
    // The dictionary file's name, for messages.
    QString DictionaryFileName() const;

protected:
    virtual QString RootName() const = 0;
    virtual TRecordFileKind FileKind() const = 0;
    // Moves the items put since StartImport into the program's lists.
    virtual void Publish() = 0;
    virtual void DropPending() = 0;
    // The kind's dictionary file, opened on first use for this import.
    XMLDB& File();
    void NotePending(const QString& name) { m_pendingNames.push_back(name); }

private:
    QString m_dataFolder;
    std::unique_ptr<XMLDB> m_file;
    std::vector<QString> m_pendingNames;
};

// The kind handlers in the screen's order: foods, recipes, menus, exercises, activities,
// workout templates. They read and write the dictionaries of the data folder given.
std::vector<std::unique_ptr<TIEBase>> MakeIEKinds(const QString& dataFolder);

// Item names match after trimming blanks at both ends, ignoring case.
bool SameItemName(const QString& a, const QString& b);

// Exercises that imported workout templates need: the one of the same name when this
// installation has it (a deleted one is undeleted), else the imported exercise stored anew.
class TIEDrillResolver {
public:
    virtual ~TIEDrillResolver() = default;
    // The identifier a template row should use for `imported` (a package exercise, its
    // user-defined texts already cleared).
    virtual qint32 ResolveExercise(std::unique_ptr<TDrill> imported) = 0;
};
