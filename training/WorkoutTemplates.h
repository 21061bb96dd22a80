#pragma once

#include "training/TrainDB.h"

#include <QString>
#include <memory>
#include <vector>

// Workout templates: workouts without a date, shared by every user in "PWTD.DAT" in the data
// folder, one record per template under its WID (above 10). The list lives for the run.

constexpr qint32 kFirstTemplateID = 11;
constexpr qint32 kTemplateIDLimit = 2147483642;

using TWorkoutList = std::vector<std::unique_ptr<TWorkout>>;

// Throws EXMLIOError when the file cannot be opened or created.
void OpenTemplateFile(const QString& dataFolder);
// Commits and closes; nothing when it is not open.
void CloseTemplateFile();
bool IsTemplateFileOpen();

// Replaces the list by the templates of the open file (records 10 and below ignored).
// Throws EInvalidXMLFile, naming the record, when one cannot be read; the list is then
// left as it was.
void LoadTemplates();
// The start-up step: open PWTD.DAT in the data folder, LoadTemplates, close it.
void LoadTemplateDictionary(const QString& dataFolder);
TWorkoutList& Templates();
// At program end.
void FreeTemplates();

// Writes the template under its WID, drawing one (11 and up) when it has none. The caller
// commits the file.
void SaveTemplate(TWorkout& W);
// Deletes the template's record and sets its WID to -1; nothing when it has none.
void DeleteTemplate(TWorkout& W);
