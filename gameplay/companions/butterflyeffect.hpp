#pragma once
// The burst a hit butterfly leaves: armed after 10 frames, its collider then hits every
// butterfly whose head it touches for 5 frames, and it dies.
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class Collider2D;
}

class butterflyeffect : public zubmovieclip {
    ENGINE_TYPE(butterflyeffect, zubmovieclip)

    /// The burst's collider (its own when the template names none); off until armed.
    engine::Ref<engine::Collider2D> coll;

    void awaken() override;
    void started() override;
    bool hasLoop() const override { return false; }
    void onTriggerEnter2D(engine::Collider2D& other) override;

    engine::Routine begin();
};
