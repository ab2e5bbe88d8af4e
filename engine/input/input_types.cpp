/*
 * Makes the input module's component type known by asking for its static type.
 */
#include "engine/input/input_types.hpp"

#include "engine/input/ui_item.hpp"

namespace engine {

void registerInputTypes() {
    (void)UiItem::staticType();
}

}  // namespace engine
