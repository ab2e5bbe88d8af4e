#pragma once
// The store harnesses write the input as a database file into an empty folder, so a damaged file
// moved aside never piles up between inputs.
#include "fuzz_support.hpp"

namespace fuzz {

inline Scratch& storeScratch(const std::string& harness) {
    static Scratch s(harness);
    return s;
}

/// Empties the folder and writes the input as `name`; returns its path.
inline fs::path writeDatabase(const std::string& harness, const std::string& name,
                              const uint8_t* data, size_t size) {
    Scratch& s = storeScratch(harness);
    s.clear();
    s.write(name, bytes(data, size));
    return s.root() / name;
}

}  // namespace fuzz
