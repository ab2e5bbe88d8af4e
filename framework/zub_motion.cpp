/*
 * Moves, scales and colours objects in three ways. Pops start tweens at once; the colour flicker
 * and the delayed slide run as routines on the shared host, holding references that they check
 * again after a wait. The spring and hover instead keep a record per object in g, made once by an
 * init call and advanced by one step per call, so their speed follows how often the caller steps
 * them. Those records are keyed by instance id and erased by the sweeper when the object is
 * destroyed.
 */
#include "framework/zub_motion.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/autoblinkgameobject.hpp"
#include "framework/autocenter.hpp"
#include "framework/autofadegameobject.hpp"
#include "framework/autojigglegameobject.hpp"
#include "framework/automovegameobject.hpp"
#include "framework/autoseesaw.hpp"
#include "framework/autoshakescreen.hpp"
#include "framework/autoyfloat.hpp"
#include "framework/drawline.hpp"
#include "framework/lifetime_behaviours.hpp"
#include "framework/preacherbody.hpp"
#include "framework/randomrotation.hpp"
#include "framework/zub.hpp"
#include "framework/zubcall.hpp"
#include "framework/zubpopdisplayobject.hpp"
#include "state/g.hpp"

using engine::Axis;
using engine::Ease;

namespace {

// The dip of a type-3 pop has an id of its own so that a new pop can finish it first.
std::string dipId(const engine::Transform& t) {
    // The instance id keeps the dips of different transforms apart, so finishing one leaves the
    // others running.
    return "zub.jiggle.dip:" + std::to_string(t.instanceId());
}

// The sprite is held as a Ref and looked up again each frame, because it may be destroyed while
// the routine is suspended.
engine::Routine flashRoutine(engine::Ref<engine::SpriteBase> sprite, engine::Color c1,
                             engine::Color c2, float end) {
    while (zub::detail::realTime() < end) {
        engine::SpriteBase* s = sprite.get();
        if (!s) co_return;
        // Real time times 100, modulo 10, times 0.1 gives a phase that climbs from 0 to 1 every
        // 0.1 s: at 1.234 s it is 123.4, then 3.4, then 0.34. It comes from the global clock, so a
        // flash may start in the middle of a cycle.
        const float phase =
            std::clamp(std::fmod(zub::detail::realTime() * 100.f, 10.f) * 0.1f, 0.f, 1.f);
        s->color = c1 + (c2 - c1) * phase;
        co_await engine::nextFrame();
    }
    if (engine::SpriteBase* s = sprite.get()) s->color = engine::Color::white();
}

engine::Routine slideRoutine(engine::Ref<engine::GameObject> it, engine::Vec3 endpos, float delay,
                             float waktu) {
    co_await engine::waitSeconds(delay);
    // The object may have gone during the wait, so the reference is resolved only now.
    engine::GameObject* o = it.get();
    if (!o) co_return;
    o->setActive(true);
    engine::tween::moveTo(o->transform(), endpos, 0.5f).setEase(Ease::OutElastic).setUnscaled(true);
    // Counted from the start of the slide, so waktu includes the 0.5 s of movement.
    co_await engine::waitSeconds(waktu);
    engine::destroy(it.get());
}

zubcall* host() {
    return zubgrid::call();
}

// Uses find rather than operator[], so asking about an unregistered object does not create an
// empty record. The object must not be null.
std::map<std::string, float>* record(std::map<int, std::map<std::string, float>>& reg,
                                     engine::GameObject* it) {
    auto found = reg.find(it->instanceId());
    return found == reg.end() ? nullptr : &found->second;
}

}  // namespace

float zub::detail::realTime() {
    engine::Engine* e = engine::Engine::current();
    return e ? static_cast<float>(e->time().realtimeSinceStartup()) : 0.f;
}

bool zub::detail::realPassed(float since, float seconds) {
    // Ticks are exact sixtieths of a second; the margin keeps rounding from moving a boundary
    // tick to the other side.
    constexpr float kMargin = 1e-4f;
    // The comparison is strict: with seconds at 1, exactly 1 s elapsed is not yet enough.
    return realTime() - since > seconds + kMargin;
}

float zub::detail::alphaStep(float fromAlpha, float toAlpha, float fadeTime, int fps) {
    // A fade time of 0 (or no frame rate) would divide by zero: it becomes a one-frame fade.
    const float frames = std::max(fadeTime * static_cast<float>(fps), 1.f);
    // The sign gives the direction: from 1 to 0 in 0.5 s at 60 fps is 30 frames, a step of -1/30.
    // With a fade time of 0 the step is the whole -1.
    return (toAlpha - fromAlpha) / frames;
}

void zub::jiggle(engine::Transform* t, float from_ska, float to_ska, float jiggletime, int type,
                 bool /*ignoreTimeScale*/, float delay) {
    if (!t) return;
    // A dip cut short would leave the object lower each time: finish it before killing the rest.
    engine::tween::killById(dipId(*t), true);
    // Runs after the dip has been finished, as it stops the remaining tweens where they are.
    engine::tween::killTweensOf(*t, false);
    // Applied before the type is looked at, so an unknown type leaves the object at from_ska. The
    // start scale also shows throughout the delay.
    t->setLocalScale(engine::Vec3(from_ska));
    switch (type) {
        case 1:
            engine::tween::scaleTo(*t, to_ska, jiggletime)
                .setEase(Ease::OutElastic)
                .setDelay(delay)
                .setUnscaled(true);
            break;
        case 2:
            // This type ignores to_ska: x and y go to 1, y in half the time, while z stays at
            // from_ska.
            engine::tween::scaleAxisTo(*t, Axis::X, 1.f, jiggletime)
                .setEase(Ease::OutBack)
                .setDelay(delay)
                .setUnscaled(true);
            engine::tween::scaleAxisTo(*t, Axis::Y, 1.f, jiggletime / 2.f)
                .setEase(Ease::OutBack)
                .setDelay(delay)
                .setUnscaled(true);
            break;
        case 3: {
            engine::tween::scaleTo(*t, to_ska, jiggletime)
                .setEase(Ease::OutElastic)
                .setDelay(delay)
                .setUnscaled(true);
            engine::Vec3 p = t->localPosition();
            // This is the true rest height only because an earlier dip was completed above. With y
            // at 2 the object drops to 1.9 at once and returns to 2 in 0.8 of jiggletime; reading
            // y in the middle of a dip would make the lower height the new rest.
            const float resty = p.y;
            p.y -= 0.1f;
            t->setLocalPosition(p);
            engine::tween::localMoveAxisTo(*t, Axis::Y, resty, jiggletime * 0.8f)
                .setEase(Ease::OutBack)
                .setDelay(delay)
                .setUnscaled(true)
                .setId(dipId(*t));
            break;
        }
        default:
            break;
    }
}

void zub::tintflash(engine::SpriteBase* sprite, engine::Color c1, engine::Color c2, float waktu) {
    if (!sprite) return;
    zubcall* h = host();
    if (!h) return;
    // The end is fixed as an absolute real time at the call, so pausing the game does not lengthen
    // the flash.
    engine::startRoutine(*h, flashRoutine(sprite, c1, c2, detail::realTime() + waktu));
}

void zub::waitandslide(engine::GameObject* o, engine::Vec3 startpos, engine::Vec3 endpos,
                       float delay, float waktu) {
    if (!o) return;
    zubcall* h = host();
    // Checked before the object is hidden; otherwise it would stay inactive with no routine to
    // show it again.
    if (!h) return;
    o->setActive(false);
    setpos(o, startpos.x, startpos.y);
    // The routine belongs to the host, not to the object, which is inactive during the delay.
    engine::startRoutine(*h, slideRoutine(o, endpos, delay, waktu));
}

void zub::blink(engine::GameObject* o, float fadetime, float delay, float fromalpha,
                float toalpha) {
    if (!o) return;
    auto* b = o->addComponent<autoblinkgameobject>();
    if (!b) return;
    b->delay = delay;
    b->fadeTime = fadetime;
    b->fromAlpha = fromalpha;
    b->toAlpha = toalpha;
}

float zub::EaseInOutQuad(float time, float startvalue, float valuechange, float duration) {
    // Written as a negated test so that a NaN duration is caught as well as zero and negative
    // ones.
    if (!(duration > 0.f)) return startvalue;
    // Rescales time to 0..2, with 1 as the midpoint where the two halves meet. From 0 by 10 over 2
    // s, 1 s gives 5 and 1.5 s gives 8.75. Time is not clamped, so past the duration the curve
    // turns back.
    time /= duration / 2.f;
    if (time < 1.f) return valuechange / 2.f * time * time + startvalue;
    time -= 1.f;
    return -valuechange / 2.f * (time * (time - 2.f) - 1.f) + startvalue;
}

float zub::EaseInOutQuart(float time, float startvalue, float valuechange, float duration) {
    if (!(duration > 0.f)) return startvalue;
    time /= duration / 2.f;
    if (time < 1.f) return valuechange / 2.f * time * time * time * time + startvalue;
    // The second half is a mirrored quartic around the end, where time becomes 0. From 0 by 10
    // over 2 s, 1.5 s gives -0.5 here and a result of 9.6875.
    time -= 2.f;
    return -valuechange / 2.f * (time * time * time * time - 2.f) + startvalue;
}

void zub::initjiggle(engine::GameObject* it, float jstart, float jfinish, float jdx, float jdv,
                     float jdvstep, bool /*jello*/) {
    if (!it) return;
    // Looks up and inserts in one step; an existing record, with its current speeds, is left
    // untouched.
    auto [pos, added] = g.zubjiggle.try_emplace(it->instanceId());
    if (!added) {
        trace("zub.initjiggle: " + it->name() + " already has a jiggle record");
        return;
    }
    // "udastart" at 0 marks a spring that has not stepped yet. Only x gets a starting speed; y
    // begins at rest.
    pos->second = {{"udastart", 0.f}, {"jstart", jstart}, {"jfinish", jfinish}, {"jdx", jdx},
                   {"jdy", 0.f},      {"jdv", jdv},       {"jdvstep", jdvstep}};
}

void zub::jiggling(engine::GameObject* it) {
    if (!it) return;
    auto* r = record(g.zubjiggle, it);
    if (!r) {
        trace("zub.jiggling: " + it->name() + " has no jiggle record");
        return;
    }
    auto& rec = *r;
    engine::Transform& t = it->transform();
    // The first call sets the starting scale and stops there, so the spring reads that scale on
    // the next call.
    if (rec["udastart"] == 0.f) {
        setscale(&t, rec["jstart"], rec["jstart"]);
        rec["udastart"] = 1.f;
        return;
    }
    const float sx = t.localScale().x, sy = t.localScale().y;
    // Each new speed is the old one damped by jdvstep plus a pull toward "jfinish"; y is damped
    // more and pulled at 0.3 of the strength, so it lags behind x. From rest at 0.5 with "jfinish"
    // 1 and "jdv" 0.1, x gains 0.05 and y 0.015.
    const float jdx = rec["jdx"] * rec["jdvstep"] + rec["jdv"] * (rec["jfinish"] - sx);
    const float jdy =
        rec["jdy"] * 0.95f * rec["jdvstep"] + rec["jdv"] * 0.3f * (rec["jfinish"] - sy);
    // The floor of 0.1 keeps the scale from reaching zero or flipping; the speeds are stored
    // unclamped.
    setscale(&t, std::max(sx + jdx, 0.1f), std::max(sy + jdy, 0.1f));
    rec["jdx"] = jdx;
    rec["jdy"] = jdy;
}

void zub::initfloating(engine::GameObject* it, float fstart, float frange, float fspeed) {
    if (!it) return;
    auto [pos, added] = g.zubfloating.try_emplace(it->instanceId());
    if (!added) {
        trace("zub.initfloating: " + it->name() + " already has a floating record");
        return;
    }
    // "fs" is the current velocity and starts at the full range, so the first step moves upward
    // for a positive range.
    pos->second = {{"start", fstart}, {"range", frange}, {"speed", fspeed}, {"fs", frange}};
}

float zub::floating(engine::GameObject* it, float value) {
    if (!it) return 0.f;
    auto* r = record(g.zubfloating, it);
    if (!r) {
        trace("zub.floating: " + it->name() + " has no floating record");
        return value;
    }
    auto& rec = *r;
    const float fs = rec["fs"], range = rec["range"], speed = rec["speed"];
    const float p = fs + value;
    // The velocity drops by speed while the new position is above "start" and rises otherwise,
    // held within -range..range. With start 0, range 1, speed 0.1 and value 0, the call returns 1
    // and leaves 0.9 for the next. Feed each result back in as value to get the swing.
    rec["fs"] = p > rec["start"] ? std::max(fs - speed, -range) : std::min(fs + speed, range);
    return p;
}

// Moves the centre of the hover but keeps the current velocity, so the motion carries on without a
// restart.
void zub::setfloatingstart(engine::GameObject* it, float value) {
    if (!it) return;
    if (auto* r = record(g.zubfloating, it))
        (*r)["start"] = value;
    else
        trace("zub.setfloatingstart: " + it->name() + " has no floating record");
}

float zub::getfloatingstart(engine::GameObject* it) {
    if (!it) return 0.f;
    auto* r = record(g.zubfloating, it);
    // A missing record is not traced here, and its 0 looks the same as a real "start" of 0.
    return r ? (*r)["start"] : 0.f;
}

void zub::resetfloating() {
    // Objects that should go on hovering need initfloating again; until then floating returns
    // their value unchanged.
    g.zubfloating.clear();
}

void MotionRecordSweeper::onDestroyed(engine::Object& object) {
    // Called for every object and component that goes (a world's return destroys thousands in
    // one tick). Instance ids are unique among both, so a component's id finds no record and
    // there is no need to ask what the object is.
    if (g.zubjiggle.empty() && g.zubfloating.empty()) return;
    // Erasing an id that has no record does nothing, so both maps can be tried for any object.
    g.zubjiggle.erase(object.instanceId());
    g.zubfloating.erase(object.instanceId());
}

// The returned types are not used; the calls themselves do the work.
void registerMotionTypes() {
    automovegameobject::staticType();
    autojigglegameobject::staticType();
    autoyfloat::staticType();
    autoblinkgameobject::staticType();
    autofadegameobject::staticType();
    autocenter::staticType();
    randomrotation::staticType();
    autoseesaw::staticType();
    autoshakescreen::staticType();
    autodestroyblackbars::staticType();
    autodestroycontainer::staticType();
    autodestroyforlowres::staticType();
    autodisablegameobject::staticType();
    autodestroyparticlesystem::staticType();
    autounpauseparticlesystem::staticType();
    automutesound::staticType();
    autoplaysound::staticType();
    colliderpoint::staticType();
    movieplayer::staticType();
    preacherbody::staticType();
    drawline::staticType();
    zubpopdisplayobject::staticType();
}
