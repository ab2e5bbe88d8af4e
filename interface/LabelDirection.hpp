#pragma once
// Keeps the label on its object in the reading direction of the current language: right to
// left for Arabic, with left and right alignments mirrored; again after every change of
// language, so the menus follow a language chosen while they are open.
#include "engine/core/component.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/text/text_layout.hpp"

class LabelDirection : public engine::Behaviour {
    ENGINE_TYPE(LabelDirection, engine::Behaviour)

    void awake() override;
    void onDestroy() override;
    /// Applies the current language's direction.
    void apply();

private:
    engine::TextAlignment written_ = engine::TextAlignment::MiddleCenter;  // as set in the data
    engine::Connection changed_;
};
