#pragma once

#include "training/import/WorkoutFile.h"

#include <QString>
#include <map>

// The exercises a person chose for the names of another program's export, kept in their user
// folder per program, so that the next import of that program finds them again.

extern const QString kRememberedExerciseMapName;

// The logged-in user's mapping for the format: lower-case source name -> exercise ID. Empty when
// nothing was remembered or the file cannot be read (it only saves choosing again).
std::map<QString, qint32> RememberedExerciseMap(TWorkoutFormat format);

// Adds the choices (source name -> exercise ID) to the format's mapping, replacing what was
// remembered for the same names, and saves the file. Throws the file helpers' EXMLIOError.
void RememberExerciseChoices(TWorkoutFormat format, const std::map<QString, qint32>& choices);
