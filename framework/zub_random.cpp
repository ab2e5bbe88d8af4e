/*
 * Supplies the random draws and the range check behind the randomize template. random, randomsign
 * and the shuffles advance one shared generator, so the order of calls affects later results.
 */
#include "framework/zub_random.hpp"

#include <chrono>

namespace zub {

// The local static is built on first use and returned by reference, so callers advance the same
// state.
engine::Random& sysrandom() {
    // Seeded from the clock like the platform's default generator; --seed replaces it.
    static engine::Random r(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return r;
}

// Bags already shuffled keep their order, and randomf is unaffected.
void seedRandom(uint64_t seed) {
    sysrandom().reseed(seed);
}

int random(int num) {
    if (num < 0) {
        trace("zub.random: negative range " + std::to_string(num) + ", giving 0");
        return 0;
    }
    // Here num + 1 would overflow, so the low 31 bits give 0 to INT32_MAX directly.
    if (num == INT32_MAX) return static_cast<int>(sysrandom().next() & 0x7FFFFFFF);
    return sysrandom().below(num + 1);
}

float randomf(float num) {
    return engine::random().range(0.f, num);
}

float randomsign(float value) {
    return random(1) == 0 ? value : -value;
}

namespace detail {
bool shuffleRange(size_t size, int startindex, int endindex, size_t& first, size_t& count) {
    if (endindex == 0) {
        first = 0;
        count = size;
        return true;
    }
    // The sign tests come first, so endindex is known to be non-negative when it is cast.
    if (startindex < 0 || endindex < startindex || static_cast<size_t>(endindex) >= size) {
        trace("zub.randomize: range " + std::to_string(startindex) + ".." +
              std::to_string(endindex) + " is outside a list of " + std::to_string(size) +
              "; nothing shuffled");
        return false;
    }
    first = static_cast<size_t>(startindex);
    count = static_cast<size_t>(endindex - startindex + 1);
    return true;
}
}  // namespace detail

void resetrandom(const std::optional<std::string>& name) {
    if (!name)
        g.randomlisting.clear();
    else
        g.randomlisting.erase(*name);
}

}  // namespace zub
