#pragma once
#include <string_view>

#include "engine/core/type_registry.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class ReflectionUtils {
public:
    /// The field registered with exactly that name on the type itself, else on its base, up the
    /// chain; null when none has it.
    static const engine::FieldInfo* GetPropertyByName(const engine::TypeInfo& type, std::string_view name);

    ReflectionUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
