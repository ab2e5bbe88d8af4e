/*
 * Runs one rewarded-ad continue from its start to a single outcome. started() switches the buttons
 * off and asks for the ad; OnAdClosed() fixes the decision, and conclude() emits it once through a
 * signal shared by every instance. A reward first waits out a 0.5 s routine, while a refusal is
 * concluded at once. removed() settles whatever is still open and switches the buttons back on.
 */
#include "services/adreward.hpp"

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "services/Ads.hpp"

namespace {

engine::Signal<bool>& concluded() {
    static engine::Signal<bool> signal;
    return signal;
}

}  // namespace

ENGINE_DEFINE_TYPE(adreward, "adreward") {
    t.field("bg", &adreward::bg);
    t.method("OnAdClosed", &adreward::OnAdClosed);
}

engine::Connection adreward::onConcluded(std::function<void(bool respawn)> fn) {
    return concluded().connect(std::move(fn));
}

void adreward::started() {
    // Nothing under the ad can be pressed.
    zub::disableallbuttons(3);
    if (Holtane::Ads::CanDisplayAd()) {
        // Held as a Ref, not a bare pointer: the ad may close after this object is gone, and the
        // callback then does nothing.
        engine::Ref<adreward> self(this);
        Holtane::Ads::ShowRewardedAd([self](bool rewarded) {
            if (adreward* a = self.get()) a->OnAdClosed(rewarded);
        });
    } else {
        OnAdClosed(false);
    }
}

void adreward::OnAdClosed(bool rewarded) {
    if (decision != outcome::none) return;
    decision = rewarded ? outcome::respawn : outcome::gameover;
    // If the routine cannot start, a reward falls through and is concluded at once, still as a
    // respawn.
    if (rewarded && engine::startRoutine(*this, rewardandrespawn()).valid()) return;
    conclude();
    die();
}

engine::Routine adreward::rewardandrespawn() {
    if (engine::GameObject* art = bg.get()) zub::kill(art, 0);
    co_await engine::waitSeconds(0.5);
    conclude();
    die();
}

void adreward::conclude() {
    if (done) return;
    done = true;
    concluded().emit(decision == outcome::respawn);
}

void adreward::removed() {
    zub::enableallbuttons(3);
    // Gone before the ad ended (or before the respawn's delay ran out): the run still ends, or
    // the reward still counts.
    if (decision == outcome::none) decision = outcome::gameover;
    conclude();
}
