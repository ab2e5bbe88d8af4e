#include "engine/render/pixel_memory.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/object_memory.hpp"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#define ENGINE_PIXEL_BLOCKS 1
#endif

namespace engine {

namespace detail {

namespace {
#if defined(ENGINE_PIXEL_BLOCKS)
size_t pageSize() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}
#endif

// A kept block this much larger than asked for is cut down to the ask, its tail let go.
bool cutFor(size_t have, size_t bytes) {
    return have - bytes > bytes / 4;
}

// Mappings come in whole pages.
size_t pageRounded(size_t size) {
#if defined(ENGINE_PIXEL_BLOCKS)
    const size_t page = pageSize();
    return (std::max<size_t>(size, 1) + page - 1) / page * page;
#else
    return size;
#endif
}
}  // namespace

PixelBlocks::PixelBlocks(size_t keepBytes, std::chrono::milliseconds keepFor)
    : keepBytes_(keepBytes), keepFor_(keepFor) {}

PixelBlocks::~PixelBlocks() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (unmapper_.joinable()) unmapper_.join();
#if defined(ENGINE_PIXEL_BLOCKS)
    for (const Kept& k : kept_)
        munmap(k.p, k.bytes);
    for (auto& [p, bytes] : toUnmap_)
        munmap(p, bytes);
#endif
}

void PixelBlocks::unmapInTurn() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ || !toUnmap_.empty()) {
        if (toUnmap_.empty()) {
            const auto busy = [this] { return stop_ || !toUnmap_.empty(); };
            if (kept_.empty())
                wake_.wait(lock, [&] { return busy() || !kept_.empty(); });
            else
                wake_.wait_until(lock, kept_.front().since + keepFor_, busy);
        }
        // Kept too long: nobody has needed it, so it goes.
        const Clock::time_point now = Clock::now();
        std::erase_if(kept_, [&](const Kept& k) {
            if (now - k.since < keepFor_) return false;
            toUnmap_.emplace_back(k.p, k.bytes);
            keptBytes_ -= k.bytes;
            return true;
        });
        if (toUnmap_.empty()) continue;
        std::vector<std::pair<void*, size_t>> batch;
        batch.swap(toUnmap_);
        unmapping_ = true;
        lock.unlock();
#if defined(ENGINE_PIXEL_BLOCKS)
        for (auto& [p, bytes] : batch)
            munmap(p, bytes);
#endif
        lock.lock();
        unmapping_ = false;
        unmapped_.notify_all();
    }
}

void PixelBlocks::waitForUnmaps() {
    std::unique_lock<std::mutex> lock(mutex_);
    unmapped_.wait(lock, [this] { return toUnmap_.empty() && !unmapping_; });
}

// A kept block of at least `bytes`, the smallest, its tail let go if much larger; else the
// largest shorter one, grown (its pages move, only the new ones are faulted in); else a fresh
// mapping. Where the one that fits would be cut by more than the shorter one lacks, the shorter
// one grows and the other stays whole: pages of a few sizes take turns, and a 4 MiB block cut
// for a 2.5 MiB page had to grow back on the frame's thread for the next 4 MiB one.
void* PixelBlocks::take(size_t bytes, bool reuse, bool* fresh) {
#if defined(ENGINE_PIXEL_BLOCKS)
    *fresh = false;
    reused_ = reused_ || reuse;
    if (reuse && !kept_.empty()) {
        auto fits = kept_.end(), shorter = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->bytes >= bytes) {
                if (fits == kept_.end() || it->bytes < fits->bytes) fits = it;
            } else if (shorter == kept_.end() || it->bytes > shorter->bytes) {
                shorter = it;
            }
        }
        auto chosen = fits;
        if (fits == kept_.end() ||
            (cutFor(fits->bytes, bytes) && shorter != kept_.end() &&
             bytes - shorter->bytes < fits->bytes - bytes))
            chosen = shorter;
        void* p = chosen->p;
        size_t have = chosen->bytes;
        kept_.erase(chosen);
        keptBytes_ -= have;
        if (have >= bytes) {
            if (cutFor(have, bytes)) {
                unmapAside(static_cast<char*>(p) + bytes, have - bytes);
                have = bytes;
            }
            live_.emplace(p, have);
            return p;
        }
        void* q = mremap(p, have, bytes, MREMAP_MAYMOVE);
        if (q != MAP_FAILED) {
            live_.emplace(q, bytes);
            return q;
        }
        unmapAside(p, have);
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    *fresh = true;
    live_.emplace(p, bytes);
    return p;
#else
    (void)bytes;
    (void)reuse;
    *fresh = true;
    return nullptr;
#endif
}

// Under the lock: whether `bytes` more can be kept, with what prepare is mapping counted.
bool PixelBlocks::roomFor(size_t bytes) const {
    return keptBytes_ + preparing_ + bytes <= keepBytes_;
}

// Under the lock. False when there is no thread and none can be started.
bool PixelBlocks::startUnmapper() {
    if (unmapper_.joinable()) return true;
    try {
        unmapper_ = std::thread([this] {
            runBehindFrameThread(0);
            unmapInTurn();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// Under the lock: unmapped by the unmapper, or here if no thread can be had (as the C library
// would).
void PixelBlocks::unmapAside(void* p, size_t bytes) {
#if defined(ENGINE_PIXEL_BLOCKS)
    if (!startUnmapper()) {
        munmap(p, bytes);
        return;
    }
    toUnmap_.emplace_back(p, bytes);
    wake_.notify_one();
#else
    (void)p;
    (void)bytes;
#endif
}

// Under the lock. The unmapper waits for the oldest kept block's time, which a newer one does
// not move: it is woken only when nothing was kept (a wake can cost the frame's thread its CPU).
void PixelBlocks::keep(void* p, size_t bytes, bool counted) {
    const bool first = kept_.empty();
    kept_.push_back({p, bytes, Clock::now(), counted});
    keptBytes_ += bytes;
    if (first) wake_.notify_one();
}

void PixelBlocks::give(void* p, size_t bytes) {
    if (reused_ && roomFor(bytes) && startUnmapper()) {
        keep(p, bytes, false);
    } else {
        unmapAside(p, bytes);
    }
}

void PixelBlocks::prepare(size_t size) {
#if defined(ENGINE_PIXEL_BLOCKS)
    const size_t bytes = pageRounded(size);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!reused_ || bytes > keepBytes_) return;
        // A kept block that no other picture counts on will do.
        Kept* spare = nullptr;
        for (Kept& k : kept_)
            if (!k.counted && k.bytes >= bytes && (!spare || k.bytes < spare->bytes)) spare = &k;
        if (spare) {
            spare->counted = true;
            return;
        }
        // Room for a new one: blocks nobody counts on go first, the oldest first.
        for (auto it = kept_.begin();
             it != kept_.end() && !roomFor(bytes);) {
            if (it->counted) {
                ++it;
                continue;
            }
            keptBytes_ -= it->bytes;
            unmapAside(it->p, it->bytes);
            it = kept_.erase(it);
        }
        if (!roomFor(bytes)) return;
        preparing_ += bytes;
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Faulted in a page at a time: MAP_POPULATE would hold the address space's lock throughout,
    // and the frame's thread waits on it to map or unmap anything.
    if (p != MAP_FAILED) {
        for (size_t at = 0; at < bytes; at += pageSize())
            static_cast<volatile char*>(p)[at] = 0;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    preparing_ -= bytes;
    if (p == MAP_FAILED) return;
    // Kept only with a thread to let it go after its time.
    if (!startUnmapper()) {
        munmap(p, bytes);
        return;
    }
    keep(p, bytes, true);
#else
    (void)size;
#endif
}

bool PixelBlocks::worthPreparing(size_t size) const {
#if defined(ENGINE_PIXEL_BLOCKS)
    const size_t bytes = pageRounded(size);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reused_ || bytes > keepBytes_) return false;
    return std::none_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.bytes >= bytes; });
#else
    (void)size;
    return false;
#endif
}

void* PixelBlocks::allocate(size_t size, bool zeroed, bool reuse) {
    const size_t bytes = pageRounded(size);
    bool fresh = false;
    void* p;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        p = take(bytes, reuse, &fresh);
    }
    // A fresh mapping is zero already; a kept block holds what its last owner left.
    if (p && zeroed && !fresh) std::memset(p, 0, size);
    return p;
}

bool PixelBlocks::release(void* p) {
    if (!p) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = live_.find(p);
    if (it == live_.end()) return false;
    const size_t bytes = it->second;
    live_.erase(it);
    give(p, bytes);
    return true;
}

size_t PixelBlocks::sizeOf(const void* p) const {
    if (!p) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = live_.find(const_cast<void*>(p));
    return it == live_.end() ? 0 : it->second;
}

size_t PixelBlocks::keptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptBytes_;
}

size_t PixelBlocks::liveBlocks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live_.size();
}

}  // namespace detail

namespace {

// Two pages of the usual size: a page's decoded copy, freed as it goes up, is there for the next
// page's copy, and a page let go is there for the next one made.
constexpr size_t kKeptBytes = size_t{8} << 20;

detail::PixelBlocks& blocks() {
    // Never destroyed: SDL frees into it up to the process's exit.
    static auto* b = new detail::PixelBlocks(kKeptBytes);
    return *b;
}

// SDL's functions as they were, for what is small or was allocated before.
struct Original {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};
Original& original() {
    static Original o;
    return o;
}

constexpr size_t kBig = detail::PixelBlocks::kBig;

// Set once SDL allocates through blocks().
std::atomic<bool> gInstalled{false};

std::thread::id& frameThread() {
    static std::thread::id id;
    return id;
}

void* big(size_t size, bool zeroed) {
    return blocks().allocate(size, zeroed, std::this_thread::get_id() == frameThread());
}

void* SDLCALL blockMalloc(size_t size) {
    return size >= kBig ? big(size, false) : original().malloc(size);
}

void* SDLCALL blockCalloc(size_t count, size_t size) {
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) return nullptr;
    return total >= kBig ? big(total, true) : original().calloc(count, size);
}

void* SDLCALL blockRealloc(void* p, size_t size) {
    const size_t had = blocks().sizeOf(p);
    if (!had) {
        if (p || size < kBig) return original().realloc(p, size);
        return big(size, false);
    }
    void* q = size >= kBig ? big(size, false) : original().malloc(size ? size : 1);
    if (!q) return nullptr;  // as realloc: the old block stays as it was
    std::memcpy(q, p, std::min(had, size));
    blocks().release(p);
    return q;
}

void SDLCALL blockFree(void* p) {
    if (p && !blocks().release(p)) original().free(p);
}

}  // namespace

void reusePixelBlocks() {
#if defined(ENGINE_PIXEL_BLOCKS)
    if (detail::kHeapWatched) return;
    static const bool installed = [] {
        frameThread() = std::this_thread::get_id();
        Original& o = original();
        SDL_GetMemoryFunctions(&o.malloc, &o.calloc, &o.realloc, &o.free);
        return SDL_SetMemoryFunctions(blockMalloc, blockCalloc, blockRealloc, blockFree) == 0;
    }();
    gInstalled = installed;
#endif
}

void runBehindFrameThread(int niceness) {
#if defined(__linux__)
    // A batch thread is never let preempt a running one when it wakes; it waits for a free CPU
    // or the scheduler's tick, and keeps its share of the CPU otherwise.
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), niceness);
#else
    (void)niceness;
#endif
}

namespace {
// The block SDL asks for to hold `pixelBytes` of a texture, or 0 where SDL's own functions
// would give it: SDL pads a surface's pixels to its SIMD alignment and keeps a pointer before
// them.
size_t sdlBlockBytes(size_t pixelBytes) {
    constexpr size_t kSdlPadding = 256;
    return gInstalled && pixelBytes + kSdlPadding >= kBig ? pixelBytes + kSdlPadding : 0;
}
}  // namespace

void preparePixelBlock(size_t pixelBytes) {
    if (const size_t bytes = sdlBlockBytes(pixelBytes)) blocks().prepare(bytes);
}

bool pixelBlockWorthPreparing(size_t pixelBytes) {
    const size_t bytes = sdlBlockBytes(pixelBytes);
    return bytes && blocks().worthPreparing(bytes);
}

}  // namespace engine
