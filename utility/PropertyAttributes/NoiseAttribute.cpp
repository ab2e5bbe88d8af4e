/*
 * Scales and shifts a position once, then reads the noise field three times at that one point,
 * once per output axis.
 */
#include "utility/PropertyAttributes/NoiseAttribute.hpp"

#include "utility/Utils/RNG/SimplexNoise.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

Vec3 NoiseAttribute::NoiseForPosition(Vec3 position) const {
    using Utils::RNG::SimplexNoise;
    // Phase is added after scaling, so it shifts in noise units: x = 3 with frequency 2 and phase
    // 0.5 samples at 6.5.
    const Vec3 q = position * m_Frequency + m_Phase;
    return {static_cast<float>(SimplexNoise::Noise(q.x, q.y, q.z, X_OFFSET)),
            static_cast<float>(SimplexNoise::Noise(q.x, q.y, q.z, Y_OFFSET)),
            static_cast<float>(SimplexNoise::Noise(q.x, q.y, q.z, Z_OFFSET))};
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
