#include "engine/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/render/texture_internal.hpp"

namespace engine {

namespace {
// Textures that hold a GPU copy, so a dying renderer can disown them.
std::unordered_set<const Texture*>& gpuHolders() {
    static std::unordered_set<const Texture*> set;
    return set;
}
}  // namespace

Texture::~Texture() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpuHolders().erase(this);
    if (surface_) SDL_FreeSurface(surface_);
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

namespace {
bool& decodeAtLoad() {
    static bool on = false;
    return on;
}
}  // namespace

void Texture::setDecodeAtLoad(bool on) {
    decodeAtLoad() = on;
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
    int w = 0, h = 0;
    std::error_code ec;
    if (!decodeAtLoad() && std::filesystem::is_regular_file(file, ec) && pngSize(file, &w, &h)) {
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
    return fromSurface(raw, file.stem().string());
}

bool Texture::decode() const {
    if (surface_) return true;
    if (file_.empty()) return false;
    // One attempt: a file that fails to decode is logged once and draws nothing.
    const std::filesystem::path file = std::move(file_);
    file_.clear();
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (raw && raw->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        raw = rgba;
    }
    if (!raw) {
        logError(LogModule::Render,
                 "Texture: cannot decode '" + file.string() + "': " + SDL_GetError());
        return false;
    }
    if (raw->w != width_ || raw->h != height_)
        logWarning(LogModule::Render, "Texture: '" + file.string() + "' decoded at " +
                                          std::to_string(raw->w) + "x" + std::to_string(raw->h) +
                                          ", its header said " + std::to_string(width_) + "x" +
                                          std::to_string(height_));
    surface_ = raw;
    return true;
}

SDL_Surface* Texture::surface() const {
    decode();
    return surface_;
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
    t->surface_ = rgba;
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

SDL_Texture* Texture::upload(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    if (!decode()) return nullptr;
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    gpuOwner_ = gpu_ ? renderer : nullptr;
    if (!gpu_) {
        logError(LogModule::Render, "Texture: cannot upload '" + name_ + "': " + SDL_GetError());
        gpuHolders().erase(this);
        return nullptr;
    }
    SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
    gpuHolders().insert(this);
    return gpu_;
}

namespace detail {
void forgetGpuTextures(SDL_Renderer* renderer) {
    auto& holders = gpuHolders();
    for (auto it = holders.begin(); it != holders.end();) {
        const Texture* t = *it;
        if (t->gpuOwner_ == renderer) {
            t->gpu_ = nullptr;
            t->gpuOwner_ = nullptr;
            it = holders.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace detail

}  // namespace engine
