#pragma once
// Small extensions of the engine's vector, quaternion and matrix values.
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class Vector2Extensions {
public:
    /// a.x * b.y - a.y * b.x: positive when b lies counter-clockwise of a.
    static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    /// Turned counter-clockwise by `degrees`.
    static Vec2 Rotate(Vec2 vector, float degrees);

    Vector2Extensions() = delete;
};

class QuaternionExtensions {
public:
    /// Each component divided by the length; a zero quaternion gives the identity.
    static Quat Normalized(Quat q);

    QuaternionExtensions() = delete;
};

class Matrix4x4Extensions {
public:
    /// The look rotation with forward = column 2 and up = column 1 of the matrix.
    static Quat ToQuaternion(const Mat4& m);

    Matrix4x4Extensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
