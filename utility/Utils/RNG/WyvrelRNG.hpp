#pragma once
// The library's seedable random source. Each generator mixes an identity of its own into its
// seed, so two generators seeded alike still differ; one generator seeded alike repeats. Its
// SimpleRNG is made (and seeded from the clock) on first use.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "utility/Platform/EngineTypes.hpp"
#include "utility/Utils/RNG/SimpleRNG.hpp"
#include "utility/Utils/Shapes/Triangle3d.hpp"

namespace Wyvrel::WyvrelCommon::Utils::RNG {

class WyvrelRNG {
public:
    WyvrelRNG();
    WyvrelRNG(const WyvrelRNG&) = delete;
    WyvrelRNG& operator=(const WyvrelRNG&) = delete;

    SimpleRNG& lazyRng();
    /// A draw in (0, 1]: the largest draws narrow to exactly 1.
    float value();
    /// Restarts the sequence: this generator's own seed word and `seed`.
    void SetSeed(uint32_t seed);
    /// A seed from 1 to 2147483647.
    uint32_t GetRandomSeed();
    /// value when at least 1, else value - 1 as unsigned (0 gives 4294967295); never 0.
    static uint32_t CycleToUint(int value);

    /// floor(min + (max - min) * value): min to max - 1, max only when value is exactly 1. Any
    /// int range is computed without overflow.
    int Range(int min, int max);
    float Range(float min, float max);
    Vec3 Range(Vec3 min, Vec3 max) { return Range(min, max, true); }
    /// Linear: one draw (clamped to 0..1) for every component, a point on the segment; else x
    /// from the first draw and a fresh draw for y and z.
    Vec3 Range(Vec3 min, Vec3 max, bool linear);
    Color Range(Color min, Color max) { return Range(min, max, true); }
    Color Range(Color min, Color max, bool linear);
    Color RangeHsl(Color min, Color max) { return RangeHsl(min, max, true); }
    /// As Range over (hue, saturation, lightness, alpha); the hue runs directly between the
    /// two, never across 0.
    Color RangeHsl(Color min, Color max, bool linear);

    Vec2 onUnitCircle();
    /// The radius is one plain draw, so points gather towards the centre.
    Vec2 insideUnitCircle();
    Vec3 onUnitSphere();
    /// onUnitSphere scaled by one plain draw.
    Vec3 insideUnitSphere();
    Vec3 PointInTriangle(Vec3 point1, Vec3 point2, Vec3 point3);
    /// A point of the triangle: drawn in the parallelogram over a-b and a-c, folded back across
    /// its diagonal when outside.
    Vec3 PointInTriangle(const Shapes::_3d::Triangle3d& triangle);
    /// A random element; throws std::out_of_range for an empty array.
    template <class T>
    const T& Range(const std::vector<T>& collection) {
        if (collection.empty()) throw std::out_of_range("Range of an empty array");
        const int last = static_cast<int>(collection.size()) - 1;
        // A draw of exactly 1 would give the length itself.
        int index = Range(0, last + 1);
        if (index > last) index = last;
        return collection[static_cast<size_t>(index)];
    }

private:
    std::unique_ptr<SimpleRNG> m_RNG;
    uint32_t m_PrimarySeed;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::RNG
