/*
 * Stores an image as one flat row-major array of 8-bit colours and converts to and from float
 * colours at the edges. The methods that touch pixels first pass requireReadable, and single-pixel
 * access then goes through index, which applies the current wrap mode to each coordinate. Bilinear
 * sampling is built on four getPixel calls. RGB24 images hold alpha at 255, kept so by the
 * constructor and by both setters.
 */
#include "utility/Platform/Image.hpp"

#include <algorithm>
#include <cmath>

namespace Wyvrel::WyvrelCommon::Platform {

namespace {
uint8_t toByte(float c) {
    // The negated test also catches NaN, which compares false with everything and so becomes 0.
    if (!(c > 0.f)) return 0;
    if (c >= 1.f) return 255;
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(c * 255.f));
}

int wrapCoord(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // The remainder takes the sign of i, so the next line lifts negatives: -1 with size 4 gives
    // -1, then 3.
    int r = i % size;
    return r < 0 ? r + size : r;
}
}  // namespace

Image::Image(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Image size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not at least 1x1");
    // For 300x200, log2(300) is about 8.2, giving 8 + 1 = 9 levels.
    if (mipChain)
        mipmapCount_ = static_cast<int>(std::floor(std::log2(static_cast<double>(std::max(width, height))))) + 1;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                   Color32{0, 0, 0, format == TextureFormat::RGB24 ? uint8_t(255) : uint8_t(0)});
}

void Image::requireReadable() const {
    if (!isReadable) throw ImageNotReadableError(name);
}

size_t Image::index(int x, int y) const {
    return static_cast<size_t>(wrapCoord(y, height_, wrapMode)) * static_cast<size_t>(width_) +
           static_cast<size_t>(wrapCoord(x, width_, wrapMode));
}

Color Image::getPixel(int x, int y) const {
    requireReadable();
    const Color32 p = pixels_[index(x, y)];
    return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f};
}

void Image::setPixel(int x, int y, Color c) {
    requireReadable();
    pixels_[index(x, y)] = {toByte(c.r), toByte(c.g), toByte(c.b),
                            format_ == TextureFormat::RGB24 ? uint8_t(255) : toByte(c.a)};
}

Color Image::getPixelBilinear(float u, float v) const {
    requireReadable();
    // Infinity and NaN have no integer cell, so they read the first pixel.
    if (!std::isfinite(u) || !std::isfinite(v)) return getPixel(0, 0);
    // The half-pixel shift puts centres on whole numbers: width 4 and u 0.5 give 1.5, an even
    // blend of columns 1 and 2.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    // Far-off coordinates wrap the same way; keep the integers in range first.
    const TextureWrapMode mode = wrapMode;
    auto cell = [mode](float f, int size) {
        // One cell beyond each edge is enough: at -1, both x0 and x0 + 1 clamp to column 0.
        if (mode == TextureWrapMode::Clamp) return static_cast<int>(std::clamp(f, -1.f, float(size)));
        // A negative remainder is fine here, because wrapCoord brings it into range.
        return static_cast<int>(std::fmod(static_cast<double>(f), static_cast<double>(size)));
    };
    const int x0 = cell(x0f, width_), y0 = cell(y0f, height_);
    const Color c00 = getPixel(x0, y0), c10 = getPixel(x0 + 1, y0);
    const Color c01 = getPixel(x0, y0 + 1), c11 = getPixel(x0 + 1, y0 + 1);
    const Color bottom = c00 + (c10 - c00) * tx;
    const Color top = c01 + (c11 - c01) * tx;
    return bottom + (top - bottom) * ty;
}

std::vector<Color32> Image::getPixels32() const {
    requireReadable();
    return pixels_;
}

void Image::setPixels32(const std::vector<Color32>& pixels) {
    requireReadable();
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("setPixels32: " + std::to_string(pixels.size()) +
                                    " pixels for an image of " + std::to_string(pixels_.size()));
    pixels_ = pixels;
    // Incoming alpha is overwritten so that RGB24 pixels stay opaque.
    if (format_ == TextureFormat::RGB24)
        for (Color32& p : pixels_)
            p.a = 255;
}

}  // namespace Wyvrel::WyvrelCommon::Platform
