// Arbitrary bytes through the scrambled-file loaders. The first byte picks the form:
//   0: the bytes are the whole file;
//   1: the bytes are a plain body, scrambled properly first, so parsing is reached (then the
//      checksum always matches and only null or a compression error may come back);
//   2: two 64-bit numbers (header offset and size) and then the file, for LoadXMLFromFileAt.
// Whatever the bytes, loading must end in a tree, null or one of the storage exceptions.
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

const QString& FuzzFile()
{
    static const QString file =
        QDir::temp().filePath(QStringLiteral("brelvane-fuzz-%1.dat").arg(QCoreApplication::applicationPid()));
    return file;
}

void WriteFile(const char* bytes, qint64 size)
{
    QFile f(FuzzFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes, size) != size)
        std::abort();
}

void ScrambleBody(const char* bytes, qint64 size)
{
    QFile::remove(FuzzFile());
    TGarbledStream stream(FuzzFile(), TGarbledStream::ModeCreate, GetDataPassword());
    stream.WriteBody(bytes, size);
    stream.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data) + 1;
    qint64 rest = qint64(size) - 1;
    const int form = data[0] % 3;
    try {
        if (form == 0) {
            WriteFile(bytes, rest);
            LoadXMLFromFile(FuzzFile(), GetDataPassword());
        } else if (form == 1) {
            ScrambleBody(bytes, rest);
            try {
                LoadXMLFromFile(FuzzFile(), GetDataPassword());
            } catch (const ECompressionError&) {
            } catch (const EInvalidXMLFile&) {
                if (rest > 0)
                    std::abort(); // the checksum matched: only an empty body is invalid
            }
        } else if (rest >= 16) {
            const qint64 headerStart = qFromLittleEndian<qint64>(bytes);
            const qint64 blockSize = qFromLittleEndian<qint64>(bytes + 8);
            WriteFile(bytes + 16, rest - 16);
            LoadXMLFromFileAt(FuzzFile(), GetDataPassword(), headerStart, blockSize);
        }
    } catch (const EBrelvaneError&) {
    }
    return 0;
}
