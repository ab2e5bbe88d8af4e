#pragma once
// The portal of the "bonus1" holder: it publishes itself as g.portal and keeps 5 units ahead of
// the runner, high up, while the runner rises; once the runner falls it stays put for the runner
// to be drawn into.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class voidportal : public zubmovieclip {
    ENGINE_TYPE(voidportal, zubmovieclip)

    void started() override;
    void removed() override;
    engine::Routine begin();
    /// x = the runner's x + 5.
    void move();
    using zubmovieclip::move;
};
