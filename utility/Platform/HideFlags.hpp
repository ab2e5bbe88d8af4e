#pragma once
// Flags of objects the library makes for itself. The engine saves no scenes and has no editor,
// so what they change here is lifetime: an object flagged not to be saved or unloaded lives in
// the persistent scene, so scene loads keep it.
#include "engine/core/component.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

/// Stored as plain integers.
enum HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};

/// Holds an object's flags.
class HiddenObjectFlags final : public engine::Component {
    ENGINE_TYPE(HiddenObjectFlags, engine::Component)
    int flags = None;
};

/// Sets the object's flags; with DontSaveInBuild or DontUnloadUnusedAsset the object moves to the
/// root of the persistent scene.
void setHideFlags(engine::GameObject& object, int flags);
/// None for an object never flagged.
int hideFlags(const engine::GameObject& object);

}  // namespace Wyvrel::WyvrelCommon::Platform
