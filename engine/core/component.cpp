/*
 * Forwards component lookups to the owning object and turns changes of the enabled flag into
 * paired onEnable and onDisable calls.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

const TypeInfo& Component::staticType() {
    static const TypeInfo& info = TypeRegistry::global().registerType<Component>("Component");
    return info;
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

ENGINE_DEFINE_TYPE(Behaviour, "Behaviour") {}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && isAlive() && owner_ && owner_->activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // An inactive or not yet awoken behaviour only stores the flag; Engine::awakeAndEnable reads
    // it later.
    if (!isAlive() || !owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledState_) {
        // Set before the hook, so a setEnabled(false) inside onEnable still finds a state to undo.
        enabledState_ = true;
        onEnable();
    } else if (!on && enabledState_) {
        enabledState_ = false;
        onDisable();
    }
}

}  // namespace engine
