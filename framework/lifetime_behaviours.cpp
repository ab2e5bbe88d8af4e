/*
 * Implements small independent behaviours, many of which act when they are enabled: some test the
 * screen or the camera and destroy their object at once, others start a delayed call or a routine
 * that watches a particle system. Delayed callbacks and scheduler routines hold their component by
 * engine::Ref and look it up again after waiting, since it may be gone by then. The sound
 * behaviours just answer calls and share the mute flag and the ad time in g.
 */
#include "framework/lifetime_behaviours.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/movie/movie_player.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubcall.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(autodestroyblackbars, "autodestroyblackbars") {}
ENGINE_DEFINE_TYPE(autodestroycontainer, "autodestroycontainer") {}
ENGINE_DEFINE_TYPE(autodestroyforlowres, "autodestroyforlowres") {}
ENGINE_DEFINE_TYPE(autodisablegameobject, "autodisablegameobject") {
    t.field("lifetime", &autodisablegameobject::lifetime);
    t.field("inFrames", &autodisablegameobject::inFrames);
    t.method("disableme", &autodisablegameobject::disableme);
}
ENGINE_DEFINE_TYPE(autodestroyparticlesystem, "autodestroyparticlesystem") {
    t.field("OnlyDeactivate", &autodestroyparticlesystem::OnlyDeactivate);
}
ENGINE_DEFINE_TYPE(autounpauseparticlesystem, "autounpauseparticlesystem") {}
ENGINE_DEFINE_TYPE(automutesound, "automutesound") {
    t.method("vidopen", &automutesound::vidopen);
    t.method("vidclose", &automutesound::vidclose);
    t.method("adclose", &automutesound::adclose);
}
ENGINE_DEFINE_TYPE(autoplaysound, "autoplaysound") {
    t.method("playzpop3", &autoplaysound::playzpop3);
    t.method("playzswoosh1", &autoplaysound::playzswoosh1);
    t.method("playzswoosh2", &autoplaysound::playzswoosh2);
    t.method("playzswoosh3", &autoplaysound::playzswoosh3);
}
ENGINE_DEFINE_TYPE(colliderpoint, "colliderpoint") {}
ENGINE_DEFINE_TYPE(movieplayer, "movieplayer") {
    t.field("movie", &movieplayer::movie);
    t.field("OnComplete", &movieplayer::OnComplete);
}

// --- Removal rules ------------------------------------------------------------------------

int autodestroyblackbars::autoScaleMode(const engine::ToolkitCamera&) {
    return 3;
}

void autodestroyblackbars::onEnable() {
    engine::ToolkitCamera* cam = engine::ToolkitCamera::sceneCamera();
    if (!cam) {
        zub::trace("autodestroyblackbars: no toolkit camera in the scene; " + name() + " kept");
        return;
    }
    constexpr int kFitHeight = 2;
    // autoScaleMode() returns 3 for any camera, so this holds whenever the scene has one; without
    // a camera the object was kept above.
    if (autoScaleMode(*cam) != kFitHeight) engine::destroy(&gameObject());
}

void autodestroycontainer::onEnable() {
    const engine::Transform::ChildList children = transform().children();  // a copy: re-parenting empties it
    // The children have to leave before the destroy below, or they would go down with the
    // container.
    for (engine::Transform* c : children)
        c->setParent(nullptr, true);
    engine::destroy(&gameObject());
}

// Either rule is enough. 1920x1080 at 500 dpi is 3.84 by 2.16 inches, so it counts as low; at 440
// dpi the width is 4.36 inches and 1920 is above 1399, so it does not. 1334x750 is low at any dpi.
bool autodestroyforlowres::lowRes(int width, int height, float dpi) {
    // Without a known dpi the inch rule cannot be applied (it would divide by zero).
    const bool small = dpi > 0.f && static_cast<float>(width) / dpi < 4.f &&
                       static_cast<float>(height) / dpi < 4.f;
    return small || std::max(width, height) <= 1399;
}

void autodestroyforlowres::onEnable() {
    if (lowRes(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi()))
        engine::destroy(&gameObject());
}

void autodisablegameobject::onEnable() {
    // The delayed call may come after the component was destroyed, so the callback captures a Ref
    // and does nothing once it reads null.
    engine::Ref<autodisablegameobject> self(this);
    zub::coroutine(
        [self] {
            if (autodisablegameobject* b = self.get()) b->disableme();
        },
        static_cast<float>(lifetime), inFrames, self);
}

void autodisablegameobject::disableme() {
    gameObject().setActive(false);
}

// --- Particle systems ---------------------------------------------------------------------

namespace {

// Polls until the particle system and its children are spent. The component is fetched anew after
// each wait because it can be destroyed while the routine sleeps. A missing particle system counts
// as spent, so such an object goes at the first check.
engine::Routine spentCheck(engine::Ref<autodestroyparticlesystem> self) {
    for (;;) {
        co_await engine::nextFrame();  // the slow segment: every 0.5 s
        autodestroyparticlesystem* b = self.get();
        if (!b) co_return;
        engine::ParticleSystem* p = b->ps.get();
        if (p && p->isAlive(true)) continue;
        if (!p) zub::trace("autodestroyparticlesystem: " + b->name() + " has no particle system");
        if (b->OnlyDeactivate)
            b->gameObject().setActive(false);
        else
            engine::destroy(&b->gameObject());
        co_return;
    }
}

// Uses two clocks: the particles advance by unscaled time, while the end is measured in game time
// since the level was loaded. With a duration of 2 and the game at half speed, the effect
// therefore runs for about 4 real seconds; while game time stands still it keeps moving and does
// not end.
engine::Routine unpaused(engine::Ref<autounpauseparticlesystem> self) {
    engine::Engine* e = engine::Engine::current();
    autounpauseparticlesystem* b = self.get();
    b->starttime = static_cast<float>(e->time().timeSinceLevelLoad());
    for (;;) {
        b = self.get();
        if (!b) co_return;
        engine::ParticleSystem* p = b->ps.get();
        if (!p) {
            zub::trace("autounpauseparticlesystem: " + b->name() + " has no particle system");
            break;
        }
        if (static_cast<float>(e->time().timeSinceLevelLoad()) - b->starttime >= p->duration) break;
        p->simulate(e->time().unscaledDeltaTime(), true, false);
        co_await engine::nextFrame();
    }
    // Reached when the duration is over or there is no particle system; in both cases the object
    // is removed.
    if ((b = self.get())) engine::destroy(&b->gameObject());
}

}  // namespace

void autodestroyparticlesystem::onEnable() {
    ps = gameObject().getComponent<engine::ParticleSystem>();
    // Without a scheduler no check is started, and the object stays until something else disables
    // or removes it.
    if (engine::RoutineScheduler* s = engine::findSystem<engine::RoutineScheduler>())
        s->run(spentCheck(this), engine::Segment::SlowUpdate, &gameObject());
}

void autodestroyparticlesystem::onDisable() {
    engine::destroy(&gameObject());
}

void autounpauseparticlesystem::onEnable() {
    ps = gameObject().getComponent<engine::ParticleSystem>();
    if (engine::RoutineScheduler* s = engine::findSystem<engine::RoutineScheduler>())
        s->run(unpaused(this), engine::Segment::Update, &gameObject());
}

// --- Sound ----------------------------------------------------------------------------------

void automutesound::vidopen() {
    // Read before muting, so that vidclose() sees the setting from before the video and leaves a
    // player's own mute in place.
    muted = g.mute;
    zub::mute(true);
}

void automutesound::vidclose() {
    if (!muted) zub::mute(false);
    adclose();
}

void automutesound::adclose() {
    // Closing at 100 s with a delay of 60 puts nextAd at 160. vidclose() ends here too, so a video
    // also pushes the next ad back.
    g.nextAd = zub::detail::realTime() + g.delayAd;
}

void autoplaysound::playzpop3() {
    zub::playsound("zpop3", 1, 0);
}
void autoplaysound::playzswoosh1() {
    zub::playsound("zswoosh1", 1, 0);
}
void autoplaysound::playzswoosh2() {
    zub::playsound("zswoosh2", 1, 0);
}
void autoplaysound::playzswoosh3() {
    zub::playsound("zswoosh3", 1, 0);
}

// --- Trigger point and movie --------------------------------------------------------------

void colliderpoint::onTriggerExit2D(engine::Collider2D&) {
    // The collider that left is not looked at: any exit sends the message.
    gameObject().sendMessageUpwards("cekjump");
}

void movieplayer::start() {
    zub::setplatform(0);
    engine::startRoutine(*this, PlayStreamingVideo(movie));
}

// The name is taken by value so that the routine owns its copy across the waits, even if `movie`
// changes meanwhile.
engine::Routine movieplayer::PlayStreamingVideo(std::string mov) {
    // Cleared before play(), so a completion reported from inside that call is not overwritten and
    // the loop below still ends.
    movieDone_ = false;
    engine::MoviePlayer* player = engine::findSystem<engine::MoviePlayer>();
    if (player) {
        engine::Ref<movieplayer> self(this);
        player->play(mov, engine::Color::black(), engine::MovieControlMode::CancelOnInput,
                     engine::MovieScalingMode::AspectFill, [self] {
                         // The player may report the end after this component has been destroyed,
                         // hence the Ref instead of a plain `this`.
                         if (movieplayer* m = self.get()) m->movieDone_ = true;
                     });
    } else {
        engine::logWarning("movieplayer: no movie player; '" + mov + "' skipped");
        movieDone_ = true;
    }
    while (!movieDone_)
        co_await engine::nextFrame();
    // Four frames, counted as next-frame steps: an end-of-frame wait entered from a routine that
    // resumed earlier in the same tick is resumed again after it finished (routine runner fault).
    for (int i = 0; i < 4; ++i)
        co_await engine::nextFrame();
    engine::logInfo("Video playback completed.");
    OnComplete.invoke();
}
