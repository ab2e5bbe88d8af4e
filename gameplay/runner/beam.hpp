#pragma once
// A light beam standing on a person after a perfect head run: it rises when made, grows when
// the run ends on the line's last person and shrinks when it ends before. It lives as a child
// of the person and goes with it.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class enemy;

class beam : public zubmovieclip {
    ENGINE_TYPE(beam, zubmovieclip)

    /// The person it stands on (its parent's `enemy`).
    engine::Ref<enemy> parent;

    void started() override;
    bool hasLoop() const override { return false; }
    /// The perfect run's reward: the bright picture, wider and taller (0.5 s).
    void grow();
    /// The run stopped short: the beam sinks away (0.3 s).
    void shrink();
};
