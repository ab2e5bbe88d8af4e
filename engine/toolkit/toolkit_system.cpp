#include "engine/toolkit/toolkit_system.hpp"

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/toolkit_camera.hpp"

namespace engine {
namespace {
// Snapshot first: completion callbacks may create or destroy animators. The per-type lists
// keep creation order, the order the behaviour list had when it was scanned instead.
template <class T>
std::vector<Ref<T>> collect(Engine&) {
    std::vector<Ref<T>> out;
    for (T* b : T::all())
        if (b->isActiveAndEnabled()) out.emplace_back(b);
    return out;
}
}  // namespace

void ToolkitSystem::onAnimate(Engine& engine) {
    const float dt = engine.time().deltaTime();
    for (const Ref<SpriteAnimator>& a : collect<SpriteAnimator>(engine))
        if (SpriteAnimator* p = a.get(); p && p->isActiveAndEnabled()) p->advance(dt);
}

void ToolkitSystem::onLateRoutines(Engine& engine) {
    for (const Ref<ToolkitCamera>& c : collect<ToolkitCamera>(engine))
        if (ToolkitCamera* p = c.get()) p->apply();
}

}  // namespace engine
