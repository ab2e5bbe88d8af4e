/*
 * Derives world position, rotation and scale from local values and keeps the parent and child
 * links they depend on. A write to a local value marks this transform, and whatever is cached
 * below it, stale; the next read rebuilds through the parents. World setters convert their
 * argument into the parent's space and go through the local setters. Tree changes are also passed
 * to the current engine, when there is one.
 */
#include "engine/core/transform.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270. A tiny negative can
// round to exactly 360 when lifted, hence the second test.
float wrapDegrees(float d) {
    float r = std::fmod(d, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    // Round off float noise so 359.99998 reads as 0 the way authoring tools show it.
    if (std::fabs(r - 360.f) < 1e-4f || std::fabs(r) < 1e-4f) r = 0.f;
    return r;
}

float safeDiv(float a, float b) {
    return b == 0.f ? 0.f : a / b;
}

}  // namespace

ENGINE_DEFINE_TYPE(Transform, "Transform") {}

// The product applies right to left: z first, then x, then y. toEuler() reads its elements from a
// matrix of this order, so the two must change together.
Quat Transform::fromEuler(Vec3 d) {
    const Vec3 r = glm::radians(d);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 Transform::toEuler(Quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = -at(1, 2);
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.f, 1.f));
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Within about 0.26 degrees of straight up or down, cos(x) is too near 0 to tell y from z.
        // z is fixed at 0 and y takes the whole turn: (90, 30, 10) reads back as (90, 20, 0), the
        // same rotation.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    Vec3 d = glm::degrees(Vec3(x, y, z));
    return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return -1;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int i) {
    if (!parent_) return;
    if (Engine* e = Engine::current()) e->hierarchyChanged();
    auto& c = parent_->children_;
    // Taken out before clamping, so i is the place in the finished list: with a, b, c, moving a to
    // 5 clamps to 2 and gives b, c, a.
    c.erase(std::find(c.begin(), c.end(), this));
    i = std::clamp(i, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + i, this);
}

// Takes the first living child that matches at each level and does not backtrack: if two children
// are called a and only the second has b, "a/b" gives null. Empty parts are skipped, and a path
// without any name gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().isAlive() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as its own child; setParent() needs that to
// refuse a transform as its own parent.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(this)) {
        logError(LogModule::Core, "Transform.setParent: '" + gameObject().name() +
                                      "' cannot become a child of its own descendant '" +
                                      newParent->gameObject().name() + "'");
        return;
    }
    Vec3 wp{0.f}, ws{1.f};
    Quat wr{1.f, 0.f, 0.f, 0.f};
    // Read while the old parent is still linked, since these values come from that chain.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }

    Engine* e = Engine::current();
    if (e) e->hierarchyChanged();
    GameObject& go = gameObject();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::find(c.begin(), c.end(), this));
    } else if (e) {
        e->detachRoot(&go);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (e) {
        e->attachRoot(&go, go.scene());
    }
    if (parent_ && e && parent_->gameObject().scene() != go.scene())
        e->moveToScene(&go, parent_->gameObject().scene());

    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale over the new parent's: 6 under a parent of 2 becomes 3, and an axis where
        // the parent is 0 gets 0. Written directly, so markDirty() has to follow.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    // Needed without worldPositionStays too: the local values are the same, but the parent they
    // are relative to has changed.
    markDirty();
    go.refreshHierarchyActive();
}

Vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(Vec3 d) {
    setLocalRotation(fromEuler(d));
}

const Mat4& Transform::rebuildWorld() const {
    // translate * rotate * scale, then parent * local, written out for what they are (affine,
    // the bottom row 0 0 0 1): a quarter of the work of the general products. Every nonzero
    // element comes out bit for bit as those products make it; only the sign of a zero may not.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vec3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
    if (!parent_) {
        world_[0] = Vec4(c0, 0.f);
        world_[1] = Vec4(c1, 0.f);
        world_[2] = Vec4(c2, 0.f);
        world_[3] = Vec4(localPosition_, 1.f);
    } else {
        // Rebuilds stale ancestors first, so a clean matrix here means clean ones all the way up,
        // which markDirty() counts on to stop early. Under an unrotated parent at (10, 0, 0)
        // scaled by 2, local (1, 0, 0) lands at (12, 0, 0).
        const Mat4& pm = parent_->localToWorldMatrix();
        const Vec3 p0(pm[0]), p1(pm[1]), p2(pm[2]), p3(pm[3]);
        world_[0] = Vec4(p0 * c0.x + p1 * c0.y + p2 * c0.z, 0.f);
        world_[1] = Vec4(p0 * c1.x + p1 * c1.y + p2 * c1.z, 0.f);
        world_[2] = Vec4(p0 * c2.x + p1 * c2.y + p2 * c2.z, 0.f);
        const Vec3 t = localPosition_;
        world_[3] = Vec4(p0 * t.x + p1 * t.y + p2 * t.z + p3, 1.f);
    }
    dirty_ = false;
    return world_;
}

// Inverted afresh at each call, so keep the result when converting many points.
Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(Vec3 p) {
    if (parent_) p = Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f));
    setLocalPosition(p);
}

Quat Transform::rotation() const {
    // Kept until something above or here changes, as the world matrix is: physics asks for every
    // moved collider's rotation each tick, and the chain's product is the same every time.
    if (!rotationKept_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationKept_ = true;
    }
    return worldRotation_;
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(Vec3 d) {
    setRotation(fromEuler(d));
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}
// Uses the rotation alone: unlike in transformPoint(), scale and position have no effect.
Vec3 Transform::transformDirection(Vec3 d) const {
    return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    return glm::inverse(rotation()) * d;
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}
Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}

// In self space the delta is turned but not scaled: after a 90 degree turn about y, (0, 0, 1)
// moves the transform one world unit along +x.
void Transform::translate(Vec3 delta, bool selfSpace) {
    setPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, bool selfSpace) {
    Quat q = fromEuler(eulerDegrees);
    if (selfSpace)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

uint32_t Transform::version() const {
    return version_;
}

void Transform::markSubtreeDirty() {
    // Tested before the flag is set, so only the step from clean to stale counts: ten writes with
    // no matrix read between them add one. Whoever compares versions must read the matrix to see
    // the next change; reading rotation() is not enough.
    if (!dirty_) ++version_;
    dirty_ = true;
    rotationKept_ = false;
    for (Transform* c : children_)
        c->markDirty();
}

}  // namespace engine
