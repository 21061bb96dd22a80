#include "XMLFileText.h"

#include "Exceptions.h"
#include "XMLUtil.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <zlib.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Inflating stops here: no real file comes near it, and a damaged one must not exhaust memory.
constexpr qsizetype kMaxInflatedSize = qsizetype(1) << 30;
constexpr qsizetype kKeptInflateBuffer = qsizetype(8) << 20;
// Below this many body bytes (some hundred kilobytes of text) handing the work to a second
// thread costs more than it saves.
constexpr qsizetype kSecondThreadBody = 32 * 1024;
// The maker deciphers up to this much at a time and lets the reader go on after at most this
// much text, so that the reader seldom waits; its first steps are small, as the reader waits
// for the first text. A waiting reader deciphers as much at a time, so that it is soon back
// to its text.
constexpr qsizetype kDecipherStep = 4 * 1024;
constexpr qsizetype kTextStep = 32 * 1024;
constexpr qsizetype kFirstStep = 1024;

// Texts are read and dropped one after another: each thread inflates into the memory of its
// previous text once the caller has let go of it, which spares the allocation and the first
// touch of every page (up to kKeptInflateBuffer bytes are kept between texts).
thread_local QByteArray t_kept;

QByteArray TakeKeptMemory(qsizetype packedSize)
{
    QByteArray out;
    if (t_kept.isDetached())
        out.swap(t_kept);
    // Text usually packs 5-10 to 1.
    out.resize(std::max(out.capacity(), std::clamp<qsizetype>(packedSize * 8, 4096, kMaxInflatedSize)));
    return out;
}

void KeepMemory(const QByteArray& text)
{
    if (text.capacity() <= kKeptInflateBuffer)
        t_kept = text;
}

[[noreturn]] void Damaged() { throw ECompressionError(QStringLiteral("compressed data is damaged")); }

// The threads that make texts: a pool of their own, so that a full shared pool never makes a
// reader wait for a maker that cannot start.
QThreadPool& MakerThreads()
{
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool; // lives as long as the process
        threads->setMaxThreadCount(4);
        return threads;
    }();
    return *pool;
}

constexpr std::chrono::microseconds kLookingBeforeSleeping(200);

inline void Relax()
{
#ifdef __SSE2__
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Thrown inside the maker when the reader has gone.
struct Cancelled {};

} // namespace

QByteArray XMLStoredText(const char* bytes, qsizetype size)
{
    if (size == 0 || bytes[0] != kCompressedMarker)
        return QByteArray::fromRawData(bytes, size);
    const char* data = bytes + 1;
    size -= 1;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw ECompressionError(QStringLiteral("zlib could not start"));
    const auto end = qScopeGuard([&zs] { inflateEnd(&zs); });
    QByteArray out = TakeKeptMemory(size);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = uInt(size);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.total_out >= uLong(out.size())) {
            if (out.size() >= kMaxInflatedSize)
                throw ECompressionError(QStringLiteral("compressed data too large"));
            out.resize(std::min(out.size() * 2, kMaxInflatedSize));
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
        zs.avail_out = uInt(out.size() - qsizetype(zs.total_out));
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && zs.avail_out > 0)
            rc = Z_DATA_ERROR; // the input ended before the stream did
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            Damaged();
    }
    out.resize(qsizetype(zs.total_out));
    KeepMemory(out);
    return out;
}

// ---- XMLFileText ------------------------------------------------------------------------

// The state of the making, handed from step to step (and from the reader to the second thread).
struct XMLFileText::Maker {
    z_stream zs{};
    bool inflating = false;
    qsizetype fed = 1; // body bytes handed to zlib; the marker is not zlib data
    char* text = nullptr;
    qsizetype capacity = 0;

    ~Maker()
    {
        if (inflating)
            inflateEnd(&zs);
    }
};

XMLFileText::XMLFileText(const QString& fileName, const QString& password, qint64 headerStart, qint64 size)
    : m_stream(std::make_unique<TGarbledStream>(fileName, TGarbledStream::ModeRead, password, headerStart))
{
    const qint64 available = m_stream->FileSize() - headerStart;
    if (size < 0)
        size = available;
    if (size <= TGarbledStream::HeaderSize || size > available)
        throw EInvalidXMLFile();
    m_body = QByteArray(size - TGarbledStream::HeaderSize, Qt::Uninitialized);
    m_bodyData = m_body.data();
    m_stream->ReadRaw(m_bodyData, m_body.size());
    m_stream->Decipher(m_bodyData, 1);
    m_deciphered.store(1, std::memory_order_relaxed);
    m_compressed = m_body.at(0) == kCompressedMarker;
    if (!m_compressed) {
        m_stream->Decipher(m_bodyData + 1, m_body.size() - 1);
        m_stream->Finish();
        m_ended = true;
        m_over = true;
        return;
    }
    m_maker = std::make_unique<Maker>();
    m_text = TakeKeptMemory(m_body.size());
    m_maker->text = m_text.data();
    m_maker->capacity = m_text.size();
    // Set before the second thread starts: it reads the flag.
    m_secondThread = m_body.size() >= kSecondThreadBody;
    if (m_secondThread && !MakerThreads().tryStart([this] { MakeOnSecondThread(); }))
        m_secondThread = false;
    if (!m_secondThread) {
        while (!TakeStep()) {
        }
    }
}

XMLFileText::~XMLFileText()
{
    {
        std::unique_lock lock(m_mutex);
        m_cancelled = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_ended && (!m_secondThread || m_secondThreadDone); });
    }
    if (m_compressed)
        KeepMemory(m_text);
}

XMLFileText::Part XMLFileText::WaitFor(qsizetype wanted)
{
    // Until the second thread has woken up, the reader makes the text it needs itself. After
    // that the second thread publishes every few tens of microseconds, and waking a thread
    // that sleeps can take longer than that: the reader looks again for a while before it
    // sleeps.
    auto deadline = std::chrono::steady_clock::now() + kLookingBeforeSleeping;
    while (m_published.load(std::memory_order_acquire) < wanted && !m_over.load(std::memory_order_acquire)) {
        int nobody = kNobody;
        if (!m_secondThreadAwake.load(std::memory_order_relaxed) &&
            m_stepper.compare_exchange_strong(nobody, kReader, std::memory_order_acquire)) {
            TakeStep();
            m_stepper.store(kNobody, std::memory_order_release);
            deadline = std::chrono::steady_clock::now() + kLookingBeforeSleeping;
            continue;
        }
        if (m_deciphered.load(std::memory_order_relaxed) < m_body.size() && DecipherMore(kDecipherStep)) {
            deadline = std::chrono::steady_clock::now() + kLookingBeforeSleeping;
            continue;
        }
        for (int i = 0; i < 64; ++i)
            Relax();
        if (std::chrono::steady_clock::now() > deadline)
            break;
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_ready >= wanted || m_ended) {
            m_wanted = 0;
            return {m_text.constData(), m_ready, m_ended};
        }
        m_wanted = wanted;
        if (m_full)
            Grow();
        else
            m_changed.wait(lock);
    }
}

void XMLFileText::Ready()
{
    std::unique_lock lock(m_mutex);
    while (!m_ended) {
        if (m_full)
            Grow();
        else
            m_changed.wait(lock);
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
}

bool XMLFileText::Failed() const
{
    const std::lock_guard lock(m_mutex);
    return m_ended && m_failure;
}

void XMLFileText::MakeOnSecondThread() noexcept
{
    // Takes over from the reader between two of its steps, and keeps the making to the end.
    m_secondThreadAwake.store(true, std::memory_order_relaxed);
    for (int nobody = kNobody; !m_stepper.compare_exchange_weak(nobody, kSecondThread, std::memory_order_acquire);
         nobody = kNobody)
        Relax();
    while (!m_over.load(std::memory_order_acquire) && !TakeStep()) {
    }
    // Told under the lock: once it is let go, the reader may destroy this object.
    const std::lock_guard lock(m_mutex);
    m_secondThreadDone = true;
    m_changed.notify_all();
}

bool XMLFileText::TakeStep() noexcept
{
    std::exception_ptr failure;
    try {
        if (!MakeStep())
            return false;
    } catch (const Cancelled&) {
    } catch (...) {
        failure = std::current_exception();
    }
    m_maker.reset(); // the text's memory stays: only zlib's own is given back
    const std::lock_guard lock(m_mutex);
    m_failure = failure;
    m_ended = true;
    m_over.store(true, std::memory_order_release);
    m_changed.notify_all();
    return true;
}

bool XMLFileText::DecipherMore(qsizetype most)
{
    if (m_deciphering.exchange(true, std::memory_order_acquire))
        return false;
    const qsizetype from = m_deciphered.load(std::memory_order_relaxed);
    const qsizetype count = std::min(most, m_body.size() - from);
    if (count > 0) {
        m_stream->Decipher(m_bodyData + from, count);
        m_deciphered.store(from + count, std::memory_order_release);
    }
    m_deciphering.store(false, std::memory_order_release);
    return count > 0;
}

// Ends when the frontier has reached `end`: the stream's own state (its CRC) may then be read.
void XMLFileText::DecipherUpTo(qsizetype end)
{
    int waits = 0;
    for (qsizetype done = m_deciphered.load(std::memory_order_acquire); done < end;
         done = m_deciphered.load(std::memory_order_acquire)) {
        if (DecipherMore(std::min(kDecipherStep, done * 2 + kFirstStep)))
            continue;
        // The reader deciphers a few microseconds' worth, unless it has lost its processor.
        if (++waits % 1024 == 0)
            std::this_thread::yield();
        else
            Relax();
    }
}

bool XMLFileText::MakeStep()
{
    Maker& m = *m_maker;
    const qsizetype bodySize = m_body.size();
    try {
        if (!m.inflating) {
            if (inflateInit(&m.zs) != Z_OK)
                throw ECompressionError(QStringLiteral("zlib could not start"));
            m.inflating = true;
        }
        if (m.zs.avail_in == 0 && m.fed < bodySize) {
            qsizetype ready = m_deciphered.load(std::memory_order_acquire);
            if (ready == m.fed) {
                DecipherUpTo(m.fed + 1);
                ready = m_deciphered.load(std::memory_order_acquire);
            }
            m.zs.next_in = reinterpret_cast<Bytef*>(m_bodyData + m.fed);
            m.zs.avail_in = uInt(ready - m.fed);
            m.fed = ready;
        }
        const qsizetype made = qsizetype(m.zs.total_out);
        if (made == m.capacity) {
            if (m.capacity >= kMaxInflatedSize)
                throw ECompressionError(QStringLiteral("compressed data too large"));
            WaitForRoom();
        }
        m.zs.next_out = reinterpret_cast<Bytef*>(m.text + made);
        m.zs.avail_out = uInt(std::min({kTextStep, m.capacity - made, made + kFirstStep}));
        int rc = inflate(&m.zs, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && m.zs.avail_in == 0 && m.fed == bodySize && m.zs.avail_out > 0)
            rc = Z_DATA_ERROR; // the input ended before the stream did
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            Damaged();
        Publish(qsizetype(m.zs.total_out));
        if (rc != Z_STREAM_END)
            return false;
    } catch (const ECompressionError&) {
        // A CRC mismatch wins: the data of a damaged block means nothing.
        DecipherUpTo(bodySize);
        m_stream->Finish();
        throw;
    }
    // Bytes behind the end of the zlib data count for the CRC too.
    DecipherUpTo(bodySize);
    m_stream->Finish();
    return true;
}

void XMLFileText::Publish(qsizetype ready)
{
    const std::lock_guard lock(m_mutex);
    if (m_cancelled)
        throw Cancelled();
    m_ready = ready;
    m_published.store(ready, std::memory_order_release);
    // Waking the reader costs more than a step: only when it has what it waits for.
    if (m_wanted > 0 && ready >= m_wanted)
        m_changed.notify_all();
}

void XMLFileText::WaitForRoom()
{
    std::unique_lock lock(m_mutex);
    if (m_stepper.load(std::memory_order_relaxed) == kSecondThread) {
        // The reader's views point into the text: only the reader may move it, between two
        // of its steps.
        m_full = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_full || m_cancelled; });
        if (m_cancelled)
            throw Cancelled();
    } else {
        Grow(); // the reader's own step, or no second thread at all
    }
    m_maker->text = m_text.data();
    m_maker->capacity = m_text.size();
}

void XMLFileText::Grow()
{
    QByteArray larger(std::min(m_text.size() * 2, kMaxInflatedSize), Qt::Uninitialized);
    std::memcpy(larger.data(), m_text.constData(), std::size_t(m_ready));
    m_text.swap(larger);
    m_full = false;
    m_changed.notify_all();
}
