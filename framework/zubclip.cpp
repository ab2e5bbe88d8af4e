/*
 * Plays a sprite clip on the child object `a` through a SpriteAnimator and keeps it in step with
 * the game's pause state. started() finds or adds the animator and starts the clip; until then the
 * controls only change the playing flag and currentframe() gives -1. The zub functions at the end
 * work on a plain object and pick whichever animation component it carries.
 */
#include "framework/zubclip.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(zubclip, "zubclip") {
    t.field("ska", &zubclip::ska);
    t.field("pivotX", &zubclip::pivotX);
    t.field("pivotY", &zubclip::pivotY);
}

void zubclip::started() {
    playing = true;
    playafterpause = false;
    engine::GameObject* art = a.get();
    if (!art) {
        zub::trace(go->name() + ": zubclip has no child 'a'!");
        return;
    }
    engine::SpriteAnimator* anim = art->getComponent<engine::SpriteAnimator>();
    // The child need not carry an animator of its own; one is added on demand.
    if (!anim) anim = art->addComponent<engine::SpriteAnimator>();
    animator = anim;
    // The object's name selects both the library and the clip, so it has to match the registered
    // clip name when this runs.
    auto lib = g.zubclips.find(go->name());
    anim->setLibrary(lib == g.zubclips.end() ? nullptr : lib->second);
    anim->play(go->name());
    if (engine::SpriteBase* s = art->getComponent<engine::SpriteBase>()) {
        zub::setsortinglayer(s, sortinglayer);
        zub::setsortingorder(s, sortingorder);
    }
    totalframes = anim->frameCount();
}

void zubclip::update() {
    engine::SpriteAnimator* anim = animator.get();
    // Pausing the game turns playing off, so this branch runs once per pause. playafterpause
    // records that the game pause did it: a clip the caller had already stopped never gets the
    // mark here and stays stopped when g.paused returns to 0.
    if (g.paused == 1 && playing) {
        pause();
        playafterpause = true;
    } else if (g.paused == 0 && !playing && playafterpause) {
        // Continue where the pause left it: playing again must not jump to the first frame.
        playing = true;
        if (anim && anim->isPaused())
            anim->resume();
        else if (anim)
            anim->play();
        playafterpause = false;
    }
}

void zubclip::play() {
    playing = true;
    if (auto* anim = animator.get()) anim->play();
}

void zubclip::pause() {
    playing = false;
    if (auto* anim = animator.get()) anim->pause();
}

void zubclip::resume() {
    playing = true;
    if (auto* anim = animator.get()) anim->resume();
}

void zubclip::stop() {
    playing = false;
    if (auto* anim = animator.get()) anim->stop();
}

float zubclip::fps() {
    auto* anim = animator.get();
    return anim ? anim->clipFps() : 0.f;
}

void zubclip::fps(float value) {
    if (auto* anim = animator.get()) anim->setClipFps(value);
}

int zubclip::currentframe() {
    auto* anim = animator.get();
    return anim ? anim->currentFrame() : -1;
}

void zubclip::currentframe(int n) {
    if (auto* anim = animator.get()) anim->setFrame(n);
}

void zubclip::gotoandplay(int n) {
    playing = true;
    if (auto* anim = animator.get()) anim->playFromFrame(n);
}

void zubclip::gotoandstop(int n) {
    playing = false;
    if (auto* anim = animator.get()) {
        anim->setFrame(n);
        anim->stop();
    }
}

int zub::getcurrentframe(engine::GameObject* o) {
    if (!o) return -1;
    // The part animation is asked first, then the clip, then a bare animator, and the first one
    // present decides. A null object or one with none of them gives -1.
    if (auto* ani = o->getComponent<zubanimation>()) return ani->currentframe();
    if (auto* clip = o->getComponent<zubclip>()) return clip->currentframe();
    if (auto* anim = o->getComponent<engine::SpriteAnimator>()) return anim->currentFrame();
    trace("zub.getcurrentframe failed for " + o->name());
    return -1;
}

void zub::setcurrentframe(engine::GameObject* o, int n) {
    if (!o) return;
    if (auto* ani = o->getComponent<zubanimation>()) {
        ani->currentframe(n);
    } else if (auto* clip = o->getComponent<zubclip>()) {
        clip->currentframe(n);
    } else if (auto* anim = o->getComponent<engine::SpriteAnimator>()) {
        // A bare animator is set playing from frame n, whereas the two branches above change only
        // the frame and leave the playing flag alone.
        anim->playFromFrame(n);
    } else {
        trace("zub.setcurrentframe failed for " + o->name());
    }
}

void zub::pauseallanimations() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    for (engine::GameObject* o : e->allObjects()) {
        // Destroyed objects can still be in the list and are passed over. Inactive ones are
        // skipped as well, so their animations keep the state they had.
        if (!o->isAlive() || !o->activeInHierarchy()) continue;
        for (auto* ani : o->getComponents<zubanimation>())
            ani->playing = false;
        // The animators are paused directly, so the playing flag of a zubclip that uses one stays
        // as it was.
        for (auto* anim : o->getComponents<engine::SpriteAnimator>())
            anim->pause();
    }
}
