#pragma once
// The flying robot of the fourth bonus. It arrives over 11 frames, then for g.klunkotime frames
// hovers ahead of the runner, picks the next person worth landing on every 20 frames (published
// in g.targeted, where the runner's next tap lands), frames it in red for 10 of them and points a
// flickering laser at the frame. It flies off to the right once the runner leaves the ground run,
// or when its time is up and the runner has just bounced. Found by name: "bonus4fly(Clone)".
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class Sprite;
class SlicedSprite;
class BoxCollider2D;
}  // namespace engine
class enemy;

class bonus4fly : public zubmovieclip {
    ENGINE_TYPE(bonus4fly, zubmovieclip)

    engine::Ref<engine::GameObject> laser;
    engine::Ref<engine::Sprite> lasersprite;
    engine::Ref<engine::GameObject> redbox, redboxcorner1, redboxcorner2, redboxcorner3,
        redboxcorner4;
    /// The frame's sliced picture; it sits on a child of the frame raised by half its height, so
    /// the frame's own position is its bottom centre.
    engine::Ref<engine::SlicedSprite> redboxsprite;
    engine::Ref<engine::BoxCollider2D> redboxcoll;
    engine::Vec2 dir{0.f};
    engine::RaycastHit2D hitinfo;
    float xs = 0.5f;
    float nx = 0, ny = 0;
    float distance = 0, radius = 0;
    float alpa = 1;
    float xspace = 0, yspace = 0;
    engine::Ref<enemy> oldtarget;
    /// 0 arriving, 1 active, 2 leaving.
    int state = 0;
    /// Active frames left.
    int bd = 0;
    bool udabye = false;
    std::vector<engine::Ref<enemy>> targets;

    void started() override;
    void loop() override;
    void removed() override;

    /// Two endless back-and-forth tweens of the sway offsets.
    void sway();
    /// A tenth of the way to the spot ahead of and above the runner.
    void follow();
    /// The aim timer, the re-aim and the frame around the target.
    void aim();
    /// Chooses g.targeted among the people 2 to 5 ahead of the runner.
    void findtarget();
    /// The time and the leave rules.
    void cekout();
    /// Off to the right; dies past the view.
    void move();
    using zubmovieclip::move;
    /// The laser, once per frame until the robot leaves.
    engine::Routine drawlaser();

private:
    void showframe(bool on);
    void leave();
};
