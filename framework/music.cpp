/*
 * Plays one audio clip through the object's AudioSource, with optional fades that run as routines.
 * The start step loads the clip, applies the stored volume and picks fade-in, fade-out or plain
 * playback. Both fades share one routine handle and one speed, so starting either replaces the
 * other. The stored volume is the fade-in's target, and a completed fade-out destroys the object.
 */
#include "framework/music.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(music, "music") {
    t.field("nama", &music::nama);
    t.field("fadein", &music::fadein);
    t.field("fadeout", &music::fadeout);
    t.field("loop", &music::loop);
    t.field("fadespeed", &music::fadespeed);
    t.field("audiofile", &music::audiofile);
    t.field("vol", &music::vol);
    t.method("play", &music::play);
    t.method("stop", &music::stop);
    t.method("pause", &music::pause);
    t.method("unpause", &music::unpause);
    t.method("die", &music::die);
    t.method("fadeinmusic", &music::fadeinmusic);
    t.method("fadeoutmusic", &music::fadeoutmusic);
}

engine::AudioSource* music::source() {
    if (!audiosource) audiosource = gameObject().getComponent<engine::AudioSource>();
    return audiosource.get();
}

// With the default fadespeed of 0.4 this gives 0.02 per frame; 0 or a negative speed gives the
// 0.001 floor, so both fade loops keep moving towards their end.
float music::step() const {
    return std::max(fadespeed * 0.05f, kMinFadeStep);
}

void music::start() {
    engine::AudioSource* src = source();
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::load(audiofile);
    if (!src || !clip->ok()) {
        zub::trace("Failed to load music file " + audiofile);
        return;
    }
    src->clip = clip;
    src->volume = vol;  // a volume set before this frame had no source to go to
    if (fadein) {
        fadeinmusic(0);
    } else if (fadeout) {
        fadeoutmusic(0);
    } else {
        src->loop = loop;
        src->play();
    }
    // A fade-out ends in die(), so only an object that is still alive is kept across scenes.
    if (isAlive())
        if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(&gameObject());
}

void music::onDestroy() {
    if (engine::AudioSource* src = audiosource.get()) src->stop();
}

void music::fadeinmusic(float speed) {
    if (speed != 0.f) fadespeed = speed;
    // The running fade must stop first, or two routines would step the same volume.
    engine::stopRoutine(co);
    co = engine::startRoutine(*this, fadeInRoutine());
}

void music::fadeoutmusic(float speed) {
    if (speed != 0.f) fadespeed = speed;
    engine::stopRoutine(co);
    co = engine::startRoutine(*this, fadeOutRoutine());
}

engine::Routine music::fadeInRoutine() {
    engine::AudioSource* src = source();
    if (!src) co_return;
    const float target = vol;
    src->volume = 0.f;
    src->loop = loop;
    src->play();
    // Stops at 90% of the target and then snaps to it: a target of 1 takes about 45 frames at
    // 0.02. A target of 0 skips the loop.
    while (static_cast<double>(target) * 0.9 > static_cast<double>(src->volume)) {
        src->volume += step();
        co_await engine::nextFrame();
        // The source may have gone while the routine was suspended, so it is fetched again after
        // each wait.
        if (!(src = source())) co_return;
    }
    vol = target;
    src->volume = target;
}

engine::Routine music::fadeOutRoutine() {
    engine::AudioSource* src = source();
    if (src && src->isPlaying()) {
        while (src->volume > 0.02f) {
            src->volume -= step();
            co_await engine::nextFrame();
            if (!(src = source())) co_return;
        }
        vol = 0.f;
        src->volume = 0.f;
    }
    if (src) src->stop();
    die();
}

void music::play() {
    if (engine::AudioSource* src = source()) src->play();
}
void music::stop() {
    if (engine::AudioSource* src = source()) src->stop();
}
void music::pause() {
    if (engine::AudioSource* src = source()) src->pause();
}
void music::unpause() {
    if (engine::AudioSource* src = source()) src->unpause();
}

void music::die() {
    zub::kill(&gameObject(), 0.f);
}

// Uses only the cached source; before start() has run, the value waits in vol.
void music::volume(float value) {
    if (value == vol) return;
    vol = value;
    if (engine::AudioSource* src = audiosource.get()) src->volume = value;
}
