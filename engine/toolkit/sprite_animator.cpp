/*
 * Moves a fractional position through a clip and hands the frame it falls on to the object's
 * SpriteBase. play() and playFromFrame() look the clip up and go through begin(), which resets
 * speed, position and state; advance() then adds to the position, and show() passes on just the
 * frames that differ from the last one. The library name is resolved when needed, so it can be set
 * before the library is registered.
 */
#include "engine/toolkit/sprite_animator.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/instance_list.hpp"
#include "engine/core/log.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_base.hpp"

namespace engine {

namespace {
InstanceList<SpriteAnimator>& animators() {
    // Built on first use, so the list exists whatever the order in which static objects are
    // initialised.
    static InstanceList<SpriteAnimator> list;
    return list;
}
}  // namespace

SpriteAnimator::SpriteAnimator() {
    animators().add(this);
}
SpriteAnimator::~SpriteAnimator() {
    animators().remove(this);
}
std::vector<SpriteAnimator*> SpriteAnimator::all() {
    return animators().snapshot();
}

ENGINE_DEFINE_TYPE(SpriteAnimator, "SpriteAnimator") {
    t.field("library", &SpriteAnimator::library);
    t.field("defaultClip", &SpriteAnimator::defaultClip);
    t.field("playAutomatically", &SpriteAnimator::playAutomatically);
    t.field("completed", &SpriteAnimator::completed);
    // play is overloaded, so the cast picks the version without arguments.
    t.method("play", static_cast<bool (SpriteAnimator::*)()>(&SpriteAnimator::play));
    t.method("pause", &SpriteAnimator::pause);
    t.method("resume", &SpriteAnimator::resume);
    t.method("stop", &SpriteAnimator::stop);
}

void SpriteAnimator::setLibrary(std::shared_ptr<ClipLibrary> lib) {
    lib_ = std::move(lib);
    library = lib_ ? lib_->name() : std::string();
    libName_ = library;
    // The clip belongs to the library being let go, so the pointer must not be kept past this
    // call.
    clip_ = nullptr;
    playing_ = paused_ = false;
    shown_ = -1;
}

ClipLibrary* SpriteAnimator::clipLibrary() const {
    // Looks again when library was written directly, or when the last lookup found nothing, so a
    // library registered later is picked up.
    if (libName_ != library || (!lib_ && !library.empty())) {
        libName_ = library;
        lib_ = library.empty() ? nullptr : ClipLibrary::find(library);
    }
    return lib_.get();
}

bool SpriteAnimator::begin(const Clip* c, int frame) {
    // A clip's frames can lie on several pages: all are asked for now, before their frames show.
    c->prefetch();
    clip_ = c;
    fps_ = c->fps;
    position_ = c->positionOf(frame);
    playing_ = true;
    paused_ = false;
    // Forgets the last index, or show() would skip the new clip when it starts on the same number,
    // such as frame 0 after frame 0.
    shown_ = -1;
    show(c->frameAt(position_));
    return true;
}

bool SpriteAnimator::play(std::string_view clipName) {
    ClipLibrary* lib = clipLibrary();
    const Clip* c = lib ? lib->clip(clipName) : nullptr;
    if (!c) {
        logError(
            LogModule::Toolkit,
            "SpriteAnimator on '" + name() + "': clip '" + std::string(clipName) + "' not found" +
                (lib ? " in library '" + lib->name() + "'" : std::string(" (no clip library)")));
        return false;
    }
    if (c == clip_ && playing_) {
        paused_ = false;
        return true;
    }
    return begin(c, 0);
}

bool SpriteAnimator::play() {
    if (clip_) {
        if (playing_) {
            paused_ = false;
            return true;
        }
        return begin(clip_, 0);
    }
    if (defaultClip.empty()) return false;
    return play(defaultClip);
}

bool SpriteAnimator::playFromFrame(std::string_view clipName, int frame) {
    ClipLibrary* lib = clipLibrary();
    const Clip* c = lib ? lib->clip(clipName) : nullptr;
    if (!c) {
        logError(LogModule::Toolkit, "SpriteAnimator on '" + name() + "': clip '" +
                                         std::string(clipName) + "' not found");
        return false;
    }
    return begin(c, frame);
}

bool SpriteAnimator::playFromFrame(int frame) {
    if (!clip_) return defaultClip.empty() ? false : playFromFrame(defaultClip, frame);
    return begin(clip_, frame);
}

void SpriteAnimator::prefetchClip() const {
    if (clip_) {
        clip_->prefetch();
    } else if (const ClipLibrary* lib = defaultClip.empty() ? nullptr : clipLibrary()) {
        if (const Clip* c = lib->clip(defaultClip)) c->prefetch();
    }
}

void SpriteAnimator::pause() {
    // paused_ is set just while playing_ is true, so resume() has nothing to continue after
    // stop().
    if (playing_) paused_ = true;
}

void SpriteAnimator::resume() {
    paused_ = false;
}

void SpriteAnimator::stop() {
    playing_ = false;
    paused_ = false;
}

int SpriteAnimator::currentFrame() const {
    // shown_ is -1 for a clip without frames; that reads as 0 here.
    return clip_ ? std::max(shown_, 0) : -1;
}

int SpriteAnimator::frameCount() const {
    return clip_ ? clip_->frameCount() : 0;
}

void SpriteAnimator::setFrame(int frame) {
    if (!clip_ || clip_->frames.empty()) return;
    position_ = clip_->positionOf(frame);
    show(clip_->frameAt(position_));
}

void SpriteAnimator::advance(float seconds) {
    if (!clip_ || !playing_ || paused_ || seconds <= 0) return;
    // At 30 fps, 0.1 seconds adds 3 frames.
    position_ += static_cast<double>(seconds) * fps_;
    if (clip_->finishedAt(position_)) {
        // Playback ends before the handlers run, so one that plays another clip is not stopped
        // again; done still names the finished clip.
        const Clip* done = clip_;
        position_ = done->frameCount() - 1;
        show(done->frameCount() - 1);
        playing_ = false;
        completed.invoke();
        if (onCompleted) onCompleted(*this, *done);
        return;
    }
    show(clip_->frameAt(position_));
}

void SpriteAnimator::show(int frame) {
    if (!clip_ || frame < 0 || frame >= clip_->frameCount() || frame == shown_) return;
    shown_ = frame;
    SpriteBase* sprite = gameObject().getComponent<SpriteBase>();
    if (!sprite) {
        if (!loggedNoSprite_)
            logError(LogModule::Toolkit,
                     "SpriteAnimator on '" + name() + "': no Sprite or SlicedSprite on the object");
        loggedNoSprite_ = true;
        return;
    }
    // An unresolved frame has a null collection, which makes the sprite show nothing.
    const ClipFrame& f = clip_->frames[frame];
    sprite->setSprite(f.collection, f.index);
}

void SpriteAnimator::awake() {
    if (playAutomatically && !defaultClip.empty() && !clip_) play(defaultClip);
}

// Second chance for a library that was not registered at awake(); a clip chosen since then is left
// alone.
void SpriteAnimator::start() {
    if (playAutomatically && !defaultClip.empty() && !clip_) play(defaultClip);
}

}  // namespace engine
