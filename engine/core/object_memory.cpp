/*
 * Serves object memory from per-thread pools: first a freed block of the same size class, then a
 * slice of the newest chunk, then a new chunk.
 */
#include "engine/core/object_memory.hpp"

#include <cstdlib>
#include <new>

namespace engine::detail {

SizeClassPool::~SizeClassPool() {
    for (void* c : chunks_)
        std::free(c);
}

void* SizeClassPool::allocate(size_t size) {
    const size_t c = classOf(size);
    if (FreeBlock* b = free_[c]) {
        free_[c] = b->next;
        return b;
    }
    // A 100-byte request falls in class 1 and takes 128 bytes, which keeps cursor_ on a 64-byte
    // boundary.
    const size_t bytes = (c + 1) * kAlign;
    if (left_ < bytes) {
        void* chunk = std::aligned_alloc(kAlign, kChunkBytes);
        if (!chunk) throw std::bad_alloc();
        chunks_.push_back(chunk);
        cursor_ = static_cast<char*>(chunk);
        left_ = kChunkBytes;
    }
    void* block = cursor_;
    cursor_ += bytes;
    left_ -= bytes;
    return block;
}

SizeClassPool& makeThreadPool() {
    gThreadPool = new SizeClassPool();
    return *gThreadPool;
}

void* allocateObject(size_t size) {
    // releaseObject repeats this test; the two must agree, or a block would go back to the wrong
    // allocator.
    if (kHeapWatched || size > SizeClassPool::kLargest)
        return ::operator new (size, std::align_val_t{SizeClassPool::kAlign});
    return threadPool().allocate(size);
}

void releaseToHeap(void* block, size_t size) noexcept {
    ::operator delete (block, size, std::align_val_t{SizeClassPool::kAlign});
}

}  // namespace engine::detail
