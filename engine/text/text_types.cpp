/*
 * Registers the rich text label's component type by asking for its static type.
 */
#include "engine/text/text_types.hpp"

#include "engine/text/rich_text_label.hpp"

namespace engine {

void registerTextTypes() {
    RichTextLabel::staticType();
}

}  // namespace engine
