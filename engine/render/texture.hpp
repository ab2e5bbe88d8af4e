#pragma once
// CPU-side image plus a lazily created GPU texture for the current renderer. Textures can be
// loaded without a renderer (tests, bounds, atlases); the render system uploads on first draw.
// A PNG's size comes from its header at load; its pixels are decoded on first use, so a run
// holds only the pictures it shows. Once a PNG's pixels are on the GPU the CPU copy is freed
// (surface() decodes them again for whoever reads them), and a PNG texture not drawn for a
// while is released (releaseUnused) and made again on its next draw.
//
// A window decodes on worker threads (setAsyncDecode): a picture asked for by a sprite, or
// first drawn, is queued; the render system uploads what is ready within a budget a frame (a
// big picture in bands of rows over several frames), and a picture not ready yet is left out of
// that frame. Headless stays synchronous, so a run draws the same pixels every time; drawing
// every tick it decodes ahead on the workers too (setDecodeAhead), and a draw waits for them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

namespace detail {
void forgetGpuTextures(SDL_Renderer* renderer);
}

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a PNG (its size now, its pixels on first use); null (logged with the path) when
    /// missing or without a readable header. Pixels that fail to decode later are logged once
    /// and the texture draws nothing.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);
    /// Takes ownership of an RGBA surface; null for a null surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);
    /// Decode PNGs as they load (true) or on first use (false, the default).
    static void setDecodeAtLoad(bool on);
    /// Decode on worker threads and leave out of a frame what is not ready (true), or decode on
    /// the main thread when first drawn (false, the default); the render system turns it on when
    /// it opens a window.
    static void setAsyncDecode(bool on);
    static bool asyncDecode();
    /// Headless with a frame drawn every tick: a picture asked for ahead of its draw (prefetch)
    /// decodes on a worker and goes up within beginFrame's budget, and a draw that comes first
    /// waits for what is left, so every frame has the same pixels whatever the workers' pace.
    static void setDecodeAhead(bool on);
    static bool decodeAhead();
    /// Start of a composed frame: counts frames for releaseUnused, and in async or ahead mode
    /// uploads pictures decoded ahead until `uploadBudgetMs` of this frame's uploads is spent.
    static void beginFrame(SDL_Renderer* renderer, double uploadBudgetMs);
    /// Between frames, in async or ahead mode: uploads pictures decoded ahead for up to `ms`,
    /// so the frames that draw them find them up and keep their own budget.
    static void uploadAhead(SDL_Renderer* renderer, double ms);
    /// Frees the GPU and CPU copies of PNG textures neither drawn nor asked for (prefetch) in
    /// the last `frames` frames, at most `most` of them (those unused longest, then by name);
    /// returns how many were released.
    static int releaseUnused(SDL_Renderer* renderer, uint32_t frames,
                             size_t most = static_cast<size_t>(-1));
    /// Returns once the decode workers have nothing queued or in hand, or after `maxMs`; true
    /// when they are idle. Benchmarks lend them a frame's idle time with it, as a window's
    /// frame pace would.
    static bool waitForDecodes(double maxMs);
    /// Bytes of pixels held on the CPU and on the GPU by all textures (tests, benchmarks).
    static size_t cpuBytes();
    static size_t gpuBytes();
    static size_t gpuCount();
    /// Counts since launch, for the frame log and benchmarks.
    struct Stats {
        uint64_t uploads = 0, uploadedBytes = 0;  // pictures gone up whole (after their bands)
        uint64_t released = 0;                    // by releaseUnused
        uint64_t missed = 0;  // draws a window left out: pixels not ready or over the budget
        double uploadMs = 0;  // main-thread time in uploads
        // Decodes a frame's thread waited for or ran itself, the pixels asked for by a draw
        // (synchronous and ahead modes), and the time they took there.
        uint64_t drawDecodes = 0;
        double drawDecodeMs = 0;
    };
    static const Stats& stats();
    /// A 1x1 opaque white texture shared by untextured draws.
    static std::shared_ptr<Texture> white();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// CPU pixels (RGBA32), decoded on the call when not in memory; valid until the next
    /// upload or release. Null when they cannot be decoded.
    SDL_Surface* surface() const;
    /// True while the pixels are in memory (or were made in memory).
    bool decoded() const { return surface_ != nullptr; }
    /// True while a GPU copy exists.
    bool uploaded() const { return gpu_ != nullptr; }
    /// True while its decode is queued on (or done by) a worker and not yet taken.
    bool decoding() const { return job_ != nullptr; }
    /// Async or ahead mode, when there is no GPU copy: queues the decode on a worker, or (pixels
    /// in memory) the upload for beginFrame; nothing otherwise.
    void prefetch() const;
    /// GPU texture for `renderer`, created on first use and re-created if the renderer changes.
    /// Null in async mode while the pixels are still decoding (or wait for this frame's budget).
    SDL_Texture* sdlTexture(SDL_Renderer* renderer) const {
        // Inline: asked for every draw of every sprite, and nearly always there already.
        lastUsed_ = frame_;
        if (renderer && gpu_ && gpuOwner_ == renderer) return gpu_;
        return upload(renderer);
    }

    struct Job;

private:
    friend void detail::forgetGpuTextures(SDL_Renderer* renderer);
    friend struct TextureAccess;
    Texture() = default;
    bool decode() const;
    bool takeJob() const;
    SDL_Texture* upload(SDL_Renderer* renderer) const;
    SDL_Texture* create(SDL_Renderer* renderer) const;
    SDL_Texture* createInBands(SDL_Renderer* renderer, bool untilDone) const;
    SDL_Texture* uploadWithinBudget(SDL_Renderer* renderer) const;
    bool waitsForBlock() const;
    void finish(SDL_Texture* made, SDL_Renderer* renderer) const;
    void setSurface(SDL_Surface* s) const;
    void dropGpu() const;
    static inline uint32_t frame_ = 1;
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::filesystem::path file_;  // where the pixels come from again; empty if made
    mutable bool failed_ = false;         // the file did not decode: logged once, never again
    mutable std::shared_ptr<Job> job_;    // a decode on a worker, while one is queued or ready
    mutable std::shared_ptr<Job> blockJob_;  // a worker mapping the memory of the texture to come
    mutable SDL_Texture* gpu_ = nullptr;
    mutable SDL_Renderer* gpuOwner_ = nullptr;
    mutable uint32_t lastUsed_ = 0;
    mutable SDL_Texture* partial_ = nullptr;  // a big picture going up a band of rows a frame
    mutable SDL_Renderer* partialOwner_ = nullptr;
    mutable int partialRows_ = 0;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace engine
