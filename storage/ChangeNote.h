#pragma once

#include "storage/XMLData.h"

#include <QString>
#include <memory>

// A note of a change that spans several files, written whole before the change starts and
// removed once it is committed: a change interrupted part-way (a kill, a power cut) is found
// and completed from it by the next start. Scrambled with the data password.
class TChangeNote {
public:
    explicit TChangeNote(QString path) : m_path(std::move(path)) {}

    // Writes the note whole (through a temporary file); throws EXMLIOError.
    void Write(const XMLNode& note) const;
    // The note an interrupted change left, or null when there is none. A note that cannot be
    // read was interrupted while it was written, before any of its change: it is removed.
    std::unique_ptr<XMLNode> Interrupted() const;
    void Remove() const;

    const QString& Path() const { return m_path; }

private:
    QString m_path;
};
