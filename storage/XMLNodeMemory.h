#pragma once

#include <cstddef>
#include <new>

// Memory for the nodes of stored trees and their attribute lists. A loaded file becomes
// thousands of small blocks of a few sizes that are all freed together when the tree goes;
// each thread keeps the freed blocks (up to a bound per size) for the next tree instead of
// handing them back to the heap, which made the heap's own bookkeeping a good part of every
// load. A block may be freed on any thread.
namespace XMLNodeMemory {

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

// For containers of a node.
template <typename T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace XMLNodeMemory
