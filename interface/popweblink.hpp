#pragma once
// The title screen's more-games panel: drops in to world y 0.4 and offers to open the maker's
// apps page (its address is the app setting "moreAppsUrl"). States cycle hidden -> coming in ->
// shown -> leaving -> hidden; show and hide are ignored outside their own state, so presses
// during a move do nothing. While shown it holds the scene's buttons at level 3. Its moves run
// on unscaled time.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "framework/zubmovieclip.hpp"
#include "interface/drop_panel.hpp"

namespace engine {
class UiItem;
}

class popweblink : public zubmovieclip {
    ENGINE_TYPE(popweblink, zubmovieclip)

    enum { hidden = dropPanel::hidden, comingIn = dropPanel::comingIn, shown = dropPanel::shown,
           leaving = dropPanel::leaving };

    engine::Ref<engine::UiItem> button1;  // open the page
    engine::Ref<engine::UiItem> button2;  // close
    int state = hidden;

    static constexpr float kShownY = 0.4f;
    static constexpr float kHiddenY = -3.5f;

    void awaken() override;
    void show();
    void hide();
    void onWeblink();
    bool hasLoop() const override { return false; }

private:
    engine::Connection open_, openhide_, close_;
};
