#pragma once

#include "activity/SportsDB.h"

#include <QStringList>

// The readable source of the shipped activity list: UTF-8 text files, one activity per line
// as three tab-separated fields — name, MET value ("." decimals), default duration in minutes.
// Empty lines and lines starting with "#" are skipped.
//
// Throws EBrelvaneError naming the file and line of the first fault: a wrong number of fields,
// an empty name, a MET outside 0.9..23 or a duration outside 1..1440 minutes, or a name that
// an earlier line (of any file) already has, ignoring case.
TSportList ReadActivitySourceFiles(const QStringList& fileNames);
