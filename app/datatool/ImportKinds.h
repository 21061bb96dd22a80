#pragma once

// The kinds of brelvane-data import, each in its ImportKind<Name>.cpp. They run logged in as
// the user, with the statistics store open, and return the exit code.

#include <QString>
#include <QTextStream>

// The rows of a file that could not be read, one a line with its line number and reason.
template <class File>
void ListProblems(const File& file, QTextStream& out)
{
    for (const auto& problem : file.Problems)
        out << "  line " << problem.Line << ": " << problem.Reason << '\n';
}

struct TWeightsImportOptions {
    QString Unit;     // "kg", "lb" or null
    QString Existing; // "keep", "replace" or null
};
int ImportWeights(const QString& path, const QString& text, const TWeightsImportOptions& options, QTextStream& out,
                  QTextStream& err);

struct TWorkoutsImportOptions {
    QString Unit;    // "kg", "lb" or null
    QString Format;  // "strong", "hevy", "fitnotes" or null
    QString MapPath; // the exercise mapping file, or null
    QString MapText; // its text
};
int ImportWorkouts(const QString& path, const QString& text, const TWorkoutsImportOptions& options, QTextStream& out,
                   QTextStream& err);

struct TFoodsImportOptions {
    QString Format; // "cronometer", "myfitnesspal" or null
};
int ImportFoods(const QString& path, const QString& text, const TFoodsImportOptions& options, QTextStream& out,
                QTextStream& err);
