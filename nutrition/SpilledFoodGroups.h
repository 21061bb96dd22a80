#pragma once

#include "nutrition/FoodData.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>

class TFoodDatabaseWriter;

// Foods that arrive in any order but are written group by group, kept on disk until then: a
// food database built from millions of products holds only buffers. Each group's foods lie in
// a file of their own, already as their text in the file (AppendFoodElement), in the order
// they came; the files are in a temporary folder that goes with the object.
class TSpilledFoodGroups {
public:
    // The temporary folder is made in `folder` (on the disk the database is written to, not in
    // memory as a system temporary folder may be). Throws EXMLIOError when it cannot be made.
    explicit TSpilledFoodGroups(const QString& folder);
    ~TSpilledFoodGroups();
    TSpilledFoodGroups(const TSpilledFoodGroups&) = delete;
    TSpilledFoodGroups& operator=(const TSpilledFoodGroups&) = delete;

    // Throws EXMLIOError when the file cannot be written (a full disk).
    void Add(const QString& group, const TFoodItem& food);

    qint64 Foods(const QString& group) const;
    qint64 Foods() const { return m_foods; }
    qint64 Measures() const { return m_measures; }

    // Writes the foods of a group, in the order they came, into the category open in `writer`;
    // the group's file goes then, and Foods(group) is 0. Throws EXMLIOError when they cannot be
    // read back, and what the writer throws.
    void WriteFoods(const QString& group, TFoodDatabaseWriter& writer);

private:
    struct Group {
        std::unique_ptr<QFile> File;
        QByteArray Pending;
        qint64 Foods = 0;
    };
    void Flush(Group& group);

    QTemporaryDir m_folder;
    std::map<QString, Group> m_groups;
    int m_files = 0;
    qint64 m_foods = 0;
    qint64 m_measures = 0;
};
