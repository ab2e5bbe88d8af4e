#pragma once
// A colour gradient over 0..1 with separate colour keys (rgb) and alpha keys, each blended
// linearly between neighbours and held beyond the first and last key. A new gradient runs
// from opaque white to opaque white.
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

struct GradientColorKey {
    Color color;  // alpha unused
    float time = 0.f;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

class Gradient {
public:
    Gradient();

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    /// Replaces both key lists (each sorted by time).
    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// The colour at `time`, clamped to 0..1. Without colour keys the rgb is white, without
    /// alpha keys the alpha is 1.
    Color evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
