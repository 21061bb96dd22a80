#include "XMLNodeMemory.h"

#include <array>

namespace {

// Sizes are kept in steps of 16 bytes up to kLargestKept; larger blocks go straight to the heap.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestKept = 512;
constexpr std::size_t kSizes = kLargestKept / kStep;
// Per thread: what stays reserved after a large tree has gone (a tree of 10,000 elements with
// five attributes each takes some 4 MB).
constexpr std::size_t kMostKeptBytes = std::size_t(4) << 20;

struct FreeBlock {
    FreeBlock* next;
};

struct KeptBlocks {
    std::array<FreeBlock*, kSizes> heads{};
    std::size_t bytes = 0;
};

// Plain data, so that it is usable during the whole life of its thread, also while other
// objects of the thread are being destroyed; `t_open` closes the cache for good when the
// thread's objects go, which gives its blocks back.
thread_local KeptBlocks t_kept;
thread_local bool t_open = true;

struct CacheCloser {
    ~CacheCloser()
    {
        t_open = false;
        for (FreeBlock* head : t_kept.heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        t_kept = {};
    }
};

// Registers the closer on the thread's first use of the cache.
void OpenCache()
{
    thread_local CacheCloser closer;
    (void)closer;
}

inline std::size_t SizeIndex(std::size_t bytes) { return (bytes - 1) / kStep; }

} // namespace

namespace XMLNodeMemory {

void* Allocate(std::size_t bytes)
{
    if (bytes == 0 || bytes > kLargestKept)
        return ::operator new(bytes);
    const std::size_t index = SizeIndex(bytes);
    if (FreeBlock* block = t_kept.heads[index]) {
        t_kept.heads[index] = block->next;
        t_kept.bytes -= (index + 1) * kStep;
        return block;
    }
    if (t_open)
        OpenCache();
    return ::operator new((index + 1) * kStep);
}

void Release(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes == 0 || bytes > kLargestKept || !t_open) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = SizeIndex(bytes);
    const std::size_t size = (index + 1) * kStep;
    if (t_kept.bytes + size > kMostKeptBytes) {
        ::operator delete(block);
        return;
    }
    // A thread that only frees blocks keeps them too, and must give them back when it ends.
    if (t_kept.bytes == 0)
        OpenCache();
    auto* free = static_cast<FreeBlock*>(block);
    free->next = t_kept.heads[index];
    t_kept.heads[index] = free;
    t_kept.bytes += size;
}

} // namespace XMLNodeMemory
