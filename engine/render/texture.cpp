#include "engine/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/pixel_memory.hpp"
#include "engine/render/texture_internal.hpp"

namespace engine {

// One decode on a worker. The texture and the pool share it, so either may go first.
struct Texture::Job {
    std::filesystem::path file;
    SDL_Surface* surface = nullptr;  // the result, RGBA32; owned here until taken
    std::string error;
    // Headless, the frame's thread copies the pixels into a renderer texture of this many bytes,
    // whose memory the worker maps too (preparePixelBlock); with no file, that is all it does.
    size_t textureBytes = 0;
    bool started = false;  // under the pool's lock: a thread is decoding it
    bool done = false;     // under the pool's lock
    ~Job() {
        if (surface) SDL_FreeSurface(surface);
    }
};

namespace {

// Decoded pictures are single allocations of megabytes that come and go. A fixed threshold keeps
// them mapped on their own and given back when freed; glibc's default raises the threshold at
// the first such free and carves later pictures out of heaps (one per decoding thread) that
// seldom shrink.
[[maybe_unused]] const bool kBigAllocationsMapped = [] {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    return true;
}();

struct State {
    std::unordered_set<const Texture*> gpuHolders;  // hold a GPU copy, so a dying renderer can
                                                    // disown them
    std::unordered_set<const Texture*> queued;      // have a job queued or ready, or pixels
                                                    // decoded ahead waiting for their upload
    std::unordered_set<const Texture*> partial;     // part way up
    size_t cpuBytes = 0, gpuBytes = 0;
    bool decodeAtLoad = false;
    bool async = false;
    bool ahead = false;
    double uploadBudgetMs = 1e9;  // left in this frame
    Texture::Stats stats;
};

State& state() {
    static State s;
    return s;
}

size_t bytesOf(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

double msSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
        .count();
}

// Reads a PNG to RGBA32; null with `error` set when it cannot. Safe on any thread.
SDL_Surface* decodeFile(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (raw && raw->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        raw = rgba;
    }
    if (!raw && error) *error = SDL_GetError();
    return raw;
}

// A few threads that decode pictures for a window, first asked first done.
class DecodePool {
public:
    ~DecodePool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            t.join();
    }
    void submit(std::shared_ptr<Texture::Job> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (threads_.empty()) {
                const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 3u);
                for (unsigned i = 0; i < n; ++i)
                    threads_.emplace_back([this] { work(); });
            }
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    bool done(const Texture::Job& job) {
        std::lock_guard<std::mutex> lock(mutex_);
        return job.done;
    }
    // Returns once the job is done: decoded here if no worker has started it (it leaves the
    // queue), else after the worker that has.
    void wait(const std::shared_ptr<Texture::Job>& job) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (job->done) return;
        if (!job->started) {
            auto it = std::find(queue_.begin(), queue_.end(), job);
            if (it != queue_.end()) queue_.erase(it);
            job->started = true;
            lock.unlock();
            run(*job, false);
            return;
        }
        finished_.wait(lock, [&] { return job->done; });
    }
    // Returns once no job is queued or being decoded by a worker, or at `until`; true if idle.
    bool waitIdle(std::chrono::steady_clock::time_point until) {
        std::unique_lock<std::mutex> lock(mutex_);
        return finished_.wait_until(lock, until, [&] { return queue_.empty() && running_ == 0; });
    }

private:
    void run(Texture::Job& job, bool onWorker) {
        std::string error;
        const bool decodes = !job.file.empty();
        SDL_Surface* s = decodes ? decodeFile(job.file, &error) : nullptr;
        if ((s || !decodes) && onWorker && job.textureBytes) preparePixelBlock(job.textureBytes);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job.surface = s;
            job.error = std::move(error);
            job.done = true;
        }
        finished_.notify_all();
    }
    void work() {
        // The frame's thread comes first: decoding ahead only has to be done before the draw
        // that needs it, and a draw that waits decodes a job no worker has started itself.
        runBehindFrameThread(10);
        for (;;) {
            std::shared_ptr<Texture::Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                job->started = true;
                ++running_;
            }
            // A job its texture let go of is not worth decoding.
            if (job.use_count() > 1) {
                run(*job, true);
            } else {
                std::lock_guard<std::mutex> lock(mutex_);
                job->done = true;
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --running_;
            }
            finished_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<Texture::Job>> queue_;
    std::vector<std::thread> threads_;
    int running_ = 0;  // jobs a worker has taken and not finished
    bool stop_ = false;
};

DecodePool& pool() {
    static DecodePool p;
    return p;
}

}  // namespace

Texture::~Texture() {
    State& st = state();
    if (gpu_) {
        SDL_DestroyTexture(gpu_);
        st.gpuBytes -= bytesOf(width_, height_);
    }
    st.gpuHolders.erase(this);
    st.queued.erase(this);
    if (partial_) SDL_DestroyTexture(partial_);
    st.partial.erase(this);
    setSurface(nullptr);
}

namespace {
// Width and height from a PNG's signature and IHDR chunk; false when the file is not a PNG.
bool pngSize(const std::filesystem::path& file, int* w, int* h) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> b{};
    if (!in.read(reinterpret_cast<char*>(b.data()), b.size())) return false;
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSig, kSig + 8, b.begin())) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    auto be32 = [&](int at) {
        return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
               uint32_t{b[at + 3]};
    };
    const uint32_t width = be32(16), height = be32(20);
    if (width == 0 || height == 0 || width > 65535 || height > 65535) return false;
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}
}  // namespace

void Texture::setDecodeAtLoad(bool on) {
    state().decodeAtLoad = on;
}

void Texture::setAsyncDecode(bool on) {
    state().async = on;
}

bool Texture::asyncDecode() {
    return state().async;
}

void Texture::setDecodeAhead(bool on) {
    state().ahead = on;
}

bool Texture::decodeAhead() {
    return state().ahead;
}

size_t Texture::cpuBytes() {
    return state().cpuBytes;
}

size_t Texture::gpuBytes() {
    return state().gpuBytes;
}

const Texture::Stats& Texture::stats() {
    return state().stats;
}

size_t Texture::gpuCount() {
    return state().gpuHolders.size();
}

void Texture::setSurface(SDL_Surface* s) const {
    State& st = state();
    if (surface_) {
        st.cpuBytes -= bytesOf(surface_->w, surface_->h);
        SDL_FreeSurface(surface_);
    }
    surface_ = s;
    if (s) st.cpuBytes += bytesOf(s->w, s->h);
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
    int w = 0, h = 0;
    std::error_code ec;
    if (!state().decodeAtLoad && std::filesystem::is_regular_file(file, ec) &&
        pngSize(file, &w, &h)) {
        std::shared_ptr<Texture> t(new Texture());
        t->file_ = file;
        t->width_ = w;
        t->height_ = h;
        t->name_ = file.stem().string();
        return t;
    }
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        logError(LogModule::Render,
                 "Texture: cannot load '" + file.string() + "': " + IMG_GetError());
        return nullptr;
    }
    auto t = fromSurface(raw, file.stem().string());
    if (t) t->file_ = file;
    return t;
}

bool Texture::takeJob() const {
    if (!job_) return false;
    std::shared_ptr<Job> job = std::move(job_);
    job_.reset();
    state().queued.erase(this);
    SDL_Surface* raw = job->surface;
    job->surface = nullptr;
    if (!raw) {
        failed_ = true;
        logError(LogModule::Render,
                 "Texture: cannot decode '" + job->file.string() + "': " + job->error);
        return false;
    }
    if (raw->w != width_ || raw->h != height_)
        logWarning(LogModule::Render, "Texture: '" + job->file.string() + "' decoded at " +
                                          std::to_string(raw->w) + "x" + std::to_string(raw->h) +
                                          ", its header said " + std::to_string(width_) + "x" +
                                          std::to_string(height_));
    setSurface(raw);
    return true;
}

bool Texture::decode() const {
    if (surface_) return true;
    if (file_.empty() || failed_) return false;
    if (job_) {
        // Asked for now: the worker's result, waited for, or decoded here if none has begun.
        pool().wait(job_);
        return takeJob();
    }
    std::string error;
    SDL_Surface* raw = decodeFile(file_, &error);
    if (!raw) {
        // One attempt: a file that fails to decode is logged once and draws nothing.
        failed_ = true;
        logError(LogModule::Render, "Texture: cannot decode '" + file_.string() + "': " + error);
        return false;
    }
    if (raw->w != width_ || raw->h != height_)
        logWarning(LogModule::Render, "Texture: '" + file_.string() + "' decoded at " +
                                          std::to_string(raw->w) + "x" + std::to_string(raw->h) +
                                          ", its header said " + std::to_string(width_) + "x" +
                                          std::to_string(height_));
    setSurface(raw);
    return true;
}

SDL_Surface* Texture::surface() const {
    decode();
    return surface_;
}

void Texture::prefetch() const {
    State& st = state();
    if (!(st.async || st.ahead) || file_.empty()) return;
    // Asked for by an object about to show: not one to release.
    lastUsed_ = frame_;
    if (gpu_ || job_ || failed_) return;
    if (surface_) {
        // In memory already (decoded at load, or read back): only the upload is left.
        st.queued.insert(this);
        return;
    }
    job_ = std::make_shared<Job>();
    job_->file = file_;
    if (!st.async) job_->textureBytes = bytesOf(width_, height_);
    state().queued.insert(this);
    pool().submit(job_);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            logError(LogModule::Render,
                     "Texture: cannot convert '" + name + "' to RGBA: " + SDL_GetError());
            return nullptr;
        }
    }
    std::shared_ptr<Texture> t(new Texture());
    t->setSurface(rgba);
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::white() {
    static std::shared_ptr<Texture> white = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return fromSurface(s, "white");
    }();
    return white;
}

void Texture::dropGpu() const {
    if (!gpu_) return;
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    state().gpuBytes -= bytesOf(width_, height_);
    state().gpuHolders.erase(this);
}

namespace {
// Pictures above this go up in bands of rows, a few a frame, so no frame waits for a whole one.
constexpr size_t kBandBytes = size_t{512} << 10;
// The usual size of a page of pictures at their smallest scale: 1024 x 1024.
constexpr size_t kPageBytes = size_t{4} << 20;

// Charges the time since `began` to this frame's upload budget and to the counts.
void charge(std::chrono::steady_clock::time_point began) {
    const double ms = msSince(began);
    state().uploadBudgetMs -= ms;
    state().stats.uploadMs += ms;
}
}  // namespace

void Texture::finish(SDL_Texture* made, SDL_Renderer* renderer) const {
    blockJob_.reset();
    gpu_ = made;
    gpuOwner_ = renderer;
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    state().gpuHolders.insert(this);
    state().gpuBytes += bytesOf(width_, height_);
    ++state().stats.uploads;
    state().stats.uploadedBytes += bytesOf(width_, height_);
    // The GPU holds the pixels now; a PNG can give them again, a made surface cannot.
    if (!file_.empty()) setSurface(nullptr);
}

SDL_Texture* Texture::create(SDL_Renderer* renderer) const {
    dropGpu();
    const auto began = std::chrono::steady_clock::now();
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, surface_);
    charge(began);
    if (!made) {
        logError(LogModule::Render, "Texture: cannot upload '" + name_ + "': " + SDL_GetError());
        return nullptr;
    }
    finish(made, renderer);
    return gpu_;
}

// The next bands of a big picture while this frame's budget lasts (one at least), or all of
// them; the texture once its last row is up, null before.
SDL_Texture* Texture::createInBands(SDL_Renderer* renderer, bool untilDone) const {
    State& st = state();
    if (partial_ && partialOwner_ != renderer) {
        SDL_DestroyTexture(partial_);
        partial_ = nullptr;
        st.partial.erase(this);
    }
    if (!partial_) {
        dropGpu();
        const auto began = std::chrono::steady_clock::now();
        partial_ = SDL_CreateTexture(renderer, surface_->format->format,
                                     SDL_TEXTUREACCESS_STATIC, width_, height_);
        charge(began);
        if (!partial_) return create(renderer);  // the renderer wants another format
        // As SDL_CreateTextureFromSurface sets it for a surface with alpha.
        SDL_SetTextureBlendMode(partial_, SDL_BLENDMODE_BLEND);
        partialOwner_ = renderer;
        partialRows_ = 0;
        st.partial.insert(this);
    }
    const int band = std::max(1, static_cast<int>(kBandBytes / static_cast<size_t>(surface_->pitch)));
    do {
        const auto began = std::chrono::steady_clock::now();
        const int rows = std::min(band, height_ - partialRows_);
        const SDL_Rect r{0, partialRows_, width_, rows};
        if (SDL_UpdateTexture(partial_, &r,
                              static_cast<const uint8_t*>(surface_->pixels) +
                                  static_cast<size_t>(partialRows_) * surface_->pitch,
                              surface_->pitch) != 0) {
            logError(LogModule::Render,
                     "Texture: cannot upload '" + name_ + "': " + SDL_GetError());
            SDL_DestroyTexture(partial_);
            partial_ = nullptr;
            st.partial.erase(this);
            return nullptr;
        }
        partialRows_ += rows;
        charge(began);
    } while (partialRows_ < height_ && (untilDone || st.uploadBudgetMs > 0));
    if (partialRows_ < height_) return nullptr;
    SDL_Texture* made = partial_;
    partial_ = nullptr;
    partialOwner_ = nullptr;
    st.partial.erase(this);
    finish(made, renderer);
    return gpu_;
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    State& st = state();
    if (st.async) {
        // Not in memory yet: queued, and drawn from the frame it is ready and its upload fits.
        if (!surface_ && !job_) prefetch();
        SDL_Texture* t = uploadWithinBudget(renderer);
        if (!t && !failed_) ++st.stats.missed;
        return t;
    }
    // Drawn now: what is not done ahead is done here, the decode waited for (and counted).
    const bool waits = !surface_ && !file_.empty() && !failed_ && (!job_ || !pool().done(*job_));
    const auto began = std::chrono::steady_clock::now();
    const bool decoded = decode();
    if (waits) {
        ++st.stats.drawDecodes;
        st.stats.drawDecodeMs += msSince(began);
    }
    if (!decoded) return nullptr;
    st.queued.erase(this);
    if (partial_ && partialOwner_ == renderer) return createInBands(renderer, true);
    return create(renderer);
}

SDL_Texture* Texture::uploadWithinBudget(SDL_Renderer* renderer) const {
    State& st = state();
    if (!surface_) {
        if (!job_ || !pool().done(*job_) || st.uploadBudgetMs <= 0) return nullptr;
        if (!takeJob()) return nullptr;
    }
    if (!decode()) return nullptr;
    // A picture made in memory (text) has nothing to wait for: it goes up at once.
    if (file_.empty()) return create(renderer);
    if (st.uploadBudgetMs <= 0 || (!partial_ && waitsForBlock())) {
        st.queued.insert(this);  // taken from its decode, it still waits to go up ahead
        return nullptr;
    }
    st.queued.erase(this);
    if (bytesOf(width_, height_) > kBandBytes) return createInBands(renderer, false);
    return create(renderer);
}

// Headless, a texture larger than a page, made ahead of its draw with no kept block to hold
// it, would fault its megabytes in on the frame's thread: a decoder maps the block first
// (pictures decoded at load have had no decode to do it). True while that is under way. Up to a
// page, the blocks that uploads free as they go serve the next ones; blocks mapped for those
// only took their room, and made the first ticks of a run dearer.
bool Texture::waitsForBlock() const {
    if (blockJob_) {
        if (!pool().done(*blockJob_)) return true;
        blockJob_.reset();
        return false;
    }
    const size_t bytes = bytesOf(width_, height_);
    if (bytes <= kPageBytes || state().async || !pixelBlockWorthPreparing(bytes)) return false;
    blockJob_ = std::make_shared<Job>();
    blockJob_->textureBytes = bytes;
    pool().submit(blockJob_);
    return true;
}

void Texture::beginFrame(SDL_Renderer* renderer, double uploadBudgetMs) {
    ++frame_;
    uploadAhead(renderer, uploadBudgetMs);
}

void Texture::uploadAhead(SDL_Renderer* renderer, double ms) {
    State& st = state();
    st.uploadBudgetMs = ms;
    if (!(st.async || st.ahead) || !renderer || (st.queued.empty() && st.partial.empty())) return;
    // Decoded ahead of their first draw: uploaded now, while the budget lasts.
    std::vector<const Texture*> ready(st.partial.begin(), st.partial.end());
    for (const Texture* t : st.queued) {
        if (t->partial_) continue;
        if (!t->job_) {
            if (t->surface_) ready.push_back(t);
        } else if (pool().done(*t->job_)) {
            // Headless, a picture that failed (or came out another size) is left to its draw,
            // which logs it at the same point of the run whatever the workers' pace.
            const Job& j = *t->job_;
            if (st.async || (j.surface && j.surface->w == t->width_ && j.surface->h == t->height_))
                ready.push_back(t);
        }
    }
    // Those part way up first, then by name (an order that does not hang on addresses).
    std::sort(ready.begin(), ready.end(), [](const Texture* a, const Texture* b) {
        if ((a->partial_ != nullptr) != (b->partial_ != nullptr)) return a->partial_ != nullptr;
        return a->name_ < b->name_;
    });
    for (const Texture* t : ready) {
        if (st.uploadBudgetMs <= 0) break;
        t->lastUsed_ = frame_;
        t->uploadWithinBudget(renderer);
    }
}

bool Texture::waitForDecodes(double maxMs) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double, std::milli>(maxMs));
    return pool().waitIdle(until);
}

int Texture::releaseUnused(SDL_Renderer* renderer, uint32_t frames, size_t most) {
    State& st = state();
    std::vector<const Texture*> old;
    for (const Texture* t : st.gpuHolders)
        if (!t->file_.empty() && t->gpuOwner_ == renderer && frame_ - t->lastUsed_ > frames)
            old.push_back(t);
    if (old.size() > most) {
        std::sort(old.begin(), old.end(), [](const Texture* a, const Texture* b) {
            return a->lastUsed_ != b->lastUsed_ ? a->lastUsed_ < b->lastUsed_ : a->name_ < b->name_;
        });
        old.resize(most);
    }
    for (const Texture* t : old) {
        t->dropGpu();
        t->setSurface(nullptr);
    }
    st.stats.released += old.size();
    return static_cast<int>(old.size());
}

namespace detail {
void forgetGpuTextures(SDL_Renderer* renderer) {
    State& st = state();
    for (auto it = st.partial.begin(); it != st.partial.end();) {
        const Texture* t = *it;
        if (t->partialOwner_ == renderer) {
            t->partial_ = nullptr;
            t->partialOwner_ = nullptr;
            it = st.partial.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = st.gpuHolders.begin(); it != st.gpuHolders.end();) {
        const Texture* t = *it;
        if (t->gpuOwner_ == renderer) {
            t->gpu_ = nullptr;
            t->gpuOwner_ = nullptr;
            st.gpuBytes -= static_cast<size_t>(t->width()) * t->height() * 4;
            it = st.gpuHolders.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace detail

}  // namespace engine
