#pragma once
// Translation and rotation matrices in the engine's conventions (+z forward, +y up).
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class Matrix4x4Utils {
public:
    /// A pure translation.
    static Mat4 Translate(Vec3 translation);
    /// A pure rotation.
    static Mat4 Rotate(Quat rotation);
    /// The look rotation turning +z onto `forwards` and +y towards `up`.
    static Mat4 Rotate(Vec3 forwards, Vec3 up);
    /// A rotation whose up axis is the normal and whose forward axis is a tangent of it.
    static Mat4 FromNormal(Vec3 normal);

    Matrix4x4Utils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
