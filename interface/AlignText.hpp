#pragma once
// At creation, turns the left or right alignment of the label on its object towards the
// reading direction: right for a right-to-left language, left otherwise, in the same row.
// Centred alignments stay.
#include "engine/core/component.hpp"
#include "engine/text/text_layout.hpp"

class AlignText : public engine::Behaviour {
    ENGINE_TYPE(AlignText, engine::Behaviour)

    /// The alignment for `current` when the language reads right to left (or not).
    static engine::TextAlignment aligned(engine::TextAlignment current, bool rightToLeft);

    void awake() override;
};
