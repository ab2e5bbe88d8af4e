#pragma once
// The continue by rewarded ad: made by the continue button, it shows the rewarded ad with every
// button of the scene switched off, then brings the runner back (0.5 s after a reward) or ends the
// run. Exactly one of the two happens per object, whatever ends it: no ad, a close before the
// reward, the ad failing, or this object going first (then the run ends, if a runner is left).
#include <functional>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
}

class adreward : public zubmovieclip {
    ENGINE_TYPE(adreward, zubmovieclip)

    /// Template art, destroyed as soon as the reward is granted.
    engine::Ref<engine::GameObject> bg;

    void started() override;
    /// The ads wrapper's closing callback; also called directly when no ad can be shown.
    void OnAdClosed(bool rewarded);
    void removed() override;
    bool hasLoop() const override { return false; }

    /// The outcome chosen: none yet, respawn or game over.
    enum class outcome { none, respawn, gameover };
    outcome decided() const { return decision; }
    /// Listens for the outcome, once per object: true brings the runner back, false ends the
    /// run. The runner (above the services) connects; with nobody connected nothing happens.
    [[nodiscard]] static engine::Connection onConcluded(std::function<void(bool respawn)> fn);

private:
    engine::Routine rewardandrespawn();
    outcome decision = outcome::none;
    /// The runner's respawn or game over has been called.
    bool done = false;
    /// Tells the runner to respawn or to end the game, once.
    void conclude();
};
