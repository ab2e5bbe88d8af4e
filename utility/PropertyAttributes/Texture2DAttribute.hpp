#pragma once
// An image with a wrap rule and a cached wrapped copy (clamped, repeating, or mirrored to
// twice the size). Samples read the image itself at wrapped coordinates.
#include <memory>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Image.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

class Texture2DAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    /// Stored as plain integers in serialised data.
    enum class Wrap : int { Clamp = 0, Repeat = 1, PingPong = 2 };

    const std::shared_ptr<Platform::Image>& texture() const { return m_Texture; }
    /// A different image clears the cache; an unreadable one is refused with the warning
    /// "Texture NAME is not readable." and the current image stays. None clears the image.
    void setTexture(std::shared_ptr<Platform::Image> texture);
    Wrap wrap() const { return m_Wrap; }
    /// A different wrap clears the cache.
    void setWrap(Wrap wrap);
    std::shared_ptr<Platform::Image> wrappedTexture() { return GetWrappedTexture(); }

    /// Drops the cached copy; returns none.
    std::shared_ptr<Platform::Image> ClearCache();
    /// The copy for the wrap rule, made once; none without an image. Throws std::out_of_range
    /// for a wrap outside the enumeration.
    std::shared_ptr<Platform::Image> GetWrappedTexture();
    /// Each coordinate clamped to 0..1, its fractional part, or bounced over 0..1. Throws
    /// std::out_of_range for a wrap outside the enumeration.
    Vec2 GetWrappedUv(Vec2 uv) const;
    /// Transparent black without an image; else the image's bilinear sample at the wrapped uv.
    Color SampleBilinear(Vec2 uv) const;

private:
    std::shared_ptr<Platform::Image> m_Texture;
    Wrap m_Wrap = Wrap::Clamp;
    std::shared_ptr<Platform::Image> m_WrappedTexture;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
