/*
 * Holds a slot's open record file. Close commits through Destroy before emptying the slot. The
 * destructor empties whatever is still there.
 */
#include "RecordFileScope.h"

#include "storage/Exceptions.h"

TRecordFileScope::TRecordFileScope(std::unique_ptr<XMLDB>& slot) : m_slot(slot)
{
    if (!m_slot)
        throw EInternalError(QStringLiteral("A record file scope needs an open file."));
}

TRecordFileScope::~TRecordFileScope() { m_slot.reset(); }

void TRecordFileScope::Close()
{
    if (!m_slot)
        return;
    m_slot->Destroy();
    m_slot.reset();
}
