#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

class TGarbledStream;

// The first byte of a stored form whose rest is zlib data.
inline constexpr char kCompressedMarker = '#';

// The text of a stored form that is not a binary node: behind "#" the zlib form inflated,
// otherwise the bytes themselves (not copied: the result refers to them). Throws
// ECompressionError when the compressed data cannot be inflated.
QByteArray XMLStoredText(const char* bytes, qsizetype size);

// The text of a scrambled block of a file, made while it is read: a large compressed block is
// deciphered and inflated on a second thread while the caller's XMLPullReader already reads
// the text made so far, so a load takes about as long as the longer of the two rather than
// both together. Any other block (small, plain text or a binary node) is read whole at once.
//
// Whatever the reader makes of the text counts only once the block has ended well: its CRC
// matched (a mismatch wins over every other fault, as the text of a damaged block means
// nothing) and its zlib data inflated.
class XMLFileText {
public:
    // The block of `size` bytes (header included; -1: up to the end of the file) at
    // headerStart. Throws EXMLIOError when the file cannot be read and EInvalidXMLFile when
    // the block does not lie inside it; when the block is read whole at once, also the
    // faults of Ready().
    XMLFileText(const QString& fileName, const QString& password, qint64 headerStart, qint64 size);
    // Stops the second thread, if it still works, and waits for it.
    ~XMLFileText();
    XMLFileText(const XMLFileText&) = delete;
    XMLFileText& operator=(const XMLFileText&) = delete;

    // False when the block is plain text or a binary node: Body() then holds it, checked.
    bool Compressed() const { return m_compressed; }
    const QByteArray& Body() const { return m_body; }

    struct Part {
        const char* Text; // moves when the text outgrows its memory
        qsizetype Size;
        bool Ended; // nothing more will come; Size is then the whole text made
    };
    // Waits until at least `wanted` bytes of the text are ready, or until the block has ended.
    Part WaitFor(qsizetype wanted);
    // Waits until the block has ended; throws what made it fail: EInvalidXMLFile for a CRC
    // mismatch, ECompressionError when the zlib data is damaged, EXMLIOError.
    void Ready();
    // After the block has ended: whether it failed.
    bool Failed() const;

private:
    struct Maker;
    // Who takes the steps of the making: the reader may take them while the second thread
    // is still waking up, and the second thread takes over as soon as it can.
    enum Stepper { kNobody, kReader, kSecondThread };

    void MakeOnSecondThread() noexcept;
    // One step of the making; true when it has ended, well or not (the end is then told).
    bool TakeStep() noexcept;
    // Deciphers up to `most` more bytes of the body unless somebody else is deciphering;
    // whether it deciphered any.
    bool DecipherMore(qsizetype most);
    // Deciphers, or waits for whoever deciphers, until the body is deciphered at least up to
    // `end`.
    void DecipherUpTo(qsizetype end);
    // Deciphers and inflates a little more and publishes it; true when the block has ended.
    bool MakeStep();
    void Publish(qsizetype ready);
    // A step's wait for more memory when the text has filled its own.
    void WaitForRoom();
    // Moves the text to memory twice as large; m_mutex held.
    void Grow();

    std::unique_ptr<TGarbledStream> m_stream;
    QByteArray m_body;
    bool m_compressed = false;
    bool m_secondThread = false;
    std::unique_ptr<Maker> m_maker; // used by the step taker only; null once the making has ended
    std::atomic<int> m_stepper = kNobody;
    std::atomic<bool> m_secondThreadAwake = false; // the reader then takes no more steps
    // The body must be deciphered in order, but not all by the maker: a reader that waits for
    // text deciphers ahead of it, a little at a time. Whoever holds the flag deciphers; the
    // body is deciphered up to m_deciphered.
    char* m_bodyData = nullptr;
    std::atomic<bool> m_deciphering = false;
    std::atomic<qsizetype> m_deciphered = 0;

    // Shared with the maker; guarded by m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_text;
    qsizetype m_ready = 0;
    qsizetype m_wanted = 0; // what the reader waits for; 0 while it does not wait
    // m_ready and m_ended, for a reader that looks without the lock.
    std::atomic<qsizetype> m_published = 0;
    std::atomic<bool> m_over = false;
    bool m_ended = false;
    bool m_full = false;
    bool m_cancelled = false;
    bool m_secondThreadDone = false;
    std::exception_ptr m_failure;
};
