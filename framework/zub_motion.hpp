#pragma once
// Motion helpers of `zub`: the pop (`jiggle`), the colour flicker (`tintflash`), a delayed
// slide-in, the blink behaviour shortcut, Penner's in-out easings, and the per-object spring and
// hover records kept in g.zubjiggle and g.zubfloating (keyed by the object's instance id; an
// object's records go when it is destroyed, see MotionRecordSweeper). A none object or sprite
// changes nothing.
#include "engine/core/math.hpp"
#include "engine/core/system.hpp"

namespace engine {
class GameObject;
class Transform;
class SpriteBase;
}  // namespace engine

/// Drops an object's spring and hover records when it is destroyed, so the registries hold
/// live objects only. Added to the engine by addFrameworkSystems().
class MotionRecordSweeper final : public engine::System {
public:
    void onDestroyed(engine::Object& object) override;
};

namespace zub {

/// Kills the transform's tweens, sets its scale to from_ska and pops it (type 1: to to_ska with
/// an elastic ease; 2: x to 1 in jiggletime, y to 1 in half of it; 3: as 1 plus a dip of 0.1 in
/// y; others: nothing). Always real time, so pops play while paused; ignoreTimeScale is kept
/// for callers only. Seconds.
void jiggle(engine::Transform* t, float from_ska, float to_ska, float jiggletime, int type,
            bool ignoreTimeScale, float delay);
/// On the framework host: a saw-tooth from c1 to c2 every 0.1 real seconds for `waktu` real
/// seconds, then opaque white. Stops quietly when the sprite goes.
void tintflash(engine::SpriteBase* sprite, engine::Color c1, engine::Color c2, float waktu);
/// On the framework host: hides the object at local startpos, shows it after `delay` game
/// seconds sliding to the world endpos (0.5 s, real time), destroys it `waktu` game seconds later.
void waitandslide(engine::GameObject* o, engine::Vec3 startpos, engine::Vec3 endpos, float delay,
                  float waktu);
/// Adds an endless blink (autoblinkgameobject) with these settings to the object.
void blink(engine::GameObject* o, float fadetime, float delay, float fromalpha, float toalpha);

/// Penner's in-out quadratic and quartic: value at `time` of `duration` going from startvalue
/// by valuechange; startvalue for a duration of 0 or less.
float EaseInOutQuad(float time, float startvalue, float valuechange, float duration);
float EaseInOutQuart(float time, float startvalue, float valuechange, float duration);

/// Registers the spring record of the object; a second registration is traced and ignored.
void initjiggle(engine::GameObject* it, float jstart, float jfinish, float jdx, float jdv,
                float jdvstep, bool jello);
/// One step of the object's spring (the first step only sets the scale to "jstart"); traced
/// and ignored without a record.
void jiggling(engine::GameObject* it);
/// Registers the hover record of the object; a second registration is traced and ignored.
void initfloating(engine::GameObject* it, float fstart, float frange, float fspeed);
/// value + the hover velocity, which then steps toward "start"; 0 for no object, `value`
/// (traced) without a record.
float floating(engine::GameObject* it, float value);
void setfloatingstart(engine::GameObject* it, float value);
/// "start" of the record; 0 for no object or no record.
float getfloatingstart(engine::GameObject* it);
/// Forgets every hover record.
void resetfloating();

namespace detail {
/// Real seconds since start-up (0 without an engine).
float realTime();
/// True once more than `seconds` real seconds have passed since `since`.
bool realPassed(float since, float seconds);
/// Per-frame step of a fade over `fadeTime` seconds at `fps`: never less than one frame long.
float alphaStep(float fromAlpha, float toAlpha, float fadeTime, int fps);
}  // namespace detail

}  // namespace zub

/// Makes the motion, lifetime and effect behaviours known to the type registry by name.
void registerMotionTypes();
