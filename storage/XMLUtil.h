#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class XMLNode;

// The 16-byte header in front of every scrambled block.
struct GFHeader {
    quint32 CRC32 = 0;
    std::array<unsigned char, 12> H{};
};

// A scrambled block inside a file: the traditional PKWARE cipher over the body bytes,
// guarded by the zlib CRC-32 of the plain body, behind a GFHeader at HeaderIndex.
// Body bytes are transferred strictly in order. Finish() ends the block (writes the header,
// or checks the CRC) and must be called: a destructor may not throw.
class TGarbledStream : public QIODevice {
public:
    static constexpr int ModeRead = 0;
    static constexpr int ModeReadWrite = 2;  // open an existing file and keep its contents
    static constexpr int ModeCreate = 0xFF00; // create the file or empty an existing one
    // The header before every block's body: its CRC and the cipher's header.
    static constexpr qint64 HeaderSize = 16;

    // Throws EXMLIOError when the file cannot be opened, EInvalidXMLFile when a file opened
    // for reading is not longer than the header (or headerStart is negative).
    TGarbledStream(const QString& fileName, int mode, const QString& password, qint64 headerStart = 0);
    ~TGarbledStream() override;

    // Reads and deciphers exactly `count` body bytes; throws EInvalidXMLFile when the file
    // ends before them and EXMLIOError when reading fails.
    void ReadBody(char* buffer, qint64 count);
    // ReadBody in two steps, for a reader that deciphers a body piece by piece as it goes:
    // the bytes as they lie in the file, then deciphered in place, in order.
    void ReadRaw(char* buffer, qint64 count);
    void Decipher(char* buffer, qint64 count);
    // Enciphers and writes body bytes; throws EXMLIOError when the write fails.
    void WriteBody(const char* buffer, qint64 count);
    // Write mode: writes the header and hands everything to the operating system (throws
    // EXMLIOError when that fails). Read mode: throws EInvalidXMLFile on a CRC mismatch.
    // Making the file durable is ReplaceFile's job, so a database commit that writes many
    // blocks syncs once.
    void Finish();
    // The size of the underlying file.
    qint64 FileSize() const;

    GFHeader G;
    bool Garbling = false;
    qint64 HeaderIndex = 0;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void InitKeys(const QString& password);
    unsigned char DecryptByte() const;
    void UpdateKeys(unsigned char plain);

    QFile m_file;
    quint32 m_keys[3] = {0, 0, 0};
    quint32 m_crc = 0xFFFFFFFFu;
    bool m_finished = false;
};

// The password of every data file but the strings file.
QString GetDataPassword();

// Whole files. LoadXMLFromFile returns null when the block's CRC matches but its text does
// not parse; throws EInvalidXMLFile on a CRC mismatch or a short file and EXMLIOError when
// the file cannot be read. A missing file whose complete temporary copy survived an
// interrupted save is recovered from that copy.
std::unique_ptr<XMLNode> LoadXMLFromFile(const QString& fileName, const QString& password);
// The block of `size` bytes (header included) at headerStart; EInvalidXMLFile when it does not
// lie inside the file. Otherwise as LoadXMLFromFile.
std::unique_ptr<XMLNode> LoadXMLFromFileAt(const QString& fileName, const QString& password, qint64 headerStart,
                                           qint64 size);
// Writes the whole file through its temporary name (CI.DAT -> CItmp), syncs it and renames it
// over the old file in one step, so a crash leaves either the old or the new file. Any failure
// throws EXMLIOError and leaves the old file as it was.
void SaveXMLToFile(const XMLNode& node, const QString& fileName, const QString& password);
// Writes one block into an existing file at headerStart; returns the block's size
// (header + body). Throws EXMLIOError when the file does not exist.
qint64 SaveXMLToFileAt(const XMLNode& node, const QString& fileName, const QString& password, qint64 headerStart);

// The temporary name a save goes through: the extension, dot included, replaced by "tmp".
QString TemporaryFileName(const QString& fileName);
// Makes a file's contents, or a folder's entries (renames and removals in it), durable. Throws
// EXMLIOError when a file's cannot be; a folder's failure is ignored, as some file systems
// refuse it.
void SyncPath(const QString& path, bool folder);
// Whether ReplaceFile must still make the file it renames durable, or the caller has (SyncPath).
enum class TFileSynced { Not, Already };
// Syncs `from` to disk, renames it over `to` in one step (replacing it) and makes the
// rename durable. Throws EXMLIOError on failure.
void ReplaceFile(const QString& from, const QString& to, TFileSynced synced = TFileSynced::Not);

// While one lives, ReplaceFile renames without waiting for the disk; the files it replaced and
// their folders are synced once, by Finish() or when the guard goes. For a tool that writes
// years of records in one run, which would otherwise wait for the disk at every commit. A
// guard made while another lives does nothing.
class TDeferredSync {
public:
    TDeferredSync();
    ~TDeferredSync(); // syncs what is left, reporting nothing
    TDeferredSync(const TDeferredSync&) = delete;
    TDeferredSync& operator=(const TDeferredSync&) = delete;

    // Syncs every file and folder replaced so far. Throws EXMLIOError when a file cannot be.
    void Finish();

private:
    bool m_owner = false;
};
