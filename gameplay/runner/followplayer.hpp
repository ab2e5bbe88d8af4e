#pragma once
// The run camera's behaviour: follows the runner with an eased lag after every frame (slow
// right after a jump, quicker in the air, further ahead on the crash, centred during the pencil
// transition, upward only on a duck chain) and shakes while `shake` counts down. Any actor
// starts a shake by writing a number of frames into `shake`. Still while g.stopfollow is set.
// The camera's position is its view's bottom-left corner (the toolkit camera's Corner origin).
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class followplayer : public zubmovieclip {
    ENGINE_TYPE(followplayer, zubmovieclip)

    engine::Ref<engine::GameObject> pl;
    engine::Ref<engine::Transform> cam2;
    float xdiv = 0, ydiv = 0;
    float xspace = 2.5f, xspacenormal = 2.5f, xspacecenter = 6.f;
    float yspace = 6.f;
    float ny = 0;
    int jd = 20;
    int jumpnow = 0;
    int shake = 0;

    void started() override;
    void lateUpdate() override;
    void follow();
    void shakecam(int waktu) { shake = waktu; }
    void swaycamera();
};
