#pragma once
// Plays clips of a clip library on the sprite (or sliced sprite) of its object. Clips advance
// at tick step 6 by the scaled delta, so a time scale of 0 holds them.
//
// play(name) of the clip already playing changes nothing; of a paused clip it continues; of any
// other clip, or of a stopped or finished one, it starts at frame 0. stop() keeps the frame on
// show. A once clip that plays past its last frame stops on it and reports completion.
#include <vector>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/value.hpp"

namespace engine {

class ClipLibrary;
struct Clip;
class SpriteBase;

class SpriteAnimator : public Behaviour {
    ENGINE_TYPE(SpriteAnimator, Behaviour)

    SpriteAnimator();
    ~SpriteAnimator() override;
    /// Every live animator in creation order (a copy: safe to make or destroy meanwhile).
    static std::vector<SpriteAnimator*> all();

    std::string library;      // registered library name (templates)
    std::string defaultClip;  // clip played by play() when none was chosen
    bool playAutomatically = false;
    /// Invoked when a once clip completes.
    EventList completed;
    /// Called when a once clip completes (after `completed`).
    std::function<void(SpriteAnimator&, const Clip&)> onCompleted;

    /// Uses the library; null clears it (and the clip).
    void setLibrary(std::shared_ptr<ClipLibrary> lib);
    /// The library in use (from `library` when not set directly); null when none.
    ClipLibrary* clipLibrary() const;

    /// See the rules above; false (logged) when the library has no such clip.
    bool play(std::string_view clipName);
    /// Plays the current clip (or defaultClip) by the rules above; false when there is none.
    bool play();
    /// Starts the clip at `frame` (clamped into the clip); false (logged) when there is no such
    /// clip.
    bool playFromFrame(std::string_view clipName, int frame);
    bool playFromFrame(int frame);
    /// Asks for the pages of the clip it plays, or of its default clip before it plays.
    void prefetchClip() const;
    void pause();
    /// Continues a paused clip; nothing otherwise.
    void resume();
    void stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    /// The clip chosen last; null before any.
    const Clip* currentClip() const { return clip_; }
    /// Frame on show counted from 0; -1 without a clip.
    int currentFrame() const;
    /// Shows the frame (clamped) and continues from it when playing; nothing without a clip.
    void setFrame(int frame);
    /// Frames of the current clip; 0 without one.
    int frameCount() const;
    /// Frames per second of this animator's playback (the clip's until set); 0 without a clip.
    float clipFps() const { return clip_ ? fps_ : 0.f; }
    /// Playback speed for the current clip (until another clip is played); negative is 0.
    void setClipFps(float fps) { fps_ = fps < 0 ? 0 : fps; }

    /// Advances playback by `seconds` (the system calls this with the scaled delta).
    void advance(float seconds);

    void awake() override;
    void start() override;

private:
    void show(int frame);
    bool begin(const Clip* c, int frame);
    mutable std::shared_ptr<ClipLibrary> lib_;
    mutable std::string libName_;
    const Clip* clip_ = nullptr;
    double position_ = 0;
    float fps_ = 0;
    int shown_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    bool loggedNoSprite_ = false;
};

}  // namespace engine
