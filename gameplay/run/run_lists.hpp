#pragma once
// Small queries over the run's people list g.en shared by the people base and the spawners.
// Dead entries are skipped.
#include <string_view>

#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"

namespace runlists {

/// A person of that kind is registered.
inline bool anynamed(std::string_view kind) {
    for (const auto& r : g.en)
        if (enemy* p = r.get(); p && p->nama == kind) return true;
    return false;
}

/// A registered person's kind contains `part` ("bonus": a bonus holder is on the street).
inline bool anycontaining(std::string_view part) {
    for (const auto& r : g.en)
        if (enemy* p = r.get(); p && p->nama.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace runlists
