/*
 * Looks a field up by name from the given type towards its bases, so the most derived field of
 * that name wins.
 */
#include "utility/Utils/ReflectionUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

const engine::FieldInfo* ReflectionUtils::GetPropertyByName(const engine::TypeInfo& type, std::string_view name) {
    for (const engine::TypeInfo* t = &type; t; t = t->base)
        for (const engine::FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
