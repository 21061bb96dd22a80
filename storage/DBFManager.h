#pragma once

#include "XMLDatabase.h"

#include <QString>
#include <memory>
#include <vector>

// The statistics files of one user: one record database per third of a year, named
// prefix + period digit + four-digit year + ".dat" (PS12016.dat holds January to April 2016,
// PS22016.dat May to August, PS32016.dat September to December).
class TDBFManager {
public:
    // Opens every period file of the prefix in the folder, in name order. Throws EXMLIOError
    // when one of them does not open (a foreign sub-signature or a damaged directory included).
    TDBFManager(QString userFolder, QString FilePrefix);
    TDBFManager(const TDBFManager&) = delete;
    TDBFManager& operator=(const TDBFManager&) = delete;

    // The period digit followed by the four-digit year of the day, e.g. "12016".
    static QString GetSuffix(double D);
    // True when FileName is this prefix's file of the period Suffix (ignoring case).
    bool MatchSuffix(const QString& FileName, const QString& Suffix) const;
    // The file of the day's period, created (and written at once) when it does not exist yet.
    XMLDB& GetDBF(double D);
    int GetDBFIndex(double D);
    XMLDB& DBF(int index) const { return *DBFList.at(std::size_t(index)); }
    // The indexes of DBFList ordered by period, earliest first.
    std::vector<int> ChronologicalOrder() const;

    // Commits and releases the cached trees of every file. Every file is attempted; the first
    // failure is thrown afterwards (the failed files keep their pending changes).
    void CommitAll();

    // A change of several files that an interruption (a kill, a power cut) cannot leave half
    // made. PrepareChange writes each changed file whole beside it (PreparedCommitFileName),
    // then the change's note (ChangeNoteName in the folder) naming the change and those files:
    // from the note on the change counts as made. Before it, a failure removes what was
    // prepared and throws, every file and pending change as it was. FinishChange renames
    // them over the files and releases the cached trees; a manager opened after an
    // interruption finishes the renames itself, from the note. The note stays until EndChange,
    // so that the maker of the change can finish what follows it (a recalculation) after an
    // interruption too: InterruptedChange names the change whose note was found.
    void PrepareChange(const QString& change);
    void FinishChange();
    void EndChange();
    // PrepareChange and FinishChange.
    void CommitAllAsOne(const QString& change);
    const QString& InterruptedChange() const { return m_interruptedChange; }
    static const QString ChangeNoteName;
    // Commits and closes every file; when a commit fails the files stay open and it throws.
    void Destroy();

    const QString FNPrefix;
    // Indexes into this list stay valid while the manager lives: files are only appended.
    std::vector<std::unique_ptr<XMLDB>> DBFList;

private:
    QString ChangeNotePath() const;
    // The names in the folder of prefix, period digit, year and `ending`, in name order.
    QStringList FileNames(const QString& ending) const;
    // Renames the prepared files of an interrupted change over their files, or removes those
    // an interruption left before its note.
    void FinishInterruptedChange();

    QString m_folder;
    QString m_interruptedChange;
};
