/*
 * Registers pictures in arrival order beside a sorted list of their names, which both the
 * duplicate check and the lookup binary-search.
 */
#include "tools/contentgen/picture.hpp"

#include <algorithm>
#include <iostream>

namespace cg {

bool Catalog::add(Picture p) {
    if (p.name.empty() || p.w <= 0 || p.h <= 0 || !p.draw) {
        std::cerr << "contentgen: picture '" << p.name
                  << "' refused (empty name, size or drawing)\n";
        return false;
    }
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), p.name);
    if (it != sorted_.end() && *it == p.name) {
        std::cerr << "contentgen: duplicate picture '" << p.name << "' refused\n";
        return false;
    }
    // Inserting at the lower bound keeps the names sorted, and this copy must happen before p is
    // moved from.
    sorted_.insert(it, p.name);
    pics_.push_back(std::move(p));
    return true;
}

bool Catalog::has(const std::string& name) const {
    return std::binary_search(sorted_.begin(), sorted_.end(), name);
}

}  // namespace cg
