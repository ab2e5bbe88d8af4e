#pragma once
// The engine's seeded random generator (xoshiro128**). One global instance serves game code
// that asks the engine for random floats; the app seeds it from --seed so runs reproduce.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5EEDu) { reseed(seed); }
    /// Restarts the sequence from a seed.
    void reseed(uint64_t seed);
    /// Next raw 32-bit value.
    uint32_t next();
    /// Uniform integer in [0, bound) (0 for bound <= 0).
    int below(int bound);
    /// Uniform float in [min, max], both ends possible.
    float range(float min, float max);
    /// Uniform float in [0, 1).
    float value();

private:
    uint32_t s_[4];
};

/// The engine-wide generator.
Random& random();

}  // namespace engine
