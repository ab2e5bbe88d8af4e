#pragma once
// CPU-side image plus a lazily created GPU texture for the current renderer. Textures can be
// loaded without a renderer (tests, bounds, atlases); the render system uploads on first draw.
// A PNG's size comes from its header at load; its pixels are decoded on first use, so a
// headless run that never draws holds none of them. A window run decodes at load instead
// (setDecodeAtLoad), so that a picture's first show never stalls a frame.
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
    /// Decode PNGs as they load (true) or on first use (false, the default); the render system
    /// turns it on when it opens a window.
    static void setDecodeAtLoad(bool on);
    /// A 1x1 opaque white texture shared by untextured draws.
    static std::shared_ptr<Texture> white();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// CPU pixels (RGBA32), decoded on the first call; valid for the texture's life. Null
    /// when they cannot be decoded.
    SDL_Surface* surface() const;
    /// True once the pixels are in memory (or were made in memory).
    bool decoded() const { return surface_ != nullptr; }
    /// GPU texture for `renderer`, created on first use and re-created if the renderer changes.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer) const {
        // Inline: asked for every draw of every sprite, and nearly always there already.
        if (renderer && gpu_ && gpuOwner_ == renderer) return gpu_;
        return upload(renderer);
    }

private:
    friend void detail::forgetGpuTextures(SDL_Renderer* renderer);
    Texture() = default;
    bool decode() const;
    SDL_Texture* upload(SDL_Renderer* renderer) const;
    mutable SDL_Surface* surface_ = nullptr;
    mutable std::filesystem::path file_;  // pending decode; empty once decoded or failed
    mutable SDL_Texture* gpu_ = nullptr;
    mutable SDL_Renderer* gpuOwner_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace engine
