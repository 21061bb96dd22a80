/*
 * Writes, reads back and deletes the scrambled XML note kept at one path, and also clears its
 * temporary sibling.
 */
#include "storage/ChangeNote.h"

#include "storage/Exceptions.h"
#include "storage/XMLUtil.h"

#include <QFile>

void TChangeNote::Write(const XMLNode& note) const { SaveXMLToFile(note, m_path, GetDataPassword()); }

std::unique_ptr<XMLNode> TChangeNote::Interrupted() const
{
    // When neither the note nor its temporary file is on disk, there is nothing to read or remove.
    if (!QFile::exists(m_path) && !QFile::exists(TemporaryFileName(m_path)))
        return nullptr;
    std::unique_ptr<XMLNode> note;
    try {
        note = LoadXMLFromFile(m_path, GetDataPassword());
    } catch (const EBrelvaneError&) {
        // Interrupted while the note was written: nothing of the change happened.
    }
    if (!note)
        Remove();
    return note;
}

void TChangeNote::Remove() const
{
    QFile::remove(m_path);
    QFile::remove(TemporaryFileName(m_path));
}
