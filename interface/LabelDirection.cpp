/*
 * Remembers the label's alignment as first found, then derives direction and side from the current
 * language, at awake and again on each language change.
 */
#include "interface/LabelDirection.hpp"

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_label.hpp"
#include "interface/AlignText.hpp"

ENGINE_DEFINE_TYPE(LabelDirection, "LabelDirection") {}

void LabelDirection::awake() {
    // Must come before apply(), which overwrites the label's alignment.
    if (auto* label = gameObject().getComponent<engine::RichTextLabel>()) written_ = label->alignment;
    apply();
    changed_ = engine::Localization::onLanguageChanged([this] { apply(); });
}

void LabelDirection::onDestroy() {
    // The callback holds a bare this, so the connection is given up with the component.
    changed_ = {};
}

void LabelDirection::apply() {
    auto* label = gameObject().getComponent<engine::RichTextLabel>();
    if (!label) return;
    const bool rtl = engine::Localization::isRightToLeft();
    label->rightToLeft = rtl;
    label->alignment = AlignText::aligned(written_, rtl);
}
