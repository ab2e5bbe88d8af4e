/*
 * Rewrites a label's alignment once, in awake, from the language current at that moment. The
 * choice itself is the static aligned, which needs no object and also serves LabelDirection.
 */
#include "interface/AlignText.hpp"

#include "engine/core/game_object.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/text/rich_text_label.hpp"

ENGINE_DEFINE_TYPE(AlignText, "AlignText") {}

engine::TextAlignment AlignText::aligned(engine::TextAlignment current, bool rightToLeft) {
    using A = engine::TextAlignment;
    // The row comes from current and the side from the flag alone: UpperRight with false gives
    // UpperLeft, and a second pass changes nothing.
    switch (current) {
        case A::UpperLeft:
        case A::UpperRight:
            return rightToLeft ? A::UpperRight : A::UpperLeft;
        case A::MiddleLeft:
        case A::MiddleRight:
            return rightToLeft ? A::MiddleRight : A::MiddleLeft;
        case A::LowerLeft:
        case A::LowerRight:
            return rightToLeft ? A::LowerRight : A::LowerLeft;
        default:
            return current;
    }
}

void AlignText::awake() {
    if (auto* label = gameObject().getComponent<engine::RichTextLabel>())
        label->alignment = aligned(label->alignment, engine::Localization::isRightToLeft());
}
