#pragma once
// Full 3D TRS transform with a parent and ordered children. World values are derived on
// demand and cached until something above changes.
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_memory.hpp"

namespace engine {

class alignas(64) Transform final : public Component {
    ENGINE_TYPE(Transform, Component)

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    /// A parent inside this transform's own subtree is refused (logged).
    void setParent(Transform* newParent, bool worldPositionStays = true);
    using ChildList = std::vector<Transform*, detail::PoolAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    /// Sibling position among the parent's children (or among the scene roots: -1 there).
    int siblingIndex() const;
    void setSiblingIndex(int i);
    /// Direct or slash-separated path search among the children ("a", "a/b"); null when absent.
    Transform* find(std::string_view path) const;
    Transform* root() const;
    bool isChildOf(const Transform* other) const;

    // The local setters are inline: animations call them for thousands of parts a frame.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markDirty();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        markDirty();
    }
    Vec3 localScale() const { return localScale_; }
    /// Where the local pose (position, rotation, scale, dirty flag) lies, for a caller that
    /// walks many transforms to ask the CPU for it ahead; only an address, never read through.
    const void* poseAddress() const { return &localPosition_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markDirty();
    }
    /// Local rotation as Euler angles in degrees, each in [0, 360) (z, then x, then y order).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// World scale as the product of the chain's local scales (ignores skew).
    Vec3 lossyScale() const;

    const Mat4& localToWorldMatrix() const { return dirty_ ? rebuildWorld() : world_; }
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;

    /// Moves by `delta` in world space (or in this transform's own axes when selfSpace).
    void translate(Vec3 delta, bool selfSpace = true);
    /// Turns by Euler degrees about its own axes (selfSpace) or the world axes.
    void rotate(Vec3 eulerDegrees, bool selfSpace = true);

    /// Incremented whenever this transform's world matrix may have changed (physics sync).
    uint32_t version() const;

    /// Euler degrees (ZXY order, like the authoring tools) to a rotation.
    static Quat fromEuler(Vec3 degrees);
    /// Rotation to Euler degrees in [0, 360).
    static Vec3 toEuler(Quat q);

private:
    friend class GameObject;
    friend class Engine;
    void markDirty() {
        // A transform with nothing cached has nothing cached below it either (a world value is
        // only made after its parent's), and its version moved when its matrix went stale.
        if (!dirty_ || rotationKept_) markSubtreeDirty();
    }
    void markSubtreeDirty();
    const Mat4& rebuildWorld() const;

    // Ordered for the cache: setting local values touches one line (values, flag, version),
    // the first line holding what the hierarchy walks read.
    Transform* parent_ = nullptr;
    ChildList children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable bool dirty_ = true;          // world_ is stale
    mutable bool rotationKept_ = false;  // worldRotation_ holds
    uint32_t version_ = 0;
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
