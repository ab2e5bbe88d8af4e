#pragma once
// Sprite-clip display: plays the clip named like the object on its child "a" through the
// toolkit's animator, pauses it while the game is paused and plays it again afterwards. A clip
// stopped or paused by code stays so through a pause.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class SpriteAnimator;
}

class zubclip : public zubmovieclip {
    ENGINE_TYPE(zubclip, zubmovieclip)

    int totalframes = 0;
    float ska = 1;
    float pivotX = 0, pivotY = 0;
    bool playing = false;
    bool playafterpause = false;
    engine::Ref<engine::SpriteAnimator> animator;

    void play();
    void pause();
    void resume();
    void stop();
    float fps();
    void fps(float value);
    /// Frame on show counted from 0; -1 without an animator.
    int currentframe();
    void currentframe(int n);
    void gotoandplay(int n);
    void gotoandstop(int n);

    void started() override;
    bool hasLoop() const override { return false; }
    /// The pause follow-up, every engine frame.
    void update() override;
};

namespace zub {
/// Frame of the object's part animation, else clip, else toolkit animator; -1 (traced) otherwise.
int getcurrentframe(engine::GameObject* o);
/// Sets the frame of the first of those the object has; traced when it has none.
void setcurrentframe(engine::GameObject* o, int n);
/// Every active part animation stops playing and every toolkit animator pauses.
void pauseallanimations();
}  // namespace zub
