/*
 * Answers ray and sphere casts against collider components by testing each registered collider in
 * turn. Colliders add themselves to a shared list on construction and leave it on destruction. A
 * Physics3D query normalises the direction, filters the list by state, trigger setting and layer,
 * and keeps the closest result of each collider's cast. Each cast rebuilds its world shape from
 * the current transform and hands it to ShapeCasts, and toHit turns the answer into a RaycastHit.
 * Collision hooks are a separate path, run only when sendCollisionEnter is called.
 */
#include "utility/Platform/Physics3D.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Platform/ShapeCasts.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

ENGINE_DEFINE_TYPE(Rigidbody, "Rigidbody") {
    t.field("mass", &Rigidbody::mass);
    t.field("isKinematic", &Rigidbody::isKinematic);
}
ENGINE_DEFINE_TYPE(Collider, "Collider") {
    t.field("isTrigger", &Collider::isTrigger);
}
ENGINE_DEFINE_TYPE(SphereCollider, "SphereCollider") {
    t.field("center", &SphereCollider::center);
    t.field("radius", &SphereCollider::radius);
}
ENGINE_DEFINE_TYPE(BoxCollider, "BoxCollider") {
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
}
ENGINE_DEFINE_TYPE(CapsuleCollider, "CapsuleCollider") {
    t.field("center", &CapsuleCollider::center);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}
ENGINE_DEFINE_TYPE(MeshCollider, "MeshCollider") {}
ENGINE_DEFINE_TYPE(CharacterController, "CharacterController") {
    t.field("center", &CharacterController::center);
    t.field("radius", &CharacterController::radius);
    t.field("height", &CharacterController::height);
}

// Calls staticType on the concrete component types; the abstract Collider base is not in the list.
void registerPhysics3DTypes() {
    Rigidbody::staticType();
    SphereCollider::staticType();
    BoxCollider::staticType();
    CapsuleCollider::staticType();
    MeshCollider::staticType();
    CharacterController::staticType();
}

float Physics3D::bounceThreshold = 2.f;
bool Physics3D::queriesHitTriggers = true;

namespace {
// A function-local static is built on first use, so it exists before the first collider adds
// itself, whatever the order of static initialisation. The pointers do not own the colliders.
std::vector<Collider*>& registry() {
    static std::vector<Collider*> list;
    return list;
}

float maxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Leaves hit untouched on a miss. The const_cast is needed because casts are const while
// RaycastHit refers to a mutable Collider.
bool toHit(const Collider& c, bool found, const ShapeCasts::CastHit& h, RaycastHit& hit) {
    if (!found) return false;
    hit.collider = const_cast<Collider*>(&c);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

// A capsule along `axis` (0, 1, 2) through the object's transform.
struct WorldCapsule {
    Vec3 a, b;
    float radius;
};

// Reduces a capsule to the segment between its two sphere centres plus a radius. The radius scales
// by the larger of the two scales across the axis, and the height by the scale along it. With
// radius 0.5, height 2 and unit scale, half is 1 - 0.5 = 0.5. With scale (2, 1, 3) along y, the
// radius becomes 1.5 and half is held at 0, leaving a sphere.
WorldCapsule worldCapsule(const engine::Transform& t, Vec3 center, float radius, float height, int axis) {
    const Vec3 scale = t.lossyScale();
    Vec3 dir(0.f);
    dir[axis] = 1.f;
    float side = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) side = std::max(side, std::fabs(scale[i]));
    const float r = radius * side;
    const float half = std::max(0.f, height * 0.5f * std::fabs(scale[axis]) - r);
    const Vec3 c = t.transformPoint(center);
    const Vec3 worldAxis = normalizedOrZero(t.transformDirection(dir));
    return {c - worldAxis * half, c + worldAxis * half, r};
}

Bounds capsuleBounds(const WorldCapsule& c) {
    const Vec3 mn = glm::min(c.a, c.b) - Vec3(c.radius), mx = glm::max(c.a, c.b) + Vec3(c.radius);
    return Bounds::fromMinMax(mn, mx);
}

// The axes come from the rotation alone, so they stay unit length, and scale goes only into the
// half sizes. The absolute value keeps those positive under mirrored scales.
ShapeCasts::OrientedBox worldBox(const engine::Transform& t, Vec3 center, Vec3 size) {
    ShapeCasts::OrientedBox b;
    b.center = t.transformPoint(center);
    const Quat q = t.rotation();
    const Vec3 scale = t.lossyScale();
    for (int i = 0; i < 3; ++i) {
        Vec3 e(0.f);
        e[i] = 1.f;
        b.axes[i] = q * e;
        b.halfSize[i] = std::fabs(size[i] * scale[i]) * 0.5f;
    }
    return b;
}

bool usable(const Collider& c, uint32_t mask) {
    if (!c.isAlive() || !c.isActiveAndEnabled()) return false;
    if (c.isTrigger && !Physics3D::queriesHitTriggers) return false;
    // Tests the layer's own bit: layer 3 passes a mask of 8 (binary 1000) and fails a mask of 7.
    return (mask >> c.gameObject().layer()) & 1u;
}

bool nearest(Vec3 origin, Vec3 direction, float radius, float maxDistance, uint32_t mask, RaycastHit& hit) {
    hit = RaycastHit{};
    const Vec3 d = normalizedOrZero(direction);
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (d == Vec3(0.f) || !(maxDistance >= 0.f)) return false;
    // The loop walks a copy, so its iterators do not depend on the registry staying unchanged.
    const std::vector<Collider*> snapshot = registry();
    bool found = false;
    for (const Collider* c : snapshot) {
        if (!usable(*c, mask)) continue;
        RaycastHit h;
        // The strict comparison means that, at equal distances, the collider created first wins.
        if (c->cast(origin, d, radius, maxDistance, h) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}
}  // namespace

Vec3 Rigidbody::position() const {
    return transform().position();
}

// Takes effect at once on the transform; isKinematic and velocity play no part.
void Rigidbody::movePosition(Vec3 worldPosition) {
    transform().setPosition(worldPosition);
}

Collider::Collider() {
    registry().push_back(this);
}

Collider::~Collider() {
    // Removal keeps the order of the remaining colliders, which all() and the tie rule in nearest
    // rely on.
    auto& list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Collider*>& Collider::all() {
    return registry();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

// Goes straight to cast, skipping the usable filter, so the enabled flag is not consulted either.
// Normalising first keeps maxDistance in world units: direction (0, 0, 10) with a limit of 5 still
// reaches 5 units. The hit is cleared up front, so a miss leaves it empty.
bool Collider::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
    hit = RaycastHit{};
    const Vec3 d = normalizedOrZero(direction);
    if (d == Vec3(0.f) || !(maxDistance >= 0.f)) return false;
    return cast(origin, d, 0.f, maxDistance, hit);
}

Bounds SphereCollider::worldBounds() const {
    return {transform().transformPoint(center), Vec3(radius * maxAbs(transform().lossyScale()))};
}

bool SphereCollider::cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, RaycastHit& hit) const {
    // The sphere's bounds have the same extent on each axis, so extents.x serves as the world
    // radius.
    const Bounds b = worldBounds();
    ShapeCasts::CastHit h;
    return toHit(*this, ShapeCasts::sphere(origin, dir, castRadius, maxDistance, b.center, b.extents.x, h), h, hit);
}

Bounds BoxCollider::worldBounds() const {
    const ShapeCasts::OrientedBox b = worldBox(transform(), center, size);
    // Each box axis adds its absolute reach along x, y and z. A unit cube turned 45 degrees about
    // y gets 0.707 * 0.5 twice along x, about 0.707 instead of 0.5.
    Vec3 ext(0.f);
    for (int i = 0; i < 3; ++i)
        ext += glm::abs(b.axes[i]) * b.halfSize[i];
    return {b.center, ext};
}

bool BoxCollider::cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, RaycastHit& hit) const {
    ShapeCasts::CastHit h;
    return toHit(*this, ShapeCasts::box(origin, dir, castRadius, maxDistance, worldBox(transform(), center, size), h),
                 h, hit);
}

Bounds CapsuleCollider::worldBounds() const {
    // direction is a plain int used to index a vector in worldCapsule, so it is clamped first: 5
    // is treated as 2, the z axis. The cast below clamps the same way, which keeps bounds and hits
    // in agreement.
    return capsuleBounds(worldCapsule(transform(), center, radius, height, std::clamp(direction, 0, 2)));
}

bool CapsuleCollider::cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, RaycastHit& hit) const {
    const WorldCapsule c = worldCapsule(transform(), center, radius, height, std::clamp(direction, 0, 2));
    ShapeCasts::CastHit h;
    return toHit(*this, ShapeCasts::capsule(origin, dir, castRadius, maxDistance, c.a, c.b, c.radius, h), h, hit);
}

Bounds MeshCollider::worldBounds() const {
    // With nothing to enclose, the result is a zero-sized box at the object's position.
    if (!sharedMesh || sharedMesh->vertices.empty()) return {transform().position(), Vec3(0.f)};
    const Mat4& m = transform().localToWorldMatrix();
    Vec3 mn(0.f), mx(0.f);
    for (size_t i = 0; i < sharedMesh->vertices.size(); ++i) {
        const Vec3 p = Vec3(m * Vec4(sharedMesh->vertices[i], 1.f));
        // The first vertex replaces the zero start values, so the world origin is not drawn into
        // the box.
        mn = i == 0 ? p : glm::min(mn, p);
        mx = i == 0 ? p : glm::max(mx, p);
    }
    return Bounds::fromMinMax(mn, mx);
}

bool MeshCollider::cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, RaycastHit& hit) const {
    if (!sharedMesh) return false;
    const Mesh& mesh = *sharedMesh;
    // The world lambda indexes vertices without a check of its own, so this runs on every cast. A
    // malformed mesh therefore throws std::invalid_argument out through the raycast and sphereCast
    // queries too.
    mesh.validateTriangles();
    const Mat4& m = transform().localToWorldMatrix();
    // Vertices are moved into world space rather than the ray into mesh space, so the distances
    // found need no conversion under scale. The cost is three transforms per triangle on each
    // cast.
    auto world = [&](int i) { return Vec3(m * Vec4(mesh.vertices[static_cast<size_t>(i)], 1.f)); };
    bool found = false;
    ShapeCasts::CastHit best;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        ShapeCasts::CastHit h;
        if (ShapeCasts::triangle(origin, dir, castRadius, maxDistance, world(mesh.triangles[i]),
                                 world(mesh.triangles[i + 1]), world(mesh.triangles[i + 2]), h) &&
            (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    return toHit(*this, found, best, hit);
}

Bounds CharacterController::worldBounds() const {
    // The axis is fixed at 1, so the capsule follows the object's own y and tilts with its
    // rotation.
    return capsuleBounds(worldCapsule(transform(), center, radius, height, 1));
}

bool CharacterController::cast(Vec3 origin, Vec3 dir, float castRadius, float maxDistance, RaycastHit& hit) const {
    const WorldCapsule c = worldCapsule(transform(), center, radius, height, 1);
    ShapeCasts::CastHit h;
    return toHit(*this, ShapeCasts::capsule(origin, dir, castRadius, maxDistance, c.a, c.b, c.radius, h), h, hit);
}

bool Physics3D::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return nearest(origin, direction, 0.f, maxDistance, layerMask, hit);
}

bool Physics3D::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask) {
    // A negative radius is treated as 0, which makes the sweep a plain ray.
    return nearest(origin, direction, std::max(0.f, radius), maxDistance, layerMask, hit);
}

void Physics3D::sendCollisionEnter(engine::GameObject& target, const Collision& collision) {
    // Receivers are gathered before any hook runs, since a hook may change the object's
    // components. Each one is then checked again just before its call, so a behaviour disabled by
    // an earlier hook is skipped.
    std::vector<engine::Ref<Abstract::WyvrelBehaviour>> receivers;
    for (auto* b : target.getComponents<Abstract::WyvrelBehaviour>())
        receivers.emplace_back(b);
    for (auto& r : receivers)
        if (Abstract::WyvrelBehaviour* b = r.get(); b && b->isActiveAndEnabled()) b->OnCollisionEnter(collision);
}

}  // namespace Wyvrel::WyvrelCommon::Platform
