/*
 * Builds the matrices with glm, the look and normal forms going through a quaternion from
 * lookRotation first.
 */
#include "utility/Utils/Matrix4x4Utils.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

Mat4 Matrix4x4Utils::Translate(Vec3 translation) {
    return glm::translate(Mat4(1.f), translation);
}

Mat4 Matrix4x4Utils::Rotate(Quat rotation) {
    return glm::mat4_cast(rotation);
}

Mat4 Matrix4x4Utils::Rotate(Vec3 forwards, Vec3 up) {
    return Rotate(Platform::lookRotation(forwards, up));
}

Mat4 Matrix4x4Utils::FromNormal(Vec3 normal) {
    // The normal is passed as up, not as forward, so it is the y axis that ends up along it.
    return Rotate(WyvrelMathUtils::Tangent(normal), normal);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
