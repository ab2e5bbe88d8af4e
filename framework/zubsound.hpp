#pragma once
// Small sound behaviours: the persistent shared sound-effect source (`zubsound`, on the "sfx"
// template), a sound that plays after a delay (`zubdelayedsound`), and a trigger that forwards
// contacts as upward messages (`zubtrigger`).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
class Collider2D;
}  // namespace engine

class zubsound : public engine::Behaviour {
    ENGINE_TYPE(zubsound, engine::Behaviour)
    engine::Ref<engine::AudioSource> audiosource;

    /// Takes its audio source as g.sfx and makes its object persistent.
    void awake() override;
    void start() override;
};

class zubdelayedsound : public engine::Behaviour {
    ENGINE_TYPE(zubdelayedsound, engine::Behaviour)
    std::string nama;
    float delay = 0;  ///< real seconds
    float volume = 1;

    /// Plays `nama` after `delay` real seconds, then destroys its own object.
    void start() override;
};

class zubtrigger : public engine::Behaviour {
    ENGINE_TYPE(zubtrigger, engine::Behaviour)
    std::string methodName;
    float value = 0;

    /// Sends `methodName` with `value` to its object and up through its ancestors.
    void onTriggerEnter2D(engine::Collider2D& other) override;
};
