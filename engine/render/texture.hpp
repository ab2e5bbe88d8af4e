#pragma once
// CPU-side image plus a lazily created GPU texture for the current renderer. Textures can be
// loaded without a renderer (tests, bounds, atlases); the render system uploads on first draw.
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

    /// Loads a PNG; null (logged with the path) when missing or undecodable.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);
    /// Takes ownership of an RGBA surface; null for a null surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);
    /// A 1x1 opaque white texture shared by untextured draws.
    static std::shared_ptr<Texture> white();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// CPU pixels (RGBA32); valid for the texture's life.
    SDL_Surface* surface() const { return surface_; }
    /// GPU texture for `renderer`, created on first use and re-created if the renderer changes.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer) const;

private:
    friend void detail::forgetGpuTextures(SDL_Renderer* renderer);
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable SDL_Renderer* gpuOwner_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace engine
