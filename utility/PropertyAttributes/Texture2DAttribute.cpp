/*
 * Keeps a source image, a wrap rule and a wrapped copy that is built on first request. The copy
 * depends on image and wrap alone, so both setters drop it on a change and GetWrappedTexture() can
 * trust whatever is cached. Sampling goes another way: it wraps the coordinates and never builds
 * the copy.
 */
#include "utility/PropertyAttributes/Texture2DAttribute.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "utility/Extensions/Texture2DExtensions.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

using Extensions::Texture2DExtensions;
using Utils::WyvrelMathUtils;

void Texture2DAttribute::setTexture(std::shared_ptr<Platform::Image> texture) {
    // Compares pointers, not pixels: after editing the same image in place, call ClearCache() to
    // have the copy rebuilt.
    if (texture == m_Texture) return;
    ClearCache();
    // Null passes this test and clears the image. A refusal comes after the cache is dropped,
    // which costs only a rebuild from the image that stays.
    if (texture && !Texture2DExtensions::IsReadable(*texture)) {
        engine::logWarning("Texture " + texture->name + " is not readable.");
        return;
    }
    m_Texture = std::move(texture);
}

void Texture2DAttribute::setWrap(Wrap wrap) {
    if (wrap == m_Wrap) return;
    ClearCache();
    m_Wrap = wrap;
}

std::shared_ptr<Platform::Image> Texture2DAttribute::ClearCache() {
    // Drops only this holder's reference; a caller that still holds the copy keeps it alive.
    m_WrappedTexture.reset();
    return nullptr;
}

std::shared_ptr<Platform::Image> Texture2DAttribute::GetWrappedTexture() {
    if (!m_Texture) return ClearCache();
    if (m_WrappedTexture) return m_WrappedTexture;
    switch (m_Wrap) {
        case Wrap::PingPong:
            m_WrappedTexture = std::make_shared<Platform::Image>(Texture2DExtensions::PingPong(*m_Texture));
            break;
        case Wrap::Repeat:
            m_WrappedTexture = std::make_shared<Platform::Image>(Texture2DExtensions::Repeat(*m_Texture));
            break;
        case Wrap::Clamp:
            m_WrappedTexture = std::make_shared<Platform::Image>(Texture2DExtensions::Clamp(*m_Texture));
            break;
        default: throw std::out_of_range("");
    }
    return m_WrappedTexture;
}

Vec2 Texture2DAttribute::GetWrappedUv(Vec2 uv) const {
    // For 1.25, Clamp gives 1, Repeat 0.25 and PingPong 0.75. Repeat uses floor, so negatives wrap
    // upwards: -0.25 gives 0.75, and exactly 1 gives 0.
    switch (m_Wrap) {
        case Wrap::Clamp: return {WyvrelMathUtils::Clamp(uv.x, 0.f, 1.f), WyvrelMathUtils::Clamp(uv.y, 0.f, 1.f)};
        case Wrap::Repeat:
            return {WyvrelMathUtils::Clamp(uv.x - std::floor(uv.x), 0.f, 1.f),
                    WyvrelMathUtils::Clamp(uv.y - std::floor(uv.y), 0.f, 1.f)};
        case Wrap::PingPong: return {WyvrelMathUtils::PingPong(uv.x, 1.f), WyvrelMathUtils::PingPong(uv.y, 1.f)};
    }
    throw std::out_of_range("");
}

Color Texture2DAttribute::SampleBilinear(Vec2 uv) const {
    if (!m_Texture) return Color::clear();
    const Vec2 w = GetWrappedUv(uv);
    return m_Texture->getPixelBilinear(w.x, w.y);
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
