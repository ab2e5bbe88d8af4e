#pragma once
// A sound emitter on an object. One main voice (clip, loop, play / playDelayed / stop / pause)
// plus any number of one-shots that overlap freely, each with its own volume scale.
//
// All state and timing live in engine time, so a headless run (silent, nothing mixed) and a
// window run (forwarded to SDL_mixer) agree: a voice advances by the unscaled tick (times pitch)
// each tick at the AudioSystem's step, a non-looping voice ends once its clip's length has
// passed, a delayed voice starts after its delay, pause holds the time. Without an AudioSystem
// nothing advances. Disabling or destroying the source stops all its voices.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
    ENGINE_TYPE(AudioSource, Behaviour)

    AudioSource();
    ~AudioSource() override;

    /// Clip of the main voice; taken by play(), so changing it does not alter a voice that plays.
    std::shared_ptr<AudioClip> clip;
    /// 0..1, applied to every voice of the source (read each tick).
    float volume = 1.f;
    /// Read each tick: turning it off lets the main voice end at the end of its current pass.
    bool loop = false;
    /// Playback rate for timing; the mixer plays at rate 1 whatever this says.
    float pitch = 1.f;

    /// (Re)starts the main voice from 0; nothing without a clip or while inactive.
    void play();
    /// Starts the main voice after `seconds` (unscaled); counts as playing meanwhile.
    void playDelayed(float seconds);
    /// Ends the main voice and every one-shot.
    void stop();
    /// Holds every voice where it is; isPlaying() reads false until unpause().
    void pause();
    void unpause();
    /// A voice of this source is scheduled or sounding and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Seconds into the main voice's clip (0 when none; within one pass for loops).
    float time() const;
    /// Plays a clip once on top of whatever plays, at volume × volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    /// Advances every voice by `seconds` of unscaled time and syncs the mixer (AudioSystem).
    void advance(double seconds);
    /// Re-applies volumes to the mixer (listener volume changed).
    void syncMixer();

    void onDisable() override;
    void onDestroy() override;

    /// Every live source (AudioSystem iterates it).
    static const std::vector<AudioSource*>& all();

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.f;
        double delay = 0;
        double position = 0;
        int channel = -1;
        bool mixerPaused = false;
    };
    bool advanceVoice(Voice& v, double seconds, bool loops);
    void syncVoice(Voice& v, bool loops);
    void release(Voice& v);
    bool canPlay() const;

    std::unique_ptr<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
