#pragma once
// A big coin floating in the air, one of the arc of a "bigcoins" template. The runner touching
// its trigger collects it: 3 x the multiplier, paid once even when several of the runner's
// colliders touch it in the same step. Left behind, it leaves play.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class bigcoin : public zubmovieclip {
    ENGINE_TYPE(bigcoin, zubmovieclip)

    void started() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    /// Once a second: dies when it is 1.5 units left of the view.
    engine::Routine begin();
    /// Pays the coin once and removes it.
    void collect();
    bool collected() const { return paid_; }

private:
    bool paid_ = false;
};
