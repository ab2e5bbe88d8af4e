#pragma once
// Pictures are single blocks of megabytes: a page as decoded, the renderer's copy of it, each
// freed again within frames. Mapped afresh each time, a block costs the frame that makes it its
// page faults (about 2 ms for a 4 MiB page here) and the frame that frees it its unmapping (about
// 0.6 ms). PixelBlocks keeps a few freed blocks mapped and hands them out again, and a decoder
// can map the block of a texture to come ahead of it; SDL's allocations go through it once
// reusePixelBlocks() is called, the small ones on to SDL's own functions.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

class PixelBlocks {
public:
    /// SDL's blocks from this size up come from here, smaller ones from SDL's own functions.
    static constexpr size_t kBig = size_t{512} << 10;

    /// Keeps at most `keepBytes` of freed blocks mapped for reuse, each for `keepFor` at most.
    explicit PixelBlocks(size_t keepBytes,
                         std::chrono::milliseconds keepFor = std::chrono::milliseconds(2000));
    ~PixelBlocks();  // unmaps what it keeps; blocks still handed out must be released first
    PixelBlocks(const PixelBlocks&) = delete;
    PixelBlocks& operator=(const PixelBlocks&) = delete;

    /// A block of at least `size` bytes (any size; small ones are mapped too), zeroed if asked,
    /// a kept one if `reuse` and one is kept; null when the system has no memory.
    void* allocate(size_t size, bool zeroed, bool reuse = true);
    /// Takes back a block of this cache. It is kept for reuse while there is room, once a block
    /// has been asked for with `reuse` (in a window the pictures live on the GPU, and only the
    /// decoders, which do not reuse, make blocks); otherwise, or once kept longer than
    /// `keepFor`, a thread of its own unmaps it (unmapping megabytes takes most of a
    /// millisecond). False (and nothing done) for a pointer it did not hand out.
    bool release(void* p);
    /// Maps a block of at least `size` bytes and faults its pages in, on the calling thread, and
    /// keeps it for the next `reuse` ask: a decoder does this for the picture the frame's thread
    /// will make, so that the frame does not pay the faults. Nothing when a kept block is large
    /// enough already, when it would not fit the bound, or before any block was asked for with
    /// `reuse`.
    void prepare(size_t size);
    /// Whether prepare(size) would map a block that a `reuse` ask of `size` would otherwise
    /// fault in: no kept block is large enough, and one would fit the bound.
    bool worthPreparing(size_t size) const;
    /// The mapped size of a block handed out here; 0 for any other pointer.
    size_t sizeOf(const void* p) const;

    size_t keptBytes() const;
    size_t liveBlocks() const;
    /// Returns once every block given up so far, but those kept, is unmapped (tests).
    void waitForUnmaps();

private:
    void* take(size_t bytes, bool reuse, bool* fresh);
    void give(void* p, size_t bytes);
    void keep(void* p, size_t bytes, bool counted);
    bool roomFor(size_t bytes) const;
    bool startUnmapper();
    void unmapAside(void* p, size_t bytes);
    void unmapInTurn();

    using Clock = std::chrono::steady_clock;
    struct Kept {
        void* p;
        size_t bytes;
        Clock::time_point since;
        bool counted;  // a prepare counts on it for a picture to come
    };
    const size_t keepBytes_;
    const Clock::duration keepFor_;
    mutable std::mutex mutex_;
    std::unordered_map<void*, size_t> live_;  // handed out: mapped bytes
    std::vector<Kept> kept_;                  // freed, still mapped, oldest first
    size_t keptBytes_ = 0;
    size_t preparing_ = 0;  // bytes being mapped by prepare, counted against the bound
    bool reused_ = false;  // a block was asked for with reuse
    std::vector<std::pair<void*, size_t>> toUnmap_;
    bool unmapping_ = false, stop_ = false;
    std::condition_variable wake_, unmapped_;
    std::thread unmapper_;  // started with the first block given back
};

}  // namespace detail

/// Routes SDL's allocations from PixelBlocks::kBig up through a process-wide PixelBlocks, the
/// rest to SDL's own functions. Kept blocks go to the calling thread, the frame's: other threads
/// (the decoders) map their own, so their page faults stay out of the frame. Safe at any time: what
/// SDL allocated before goes back to its own functions. A no-op where blocks cannot be mapped, or
/// where AddressSanitizer watches the heap.
void reusePixelBlocks();

/// For the renderer's helper threads (decoders, the unmapper), on the thread itself: lowered by
/// `niceness`, and scheduled so that waking one never takes the frame's thread off its CPU.
void runBehindFrameThread(int niceness);

/// For a decoder that has read a picture the frame's thread will make into an SDL texture of
/// `pixelBytes` (headless, where the renderer keeps the pixels in memory): that texture's block,
/// mapped and faulted in now (PixelBlocks::prepare). A no-op unless reusePixelBlocks() took.
void preparePixelBlock(size_t pixelBytes);
/// Whether preparePixelBlock(pixelBytes) would spare the frame's thread page faults now.
bool pixelBlockWorthPreparing(size_t pixelBytes);

}  // namespace engine
