#pragma once
// A template and its one live copy. T is GameObject or a component on the template's root.
#include <memory>

#include "engine/core/transform.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Utils/ObjectUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

template <class T>
class PrefabBuilder {
public:
    const std::shared_ptr<engine::Template>& prefab() const { return m_Prefab; }
    void setPrefab(std::shared_ptr<engine::Template> prefab) { m_Prefab = std::move(prefab); }
    /// The live copy; null when none.
    T* instance() const { return m_Instance.get(); }

    /// A copy at the parent's world position and rotation, under the parent.
    T* Instantiate(engine::Transform& parent) {
        return Instantiate(&parent, parent.position(), parent.rotation());
    }
    /// Destroys the previous copy, makes a new one at that world placement, puts it under
    /// `parent` (null: the scene root) keeping the placement, and returns it. Throws as
    /// ObjectUtils::Instantiate does.
    T* Instantiate(engine::Transform* parent, Vec3 position, Quat rotation) {
        DestroyInstance();
        T* copy = ObjectUtils::Instantiate<T>(m_Prefab);
        engine::Transform& t = copy->transform();
        t.setPosition(position);
        t.setRotation(rotation);
        if (parent) t.setParent(parent, true);
        m_Instance = copy;
        return copy;
    }
    /// Destroys the copy (deferred) and forgets it; returns null.
    T* DestroyInstance() {
        if (T* live = m_Instance.get()) {
            if constexpr (std::is_same_v<T, engine::GameObject>)
                ObjectUtils::SafeDestroy(live);
            else
                ObjectUtils::SafeDestroySceneObject(live);
        }
        m_Instance.reset();
        return nullptr;
    }

private:
    std::shared_ptr<engine::Template> m_Prefab;
    engine::Ref<T> m_Instance;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
