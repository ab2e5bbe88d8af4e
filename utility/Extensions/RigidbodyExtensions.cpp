/*
 * Turns a local point into world space through the body's own transform and hands it to
 * movePosition.
 */
#include "utility/Extensions/RigidbodyExtensions.hpp"

#include "engine/core/transform.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

void RigidbodyExtensions::MoveLocalPosition(Platform::Rigidbody& rigidbody, Vec3 localPosition) {
    rigidbody.movePosition(rigidbody.transform().transformPoint(localPosition));
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
