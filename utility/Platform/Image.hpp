#pragma once
// A small CPU image: 8-bit RGBA pixels, a readable flag, a wrap mode and a mip level count.
// Pixel access on an image that is not readable throws ImageNotReadableError, as a texture
// kept only on the graphics card would. Coordinates outside the image wrap by the wrap mode.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

enum class TextureWrapMode : int { Repeat = 0, Clamp = 1 };
/// RGB24 keeps no alpha: its pixels read back opaque.
enum class TextureFormat : int { RGB24 = 3, RGBA32 = 4 };

class ImageNotReadableError : public std::runtime_error {
public:
    explicit ImageNotReadableError(const std::string& name)
        : std::runtime_error("Image '" + name + "' is not readable") {}
};

class Image {
public:
    /// Throws std::invalid_argument unless both sizes are at least 1. A mip chain gives
    /// floor(log2(max(width, height))) + 1 levels, else 1.
    Image(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    std::string name;
    bool isReadable = true;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int mipmapCount() const { return mipmapCount_; }

    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    /// Bilinear sample at uv (0..1 over the image, pixel centres at (i + 0.5) / size).
    Color getPixelBilinear(float u, float v) const;
    /// Row by row from the bottom row.
    std::vector<Color32> getPixels32() const;
    /// Throws std::invalid_argument unless there is one pixel per image pixel.
    void setPixels32(const std::vector<Color32>& pixels);

private:
    void requireReadable() const;
    size_t index(int x, int y) const;

    int width_, height_;
    TextureFormat format_;
    int mipmapCount_ = 1;
    std::vector<Color32> pixels_;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
