#pragma once
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Physics3D.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class RigidbodyExtensions {
public:
    /// Moves the body to the point given in its own local space.
    static void MoveLocalPosition(Platform::Rigidbody& rigidbody, Vec3 localPosition);

    RigidbodyExtensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
