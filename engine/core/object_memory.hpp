#pragma once
// Memory for engine objects. Game objects and components come and go by the thousand (a
// world's return to earth frees 1,600 of them in one tick), so their blocks are kept in size
// classes for reuse instead of going back to the C heap one by one.
#include <cstddef>
#include <new>
#include <vector>

namespace engine::detail {

// AddressSanitizer watches the heap's own blocks: memory kept aside for reuse would hide a use
// after free from it, so under it every block comes from the heap.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapWatched = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kHeapWatched = true;
#else
inline constexpr bool kHeapWatched = false;
#endif
#else
inline constexpr bool kHeapWatched = false;
#endif

/// Blocks of up to kLargest bytes, 64-byte aligned, in classes of 64 bytes; a freed block is
/// taken again by the next request of its class. Chunks are freed only with the pool.
/// Not thread-safe: one pool per thread.
class SizeClassPool {
public:
    static constexpr size_t kAlign = 64;
    static constexpr size_t kLargest = 4096;
    static constexpr size_t kChunkBytes = size_t{64} << 10;

    SizeClassPool() = default;
    SizeClassPool(const SizeClassPool&) = delete;
    SizeClassPool& operator=(const SizeClassPool&) = delete;
    ~SizeClassPool();

    /// A block of at least `size` (1..kLargest) bytes; throws std::bad_alloc when out of memory.
    void* allocate(size_t size);
    /// Gives back a block from allocate with the same size.
    void release(void* block, size_t size) noexcept {
        if (!block) return;
        const size_t c = classOf(size);
        free_[c] = new (block) FreeBlock{free_[c]};
    }
    /// Chunks taken from the heap so far (tests).
    size_t chunks() const { return chunks_.size(); }

private:
    static constexpr size_t kClasses = kLargest / kAlign;
    static size_t classOf(size_t size) { return (size == 0 ? 0 : size - 1) / kAlign; }
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free_[kClasses] = {};
    char* cursor_ = nullptr;  // the unused rest of the newest chunk
    size_t left_ = 0;
    std::vector<void*> chunks_;
};

/// The memory of Object (and so every game object and component) on this thread; blocks
/// above SizeClassPool::kLargest, and every block in a build with AddressSanitizer (which must
/// see each one freed), come from the heap.
void* allocateObject(size_t size);

// This thread's pool, made on first use and never destroyed: objects in statics may be freed
// after the thread's locals are gone. The release path is inline: a mass death gives back
// thousands of blocks in one tick.
inline thread_local SizeClassPool* gThreadPool = nullptr;
SizeClassPool& makeThreadPool();
inline SizeClassPool& threadPool() {
    return gThreadPool ? *gThreadPool : makeThreadPool();
}
void releaseToHeap(void* block, size_t size) noexcept;

/// Gives back a block from allocateObject with the same size.
inline void releaseObject(void* block, size_t size) noexcept {
    if (kHeapWatched || size > SizeClassPool::kLargest)
        releaseToHeap(block, size);
    else
        threadPool().release(block, size);
}

/// The same pool for the small lists every object carries (its components, its children),
/// which come and go with their object.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(allocateObject(n * sizeof(T))); }
    void deallocate(T* block, size_t n) noexcept { releaseObject(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
