/*
 * Finds a type, the object's component and its field by name, then writes the value through the
 * field's setter.
 */
#include "framework/field_access.hpp"

#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"

namespace zub {

bool setField(engine::GameObject* o, std::string_view type, std::string_view field,
              const engine::Value& v) {
    if (!o) return false;
    const engine::TypeInfo* info = engine::TypeRegistry::global().find(type);
    engine::Component* c = info ? o->getComponent(*info) : nullptr;
    const engine::FieldInfo* f = c ? c->type().findField(field) : nullptr;
    // A failed lookup leaves the later pointers null, so this one test covers every failure.
    if (!f || !f->set(*c, v, nullptr)) {
        trace("setField: '" + std::string(type) + "." + std::string(field) + "' cannot be set on " +
              o->name());
        return false;
    }
    return true;
}

}  // namespace zub
