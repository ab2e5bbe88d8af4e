#pragma once
// One looping track on its own object (found by its object name, the track name). The clip is
// loaded from `audiofile` on the first frame; from then on the object survives scene changes.
// Fades step the source's volume once per frame by `fadespeed` x 0.05.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class AudioSource;
}

class music : public engine::Behaviour {
    ENGINE_TYPE(music, engine::Behaviour)
    engine::Ref<engine::AudioSource> audiosource;
    std::string nama;
    bool fadein = false;
    bool fadeout = false;
    bool loop = true;
    float fadespeed = 0.4f;
    std::string audiofile = "sfx/zloop";
    float vol = 1;
    engine::RoutineHandle co;

    /// Smallest volume step of a fade per frame, so that a speed of 0 still ends.
    static constexpr float kMinFadeStep = 0.001f;

    /// (Re)starts the fade-in to `volume`; a speed other than 0 replaces `fadespeed` first.
    void fadeinmusic(float speed);
    /// (Re)starts the fade-out; the object is removed when it ends.
    void fadeoutmusic(float speed);
    void play();
    void stop();
    void pause();
    void unpause();
    /// Removes its object at once.
    void die();
    float volume() const { return vol; }
    /// Stores the target volume; the source takes it now or, before the first frame, then.
    void volume(float value);

    void start() override;
    void onDestroy() override;

private:
    engine::AudioSource* source();
    float step() const;
    engine::Routine fadeInRoutine();
    engine::Routine fadeOutRoutine();
};
