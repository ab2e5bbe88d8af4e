#include "engine/core/object_memory.hpp"

#include <cstdlib>
#include <new>

namespace engine::detail {

namespace {
size_t classOf(size_t size) {
    return (size + SizeClassPool::kAlign - 1) / SizeClassPool::kAlign - 1;
}
}  // namespace

SizeClassPool::~SizeClassPool() {
    for (void* c : chunks_)
        std::free(c);
}

void* SizeClassPool::allocate(size_t size) {
    const size_t c = classOf(size == 0 ? 1 : size);
    if (FreeBlock* b = free_[c]) {
        free_[c] = b->next;
        return b;
    }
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

void SizeClassPool::release(void* block, size_t size) noexcept {
    if (!block) return;
    const size_t c = classOf(size == 0 ? 1 : size);
    free_[c] = new (block) FreeBlock{free_[c]};
}

namespace {
SizeClassPool& threadPool() {
    // Never destroyed: objects in statics may be freed after this thread's locals are gone.
    // Made on first use rather than by the thread's initialiser, whose guard every call paid.
    thread_local SizeClassPool* pool = nullptr;
    if (!pool) [[unlikely]]
        pool = new SizeClassPool();
    return *pool;
}
}  // namespace

void* allocateObject(size_t size) {
    if (kHeapWatched || size > SizeClassPool::kLargest)
        return ::operator new (size, std::align_val_t{SizeClassPool::kAlign});
    return threadPool().allocate(size);
}

void releaseObject(void* block, size_t size) noexcept {
    if (kHeapWatched || size > SizeClassPool::kLargest) {
        ::operator delete (block, size, std::align_val_t{SizeClassPool::kAlign});
        return;
    }
    threadPool().release(block, size);
}

}  // namespace engine::detail
