/*
 * Makes the label component's type known by asking for its static type.
 */
#include "engine/l10n/l10n_types.hpp"

#include "engine/l10n/localized_label.hpp"

namespace engine {

void registerL10nTypes() {
    (void)LocalizedLabel::staticType();
}

}  // namespace engine
