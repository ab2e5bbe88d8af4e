/*
 * Decides once whether sound is audible, from the config, else the current engine, else the first
 * onAnimate, then advances every AudioSource by one fixed tick per animation step.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"

namespace engine {

AudioSystem::AudioSystem(AudioConfig config) : config_(config) {
    if (config_.playback) {
        audio_device::setPlayback(*config_.playback);
        decided_ = true;
    } else if (Engine* e = Engine::current()) {
        audio_device::setPlayback(!e->config().headless);
        decided_ = true;
    }
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : AudioSource::all())
        s->stop();
}

void AudioSystem::onAnimate(Engine& engine) {
    // Reached only when construction found neither a playback setting nor a current engine, so
    // headless is read here instead.
    if (!decided_) {
        audio_device::setPlayback(!engine.config().headless);
        decided_ = true;
    }
    // Snapshot: nothing here creates sources, but stay safe against it.
    std::vector<AudioSource*> sources = AudioSource::all();
    for (AudioSource* s : sources)
        s->advance(Time::kTickSeconds);
}

}  // namespace engine
