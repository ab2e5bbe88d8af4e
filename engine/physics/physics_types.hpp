#pragma once

namespace engine {

/// Registers the physics component types by name (Rigidbody2D and the collider kinds).
void registerPhysicsTypes();

}  // namespace engine
