/*
 * Expands a seed into four state words and draws raw, integer and float values from them. Draws
 * all go through next(), so the same seed and order of calls give the same results.
 */
#include "engine/core/random.hpp"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
    // splitmix advances seed by reference, so the second call yields different bits.
    uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; reordering these steps would change the sequence.
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::below(int bound) {
    if (bound <= 0) return 0;
    // Rejection keeps the draw unbiased.
    uint32_t b = static_cast<uint32_t>(bound);
    // With b = 10 the limit is 4294967290, a multiple of 10, so each remainder is equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % b;
    uint32_t r;
    do
        r = next();
    while (r >= limit);
    return static_cast<int>(r % b);
}

float Random::value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(next() >> 8) * (1.f / 16777216.f);
}

float Random::range(float min, float max) {
    // Inclusive of both ends: 2^24 + 1 equally spaced outcomes.
    float t = static_cast<float>(below(16777217)) / 16777216.f;
    return min + (max - min) * t;
}

Random& random() {
    static Random r;
    return r;
}

}  // namespace engine
