#pragma once
// Copies and wrapped copies of readable images.
#include <stdexcept>
#include <string>

#include "utility/Platform/Image.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

/// Raised for images whose pixels cannot be read.
class TextureUnreadableException : public std::runtime_error {
public:
    explicit TextureUnreadableException(const std::string& name)
        : std::runtime_error("Texture '" + name + "' is not readable") {}
};

class Texture2DExtensions {
public:
    /// Whether pixel (0, 0) can be read; errors other than unreadability pass through.
    static bool IsReadable(const Platform::Image& texture);
    static Color GetPixelBilinear(const Platform::Image& texture, Vec2 uv);
    static bool HasMipMaps(const Platform::Image& texture) { return texture.mipmapCount() > 1; }
    /// Same size, format, mip maps (when the source has more than one level), wrap mode and
    /// pixels. Throws TextureUnreadableException.
    static Platform::Image Copy(const Platform::Image& texture);
    /// Copy in clamp or repeat wrap mode.
    static Platform::Image Clamp(const Platform::Image& texture);
    static Platform::Image Repeat(const Platform::Image& texture);
    /// Twice the width and height in repeat mode, the source mirrored to the right, to the top
    /// and diagonally. Throws TextureUnreadableException.
    static Platform::Image PingPong(const Platform::Image& texture);

    Texture2DExtensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
