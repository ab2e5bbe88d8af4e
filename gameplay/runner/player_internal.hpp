#pragma once
// Helpers shared by the runner's sources (player*.cpp); not part of the runner's surface.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

class enemy;

namespace runner {

/// The first object of the active scene with that name, inactive ones included; none when absent.
engine::GameObject* findnamed(std::string_view name);
/// findnamed of each name, in one pass over the objects.
std::vector<engine::GameObject*> findnamed(std::span<const std::string_view> names);
/// Activates or deactivates the object when it exists.
void show(engine::GameObject* o, bool on);
inline void show(const engine::Ref<engine::GameObject>& o, bool on) {
    show(o.get(), on);
}
/// Switches every 2D collider on the object on or off (none: nothing).
void setcolliders(engine::GameObject* o, bool on);
/// The person that owns a head collider (its parent's `enemy`); none otherwise.
enemy* ownerof(engine::GameObject* headcollider);
/// A person's child "headcollider"; none when it has none (or the person is none).
engine::GameObject* headof(enemy* person);
/// World x and y of a person (0 for none).
float px(enemy* person);
float py(enemy* person);
/// On one of the earth backgrounds (ids up to 10).
bool onearth();
/// The name of the object or of its nearest ancestor that contains `part`; none when none does.
engine::GameObject* namedup(engine::GameObject* o, std::string_view part);

}  // namespace runner
