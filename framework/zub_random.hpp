#pragma once
// The framework's randomness: integers from its own generator, floats from the engine's,
// in-place shuffles, and named shuffle bags that deal every entry of a list once per cycle with
// no immediate repeat across refills. Bags live in g.randomlisting.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"

namespace zub {

/// The framework's generator (integer draws and shuffles).
engine::Random& sysrandom();
/// Reseeds the framework's generator; the app seeds it from --seed, tests from fixed values.
void seedRandom(uint64_t seed);

/// An integer from 0 to num, both included; 0 (traced) for a negative num.
int random(int num);
/// A float from 0 to num, both ends possible (the engine's generator).
float randomf(float num);
/// value or -value with even odds.
float randomsign(float value);

namespace detail {
/// Valid [first, first + count) of a shuffle request; false (traced) when the range is unusable.
bool shuffleRange(size_t size, int startindex, int endindex, size_t& first, size_t& count);
}  // namespace detail

/// Shuffles list[startindex..endindex] in place (Fisher-Yates from the back); endindex 0 shuffles
/// the whole list. An out-of-range request is traced and leaves the list unchanged.
template <class T>
void randomize(std::vector<T>& list, int startindex = 0, int endindex = 0) {
    size_t first = 0, n = 0;
    if (!detail::shuffleRange(list.size(), startindex, endindex, first, n)) return;
    for (size_t m = n; m >= 2; --m) {
        size_t a = static_cast<size_t>(sysrandom().below(static_cast<int>(m)));
        std::swap(list[first + a], list[first + m - 1]);
    }
}

/// The next entry of the bag `name` over `list`: a shuffled copy dealt front to back, refilled
/// at once when it runs out without repeating the entry just dealt. An empty list is traced and
/// gives T{}.
template <class T>
T getrandom(const std::vector<T>& list, const std::string& name) {
    if (list.empty()) {
        trace("Getrandom failed! " + name + " array is empty.");
        return T{};
    }
    auto shuffled = [&] {
        std::vector<T> bag = list;
        randomize(bag, 0, 0);
        return bag;
    };
    auto it = g.randomlisting.find(name);
    // A bag kept under the same name for another entry type is replaced, not misread.
    if (it == g.randomlisting.end() || !std::any_cast<std::vector<T>>(&it->second))
        it = g.randomlisting.insert_or_assign(name, std::any(shuffled())).first;
    auto& bag = *std::any_cast<std::vector<T>>(&it->second);
    if (bag.empty()) bag = shuffled();  // cannot happen through this function; cheap to guard
    T result = bag.front();
    bag.erase(bag.begin());
    if (!bag.empty()) return result;
    bag = shuffled();
    if (bag.size() >= 2 && bag.front() == result) bag.erase(bag.begin());
    return result;
}

/// Drops the bag `name`, or every bag when none is given.
void resetrandom(const std::optional<std::string>& name);

}  // namespace zub
