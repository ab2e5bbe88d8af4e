#pragma once
// Shared rule of the attach operations: which layer and order a new display gets.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

namespace zub::detail {

/// Calls fn(GameObject&) for the object and every descendant whose chain below it is active
/// (the object itself counts whatever its own flag).
template <class Fn>
void forActiveTree(engine::GameObject* o, Fn&& fn) {
    if (!o) return;
    std::vector<engine::Transform*> stack{&o->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::GameObject& obj = t->gameObject();
        if (&obj != o && !obj.activeSelf()) continue;
        fn(obj);
        for (engine::Transform* c : t->children())
            stack.push_back(c);
    }
}

/// The layer when it is a sorting layer; otherwise traces `prefix` + layer + `middle` + name +
/// "'. Switching to 'all'." and gives "all".
std::string checkLayer(const std::string& layer, const std::string& name, const char* prefix,
                       const char* middle);
/// A requested order other than 0 clamped to the allowed range (no counter change); 0 takes the
/// layer's counter and advances it by `step`, wrapping to the minimum past the range.
int takeOrder(const std::string& layer, int order, int step);

}  // namespace zub::detail
