// Transform shortcuts, visibility, physics layer helpers and bounds.
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/bounds.hpp"
#include "framework/zub.hpp"
#include "framework/zub_internal.hpp"
#include "framework/zubmovieclip.hpp"

namespace {
// Builds a turn about z alone, so setro and setwro discard any x or y tilt the object had.
engine::Quat aboutZ(float degrees) {
    return engine::Transform::fromEuler({0, 0, degrees});
}
}  // namespace

// The getters in this group return 0 for a null transform, which a caller can't tell from a real
// 0.
float zub::x(const engine::Transform* t) {
    return t ? t->localPosition().x : 0.f;
}
float zub::y(const engine::Transform* t) {
    return t ? t->localPosition().y : 0.f;
}
float zub::z(const engine::Transform* t) {
    return t ? t->localPosition().z : 0.f;
}
float zub::wx(const engine::Transform* t) {
    return t ? t->position().x : 0.f;
}
float zub::wy(const engine::Transform* t) {
    return t ? t->position().y : 0.f;
}
float zub::wz(const engine::Transform* t) {
    return t ? t->position().z : 0.f;
}
// The local z angle in degrees, so a parent's turn is not included; setwro writes the world
// rotation and need not read back the same here.
float zub::r(const engine::Transform* t) {
    return t ? t->localEulerAngles().z : 0.f;
}
float zub::getro(const engine::Transform* t) {
    return r(t);
}
float zub::scaleX(const engine::Transform* t) {
    return t ? t->localScale().x : 0.f;
}
float zub::scaleY(const engine::Transform* t) {
    return t ? t->localScale().y : 0.f;
}

// The vector is read, changed in one component and written back whole, so the other two
// coordinates survive.
void zub::x(engine::Transform* t, float v) {
    if (!t) return;
    engine::Vec3 p = t->localPosition();
    p.x = v;
    t->setLocalPosition(p);
}

void zub::y(engine::Transform* t, float v) {
    if (!t) return;
    engine::Vec3 p = t->localPosition();
    p.y = v;
    t->setLocalPosition(p);
}

void zub::wx(engine::Transform* t, float v) {
    if (!t) return;
    engine::Vec3 p = t->position();
    p.x = v;
    t->setPosition(p);
}

void zub::wy(engine::Transform* t, float v) {
    if (!t) return;
    engine::Vec3 p = t->position();
    p.y = v;
    t->setPosition(p);
}

// Keeps the local z, so moving an object in the plane does not change its distance from the
// camera.
void zub::setpos(engine::Transform* t, float nx, float ny) {
    if (t) t->setLocalPosition({nx, ny, t->localPosition().z});
}

void zub::setwpos(engine::Transform* t, float nx, float ny) {
    if (t) t->setPosition({nx, ny, t->position().z});
}

void zub::setro(engine::Transform* t, float value) {
    if (t) t->setLocalRotation(aboutZ(value));
}

void zub::setwro(engine::Transform* t, float value) {
    if (t) t->setRotation(aboutZ(value));
}

// The speed is degrees per call and is not scaled by elapsed time, so the turning rate follows how
// often the caller runs.
void zub::rotate(engine::Transform* t, float speed) {
    if (t) t->rotate({0, 0, speed}, true);
}

// Forces the z scale to 1, as scaleX and scaleY do, whatever it was before.
void zub::setscale(engine::Transform* t, float sx, float sy) {
    if (t) t->setLocalScale({sx, sy, 1});
}

void zub::scaleX(engine::Transform* t, float ska) {
    if (!t) return;
    engine::Vec3 s = t->localScale();
    t->setLocalScale({ska, s.y, 1});
}

void zub::scaleY(engine::Transform* t, float ska) {
    if (!t) return;
    engine::Vec3 s = t->localScale();
    t->setLocalScale({s.x, ska, 1});
}

void zub::move(engine::Transform* t, float xs, float ys) {
    if (!t) return;
    // A zero step is skipped, so an object that stands still on an axis gets no transform write
    // for it.
    if (xs != 0) t->translate({xs, 0, 0}, true);
    if (ys != 0) t->translate({0, ys, 0}, true);
}

// Changes one axis and carries the other over, so steering sideways does not cancel a fall or a
// jump.
void zub::setvx(engine::Rigidbody2D* body, float xs) {
    if (body) body->setVelocity({xs, body->velocity().y});
}

void zub::setvy(engine::Rigidbody2D* body, float ys) {
    if (body) body->setVelocity({body->velocity().x, ys});
}

// Without a transform the world point comes back unchanged, as if the local space were the world.
engine::Vec3 zub::localpos(engine::Vec3 worldPoint, const engine::Transform* t) {
    return t ? t->inverseTransformPoint(worldPoint) : worldPoint;
}

void zub::resettransform(engine::GameObject* o) {
    if (!o) return;
    engine::Transform& t = o->transform();
    t.setLocalPosition({0, 0, 0});
    // The quaternion takes w first, so this is the identity rotation.
    t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    t.setLocalScale({1, 1, 1});
}

// Only an object for which getzubmovieclip finds a component reacts; for others this does nothing
// and getvisible answers false.
void zub::setvisible(engine::GameObject* o, bool vis) {
    if (zubmovieclip* mc = getzubmovieclip(o)) mc->visible(vis);
}

bool zub::getvisible(engine::GameObject* o) {
    zubmovieclip* mc = getzubmovieclip(o);
    return mc ? mc->visible() : false;
}

// Switches the direct children only: the object itself and the own flags of deeper descendants
// stay as they are.
void zub::setactivechildren(engine::GameObject* o, bool activate) {
    if (!o) return;
    const auto children = o->transform().children();
    for (engine::Transform* c : children)
        c->gameObject().setActive(activate);
}

void zub::setlayer(engine::GameObject* o, std::string_view layerName, bool includeChildren) {
    if (!o) return;
    const int layer = engine::LayerMask::nameToLayer(layerName);
    if (layer < 0) {
        trace("zub.setlayer failed! Layer '" + std::string(layerName) + "' not found.");
        return;
    }
    // Walks the tree with an explicit stack instead of recursion. The visiting order does not
    // matter, since every object gets the same layer; without includeChildren nothing more is
    // pushed and the loop ends after the root.
    std::vector<engine::Transform*> stack{&o->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().setLayer(layer);
        if (includeChildren)
            for (engine::Transform* c : t->children())
                stack.push_back(c);
    }
}

void zub::setRenderLayer(engine::GameObject* o, std::string_view layerName,
                         bool includeChildren) {
    if (!o) return;
    // The engine has no table of render layer names: these are the two the game draws with.
    int layer = -1;
    if (layerName == "Default")
        layer = 0;
    else if (layerName == "UI")
        layer = 5;
    // A name other than the two above leaves -1, and nothing in the tree is changed.
    if (layer < 0) {
        trace("zub.setRenderLayer failed! Render layer '" + std::string(layerName) +
              "' not found.");
        return;
    }
    std::vector<engine::Transform*> stack{&o->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().setRenderLayer(layer);
        if (includeChildren)
            for (engine::Transform* c : t->children())
                stack.push_back(c);
    }
}

// Only the enabled flag is cleared; the collider components stay on their objects and can be
// enabled again.
void zub::disableallcolliders(engine::GameObject* o) {
    zub::detail::forActiveTree(o, [](engine::GameObject& obj) {
        for (engine::Collider2D* c : obj.getComponents<engine::Collider2D>())
            c->setEnabled(false);
    });
}

// Layer -1 stands for the object's own layer. A null object collides with nothing (0), while a
// missing physics world gives every layer.
uint32_t zub::GetCollisionMask(engine::GameObject* o, int layer) {
    if (!o) return 0;
    if (layer == -1) layer = o->layer();
    engine::PhysicsWorld* w = engine::findSystem<engine::PhysicsWorld>();
    if (!w) return engine::LayerMask::kAllLayers;
    return w->collisionMask(layer);
}

// The result is relative to the transform's position, and that position is always inside the box.
// With the transform at x 2 and the picture spanning x 3 to 5, the box grows to 2 to 5, so its
// centre becomes 1.5 and its width 3, not 2.
engine::Bounds zub::getbounds(engine::Transform* t) {
    if (!t) return {};
    // Measured unrotated, so a turned object reports its own size rather than a wider box.
    const engine::Quat keep = t->localRotation();
    // The world rotation is tested, so a turned parent counts too. The saved local rotation is
    // what gets restored, which puts the object back exactly under that parent.
    const bool turned = t->rotation() != engine::Quat(1, 0, 0, 0);
    if (turned) t->setRotation(engine::Quat(1, 0, 0, 0));
    engine::Bounds b = engine::rendererBounds(t->gameObject());
    const engine::Vec3 pos = t->position();
    if (turned) t->setLocalRotation(keep);
    b.encapsulate(pos);
    b.center -= pos;
    return b;
}

// This and gethei each measure the whole object again; a caller that needs both sizes does better
// to call getbounds once.
float zub::getwid(engine::Transform* t) {
    return t ? getbounds(t).size().x : 0.f;
}
float zub::gethei(engine::Transform* t) {
    return t ? getbounds(t).size().y : 0.f;
}
