#pragma once
// The menus' exit-the-app panel, a scene object resting off screen below. The back key shows
// and hides it; yes quits the app, no sends it back down. It drops in and leaves independent of
// the time scale and ignores show and hide while it moves. While shown it holds the scene's
// buttons at level 3.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "framework/zubmovieclip.hpp"
#include "interface/drop_panel.hpp"

namespace engine {
class UiItem;
}

class popexit : public zubmovieclip {
    ENGINE_TYPE(popexit, zubmovieclip)

    enum { hidden = dropPanel::hidden, comingIn = dropPanel::comingIn, shown = dropPanel::shown,
           leaving = dropPanel::leaving };

    engine::Ref<engine::UiItem> button1;  // exit
    engine::Ref<engine::UiItem> button2;  // stay
    int state = hidden;

    /// World y of the panel at rest off screen, and on screen.
    static constexpr float kRestY = -3.5f;
    static constexpr float kShownY = 0.f;

    void awaken() override;
    /// Drops the panel in; only from hidden.
    void show();
    /// Sends it back down; only from shown.
    void hide();
    void exitapp();

    bool hasLoop() const override { return false; }

private:
    engine::Connection exit_, stay_;
};
