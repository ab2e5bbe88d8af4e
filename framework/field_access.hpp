#pragma once
// Setting a registered field by name, for code that fills the fields of a component it only
// knows by its template (pop-ups, banners) before the component's first frame reads them.
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace engine {
class GameObject;
}

namespace zub {

/// Sets `field` of the component registered as `type` on the object; false (traced) when the
/// object has no such component or field, or the value does not fit. Nothing for none.
bool setField(engine::GameObject* o, std::string_view type, std::string_view field,
              const engine::Value& v);
inline bool setField(engine::GameObject* o, std::string_view type, std::string_view field, int v) {
    return setField(o, type, field, engine::Value{v});
}
inline bool setField(engine::GameObject* o, std::string_view type, std::string_view field,
                     float v) {
    return setField(o, type, field, engine::Value{v});
}
inline bool setField(engine::GameObject* o, std::string_view type, std::string_view field,
                     const std::string& v) {
    return setField(o, type, field, engine::Value{v});
}

}  // namespace zub
