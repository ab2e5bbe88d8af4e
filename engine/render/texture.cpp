#include "engine/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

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

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        logError(LogModule::Render,
                 "Texture: cannot load '" + file.string() + "': " + IMG_GetError());
        return nullptr;
    }
    return fromSurface(raw, file.stem().string());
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

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) const {
    if (!renderer || !surface_) return nullptr;
    if (gpu_ && gpuOwner_ == renderer) return gpu_;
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
