#pragma once

// What every load of a food database file must do, timed against the load itself, and the
// memory counters the food benchmarks report.

#include "nutrition/DatabaseFoods.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

inline QByteArray InflateWhole(const char* data, qsizetype size)
{
    QByteArray out(size * 8, Qt::Uninitialized);
    z_stream zs{};
    inflateInit(&zs);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.total_out == uLong(out.size()))
            out.resize(out.size() * 2);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
        zs.avail_out = uInt(out.size() - qsizetype(zs.total_out));
        rc = inflate(&zs, Z_NO_FLUSH);
    }
    out.resize(qsizetype(zs.total_out));
    inflateEnd(&zs);
    return out;
}

// The unavoidable work of a load: read the body, decipher it, check its CRC, inflate it, with
// the same stream and zlib the loader uses. Returns the size of the text.
inline qsizetype ReadDecipherInflate(const QString& file, qint64 size)
{
    TGarbledStream stream(file, TGarbledStream::ModeRead, GetDataPassword());
    QByteArray body(size - 16, Qt::Uninitialized);
    stream.ReadBody(body.data(), body.size());
    stream.Finish();
    const QByteArray text = InflateWhole(body.constData() + 1, body.size() - 1);
    benchmark::DoNotOptimize(text.constData());
    return text.size();
}

// A memory figure of this process from /proc/self/status ("VmRSS:", "VmHWM:"), in MB.
inline double ProcessStatusMB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

// Resident memory of this process now, and its peak so far.
inline double ResidentMB() { return ProcessStatusMB("VmRSS:"); }
inline double PeakResidentMB() { return ProcessStatusMB("VmHWM:"); }

// Heap in use, the blocks malloc maps on their own included.
inline double HeapInUseMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// The foods of a tree: those of its database and its food objects.
inline std::size_t FoodCountOf(const TFoodTree& tree)
{
    std::size_t foods = tree.Database ? tree.Database->Size() : 0;
    for (const auto& c : tree.Categories)
        foods += c->FList.size();
    return foods;
}
