/*
 * Plays a clip and any number of overlapping one-shots per source, each as a voice with its own
 * position and mixer channel. advance() moves the positions and ends voices by clip length, so
 * timing is the same with or without a sound device. syncVoice() then carries start, volume and
 * pause over to the mixer. All sources sit in one registry, through which the listener's volume
 * and pause reach them.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// Tolerance for sums of 1/60 steps (and float delays) that should land exactly on a length.
constexpr double kEpsilon = 1e-6;

std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

struct ListenerState {
    float volume = 1.f;
    bool paused = false;
};

ListenerState& listener() {
    static ListenerState s;
    return s;
}

}  // namespace

float AudioListener::volume() {
    return listener().volume;
}

void AudioListener::setVolume(float v) {
    // A NaN or infinite volume becomes 0, silence.
    listener().volume = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
    for (AudioSource* s : AudioSource::all())
        s->syncMixer();
}

bool AudioListener::paused() {
    return listener().paused;
}

void AudioListener::setPaused(bool on) {
    listener().paused = on;
    for (AudioSource* s : AudioSource::all())
        s->syncMixer();
}

ENGINE_DEFINE_TYPE(AudioSource, "AudioSource") {
    t.field("volume", &AudioSource::volume);
    t.field("loop", &AudioSource::loop);
    t.field("pitch", &AudioSource::pitch);
    t.method("play", &AudioSource::play);
    t.method("stop", &AudioSource::stop);
    t.method("pause", &AudioSource::pause);
    t.method("unpause", &AudioSource::unpause);
}

AudioSource::AudioSource() {
    registry().push_back(this);
}

AudioSource::~AudioSource() {
    // Gives the channels back before the source leaves the registry, so none stays busy without an
    // owner.
    stop();
    std::erase(registry(), this);
}

const std::vector<AudioSource*>& AudioSource::all() {
    return registry();
}

bool AudioSource::canPlay() const {
    if (isActiveAndEnabled()) return true;
    logWarning(LogModule::Audio,
               "source on '" + name() + "' is inactive or disabled; nothing plays");
    return false;
}

void AudioSource::play() {
    playDelayed(0.f);
}

void AudioSource::playDelayed(float seconds) {
    // Checked before the old voice is released: a refused play leaves the current sound running.
    if (!clip || !canPlay()) return;
    if (main_) release(*main_);
    main_ = std::make_unique<Voice>();
    main_->clip = clip;
    main_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // Starting the clip also lifts a pause from the one-shots, whose channels resume at the next
    // sync.
    paused_ = false;
    syncVoice(*main_, loop);
}

void AudioSource::stop() {
    if (main_) release(*main_);
    main_.reset();
    for (Voice& v : oneShots_)
        release(v);
    oneShots_.clear();
}

void AudioSource::pause() {
    paused_ = true;
    syncMixer();
}

void AudioSource::unpause() {
    paused_ = false;
    syncMixer();
}

bool AudioSource::isPlaying() const {
    // A voice still waiting out its delay counts as playing; the listener's pause is not
    // considered.
    return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() const {
    if (!main_ || main_->delay > 0) return 0.f;
    return static_cast<float>(main_->position);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !canPlay()) return;
    Voice v;
    v.clip = std::move(oneShot);
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 0.f;
    oneShots_.push_back(std::move(v));
    syncVoice(oneShots_.back(), false);
}

void AudioSource::release(Voice& v) {
    audio_device::halt(v.channel);
    // -1 marks the voice as not started, so a later syncVoice() may start it again.
    v.channel = -1;
}

// Returns false when the voice has ended.
bool AudioSource::advanceVoice(Voice& v, double seconds, bool loops) {
    double t = seconds;
    if (v.delay > 0) {
        if (v.delay > t + kEpsilon) {
            v.delay -= t;
            return true;
        }
        // The step's remainder after the delay is played: a delay of 0.5 in a step of 0.75 leaves
        // 0.25.
        t = std::max(0.0, t - v.delay);
        v.delay = 0;
    }
    // A negative pitch holds the position still instead of running it backwards.
    v.position += t * std::max(pitch, 0.f);
    double len = v.clip->length();
    if (v.position + kEpsilon < len) return true;
    // A looping clip of length 0 ends too, since fmod by 0 gives NaN.
    if (!loops || len <= 0) return false;
    // Keeps the overshoot: position 2.5 in a clip of 2 seconds becomes 0.5. A remainder within
    // kEpsilon of the end counts as the start.
    v.position = std::fmod(v.position, len);
    if (v.position + kEpsilon >= len) v.position = 0;
    // The mixer chunk may have been started without looping (loop turned on later).
    if (v.channel >= 0 && !audio_device::playing(v.channel)) release(v);
    return true;
}

void AudioSource::advance(double seconds) {
    if (AudioListener::paused() || paused_) return;
    if (main_ && !advanceVoice(*main_, seconds, loop)) {
        release(*main_);
        main_.reset();
    }
    for (Voice& v : oneShots_)
        if (!advanceVoice(v, seconds, false)) {
            release(v);
            // An empty clip marks the voice as ended; erasing waits until after the loop, which
            // would otherwise lose its place.
            v.clip.reset();
        }
    std::erase_if(oneShots_, [](const Voice& v) { return !v.clip; });
    // Starts voices whose delay has just run out and restarts a loop released by advanceVoice().
    syncMixer();
}

void AudioSource::syncVoice(Voice& v, bool loops) {
    if (!audio_device::playback()) return;
    bool hold = paused_ || AudioListener::paused();
    float vol = std::clamp(volume, 0.f, 1.f) * v.volumeScale * AudioListener::volume();
    if (v.channel < 0) {
        // A delayed or held voice takes no channel yet.
        if (v.delay > 0 || hold) return;
        // On -1 the voice keeps its timing, and the next sync tries again.
        v.channel = v.clip->startOnMixer(loops, vol);
        v.mixerPaused = false;
        return;
    }
    audio_device::setVolume(v.channel, vol);
    if (hold != v.mixerPaused) {
        audio_device::setPaused(v.channel, hold);
        v.mixerPaused = hold;
    }
}

void AudioSource::syncMixer() {
    if (main_) syncVoice(*main_, loop);
    for (Voice& v : oneShots_)
        syncVoice(v, false);
}

void AudioSource::onDisable() {
    // The voices are dropped, not held, so enabling the source again does not resume them.
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
