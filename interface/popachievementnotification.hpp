#pragma once
// The banner of an unlocked achievement. Banners queue in g.notifications (oldest first), show
// one at a time, survive scene changes and run while the game is paused: frames are counted by
// an engine routine and the slides ignore the time scale.
//
// The visible part is the child "banner", which starts `tweendistance` above the banner's
// place and slides down and back up; the banner itself stays where it was made, measured from
// the centre of whichever camera draws it, so it keeps its place on the screen when a new scene
// brings new cameras.
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
class SlicedSprite;
class SpriteBase;
}  // namespace engine

class popachievementnotification : public zubmovieclip {
    ENGINE_TYPE(popachievementnotification, zubmovieclip)

    int idx = 0;  ///< achievement 1..10 (set by the maker)
    engine::Ref<engine::RichTextLabel> txt;
    engine::Ref<engine::SpriteBase> pic;
    engine::Ref<engine::SlicedSprite> box;   // set in the template
    engine::Ref<engine::GameObject> banner;  // the sliding part (set in the template)
    float tweendistance = 5;                 ///< world units
    float tweentime = 0.5f;                  ///< seconds, unscaled
    int showtime = 140;                      ///< frames
    engine::RoutineHandle co;

    /// True from the frame the banner starts sliding in.
    bool showing() const { return showing_; }

    void awaken() override;
    void started() override;
    void removed() override;
    void lateUpdate() override;
    bool hasLoop() const override { return false; }

private:
    engine::Routine run();
    /// Keeps the banner at its place relative to the camera that draws it.
    void place();
    engine::Vec2 base_{0.f};    // place relative to the camera centre
    engine::Vec2 anchor_{0.f};  // the camera centre last used
    bool based_ = false;
    bool showing_ = false;
};
