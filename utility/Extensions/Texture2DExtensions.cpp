/*
 * Makes copies of readable images with a chosen wrap mode. Copy carries over the source's
 * properties and pixels; Clamp and Repeat call it and then override the wrap mode, while PingPong
 * builds a doubled image whose plain repetition looks like mirroring.
 */
#include "utility/Extensions/Texture2DExtensions.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

using Platform::Image;

bool Texture2DExtensions::IsReadable(const Image& texture) {
    // The pixel value is discarded; only whether the read throws matters.
    try {
        texture.getPixel(0, 0);
        return true;
    } catch (const Platform::ImageNotReadableError&) {
        return false;
    }
}

Color Texture2DExtensions::GetPixelBilinear(const Image& texture, Vec2 uv) {
    return texture.getPixelBilinear(uv.x, uv.y);
}

Image Texture2DExtensions::Copy(const Image& texture) {
    if (!IsReadable(texture)) throw TextureUnreadableException(texture.name);
    Image copy(texture.width(), texture.height(), texture.format(), HasMipMaps(texture));
    copy.wrapMode = texture.wrapMode;
    copy.setPixels32(texture.getPixels32());
    return copy;
}

Image Texture2DExtensions::Clamp(const Image& texture) {
    Image copy = Copy(texture);
    copy.wrapMode = Platform::TextureWrapMode::Clamp;
    return copy;
}

Image Texture2DExtensions::Repeat(const Image& texture) {
    Image copy = Copy(texture);
    copy.wrapMode = Platform::TextureWrapMode::Repeat;
    return copy;
}

Image Texture2DExtensions::PingPong(const Image& texture) {
    if (!IsReadable(texture)) throw TextureUnreadableException(texture.name);
    const int w = texture.width(), h = texture.height();
    Image out(2 * w, 2 * h, texture.format(), HasMipMaps(texture));
    out.wrapMode = Platform::TextureWrapMode::Repeat;
    const std::vector<Platform::Color32> src = texture.getPixels32();
    // Widened before multiplying, so the pixel count is computed in size_t rather than int.
    std::vector<Platform::Color32> dst(static_cast<size_t>(4) * w * h);
    for (int y = 0; y < 2 * h; ++y) {
        // Rows from h on read the source backwards: with h = 3, y = 0..5 gives sy = 0, 1, 2, 2, 1,
        // 0, so equal rows meet both at the middle and where tiles repeat.
        const int sy = y < h ? y : 2 * h - y - 1;
        for (int x = 0; x < 2 * w; ++x) {
            const int sx = x < w ? x : 2 * w - x - 1;
            dst[static_cast<size_t>(y) * 2 * w + x] = src[static_cast<size_t>(sy) * w + sx];
        }
    }
    out.setPixels32(dst);
    return out;
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
