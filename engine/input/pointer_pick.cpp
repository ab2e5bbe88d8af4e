// Picking colliders under a screen point through the cameras (see input_system.hpp).
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"

namespace engine {

GameObject* InputSystem::pickThrough(const Camera& camera, Vec2 screenPx) const {
    PhysicsWorld* world = findSystem<PhysicsWorld>();
    if (!world || !camera.isActiveAndEnabled()) return nullptr;
    if (!camera.pixelRect().contains(screenPx)) return nullptr;
    // The point is unprojected at the near plane; the overlap query that follows takes just its x
    // and y.
    Vec3 w = camera.screenToWorldPoint({screenPx.x, screenPx.y, camera.nearClipPlane});
    GameObject* best = nullptr;
    float bestDepth = 0.f;
    for (Collider2D* c : world->overlapPointAll({w.x, w.y})) {
        if (!c || !c->isAlive() || !c->isActiveAndEnabled()) continue;
        GameObject& go = c->gameObject();
        int layer = go.renderLayer();
        // The range test comes first because shifting by a negative count or by more than 31 is
        // undefined.
        if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) continue;
        // Nearest to a camera looking along +z wins; among equals the later created one.
        float depth = camera.worldToScreenPoint(c->transform().position()).z;
        // Using <= lets a later collider in the overlap list replace an equal one: depths 5, 3, 3
        // end with the third.
        if (!best || depth <= bestDepth) {
            best = &go;
            bestDepth = depth;
        }
    }
    return best;
}

GameObject* InputSystem::pick(Vec2 screenPx) const {
    std::vector<Camera*> cams = Camera::allCameras();
    // Walks the list from its end, where the front-most camera is expected. A camera that hits
    // nothing lets the point fall through to the next one.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if (GameObject* hit = pickThrough(**it, screenPx)) return hit;
    return nullptr;
}

}  // namespace engine
