#pragma once
// What the HUD reads of the runner: its state number and whether it is on the trampoline.
// The HUD reads these through this one seam (g.p by default) so that its rules can be tested
// without a runner; tests put a stand-in in place with setrunnerstandin.
#include <optional>

namespace hud {

struct runnerview {
    bool present = false;  ///< false: no runner in the scene (every state test below fails)
    int state = -1;
    bool trampolining = false;
};

/// The runner as the HUD sees it now: the stand-in when one is set, else g.p.
runnerview runner();
/// True when there is a runner and it is in `state`.
inline bool runnerin(int state) {
    runnerview r = runner();
    return r.present && r.state == state;
}
/// Tests: answers `runner()` with this view until cleared with std::nullopt.
void setrunnerstandin(std::optional<runnerview> view);

}  // namespace hud
