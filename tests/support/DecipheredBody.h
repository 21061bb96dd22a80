#pragma once

// The body of a data file's block, deciphered (its CRC checked). The header's 12 bytes are
// random at every save, and the cipher stream with them, so two saves of the same text are
// compared by this.

#include "storage/XMLUtil.h"

#include <QByteArray>
#include <QString>

inline QByteArray DecipheredBody(const QString& file)
{
    TGarbledStream stream(file, TGarbledStream::ModeRead, GetDataPassword());
    QByteArray body(stream.FileSize() - TGarbledStream::HeaderSize, Qt::Uninitialized);
    stream.ReadBody(body.data(), body.size());
    stream.Finish();
    return body;
}
