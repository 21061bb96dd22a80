#pragma once

#include "storage/XMLDatabase.h"

#include <memory>

// A record database file that its owner keeps open in a slot for a load or one change. The
// scope takes over the open file and closes it on every way out: Close() commits and closes
// it; leaving the scope without Close(), or after a Close() whose commit failed, drops the
// file with its pending changes. Nothing is half-written, and the next opening reads the file
// from the disk instead of being refused because the file is still open.
class TRecordFileScope {
public:
    // The file must already be open in `slot`.
    explicit TRecordFileScope(std::unique_ptr<XMLDB>& slot);
    ~TRecordFileScope();
    TRecordFileScope(const TRecordFileScope&) = delete;
    TRecordFileScope& operator=(const TRecordFileScope&) = delete;

    // Commits and closes; a failed commit throws and leaves the dropping to the destructor.
    void Close();

private:
    std::unique_ptr<XMLDB>& m_slot;
};
