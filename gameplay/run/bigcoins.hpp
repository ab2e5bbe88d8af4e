#pragma once
// The arc of big coins the spawner places ahead ("bigcoins": "bigcoin" children). It leaves
// play well after the view has passed it.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class bigcoins : public zubmovieclip {
    ENGINE_TYPE(bigcoins, zubmovieclip)

    void started() override;
    /// Once a second: dies when it is 10 units left of the view.
    engine::Routine begin();
};
