#pragma once

// The kinds of data `brelvane-data export --kind KIND` writes as CSV.
//
// How to add a kind:
//  1. Make one file app/datatool/ExportKind<Name>.cpp (app/datatool/DataTool.cmake picks up
//     every file of that name; nothing else to list). In an unnamed namespace, register it:
//
//        const ExportKindRegistration registration({
//            QStringLiteral("weights"),                         // the --kind value: lower case
//            QStringLiteral("one row per weigh-in: date, weight in kg"),
//            {QStringLiteral("Date"), QStringLiteral("Weight (kg)")},
//            [](TExportSource& source, TCsvTable& table) {
//                RegisterEnergyStatKinds();                      // the payload classes it loads
//                source.OpenStatistics();
//                for (const auto& record : StatLists(TWeightStat::Kind)) {
//                    record->Load();
//                    const auto& w = static_cast<const TWeightStat&>(*record->DBData);
//                    table.Add({Csv::Date(record->IDDate), Csv::Number(w.Weight)});
//                }
//                return QStringLiteral("%1 weigh-ins").arg(table.Rows());
//            },
//        });
//
//  2. Make every cell with the Csv functions (Csv.h): never build quoting or number text by
//     hand. Fixed units (kg, cm, kcal, minutes) and "." decimals, whatever the user's settings,
//     so that a file reads the same on every machine; say the unit in the caption.
//  3. Rows in date order, oldest first, then in the order the program shows them.
//  4. Read only. Never GetStat, Save, AddStat or anything that commits: export runs on a diary
//     that may be open in the program. The records a kind reads are released with the store; a
//     kind that left a change pending fails with an internal error and nothing is written.
//  5. When the kind links a library brelvane-data does not link yet, add it in
//     app/datatool/DataTool.cmake.
//  6. Test it in tests/<subsystem>/ through the tool (tests/support/DataToolRun.h), with a value
//     that needs quoting and a check that the user's files are unchanged.

#include "Csv.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TUser;

// What a kind reads from: the account being exported, password already checked.
class TExportSource {
public:
    explicit TExportSource(const TUser& user) : m_user(user) {}
    TExportSource(const TExportSource&) = delete;
    TExportSource& operator=(const TExportSource&) = delete;
    // Checks that nothing was changed and closes the statistics store if it was opened.
    ~TExportSource();

    const TUser& User() const { return m_user; }
    // The user folder, without a trailing separator.
    QString UserFolder() const;
    // Opens the user's statistics store (the first call only); then StatLists and FindStat of
    // storage/PData.h read it. Opening reads the period files and creates nothing. Throws
    // EXMLIOError when a statistics file cannot be read.
    void OpenStatistics();
    // Closes the statistics store when this source opened it. Throws EInternalError, leaving
    // the store open so that nothing reaches the disk, when a record has a change pending.
    void Finish();

private:
    const TUser& m_user;
    bool m_openedStatistics = false;
};

struct ExportKind {
    QString name;       // the --kind value
    QString summary;    // one line for the usage: what one row is and what it holds
    QStringList header; // the column captions
    // Adds the rows. Returns what was read, for the line printed after a file is written
    // ("3 food logs, 4 foods"); an empty text prints the number of rows.
    std::function<QString(TExportSource& source, TCsvTable& table)> rows;
};

// The kind written when --kind is not given.
inline const QString kDefaultExportKind = QStringLiteral("foods");

// Every registered kind, sorted by name.
const std::vector<ExportKind>& ExportKinds();
// The kind of that name, or null.
const ExportKind* FindExportKind(const QString& name);
// The kinds' names, comma-separated, for messages.
QString ExportKindNames();

struct ExportKindRegistration {
    explicit ExportKindRegistration(ExportKind kind);
};
