/*
 * Sets up the shared sound-effect source, plays a single sound after a delay, and turns 2D trigger
 * contacts into messages. The three behaviours work independently of one another.
 */
#include "framework/zubsound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubcall.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(zubsound, "zubsound") {
    t.field("audiosource", &zubsound::audiosource);
}

ENGINE_DEFINE_TYPE(zubdelayedsound, "zubdelayedsound") {
    t.field("nama", &zubdelayedsound::nama);
    t.field("delay", &zubdelayedsound::delay);
    t.field("volume", &zubdelayedsound::volume);
}

ENGINE_DEFINE_TYPE(zubtrigger, "zubtrigger") {
    t.field("methodName", &zubtrigger::methodName);
    t.field("value", &zubtrigger::value);
}

void zubsound::awake() {
    audiosource = gameObject().getComponent<engine::AudioSource>();
    if (!audiosource) zub::trace("zubsound: no audio source on " + gameObject().name());
    // Assigned even when no source was found, which leaves g.sfx empty; a later zubsound replaces
    // the source of an earlier one.
    g.sfx = audiosource;
    if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(&gameObject());
}

void zubsound::start() {
    // Only reports the setting; nothing is silenced here.
    if (g.mute) zub::trace("*** Mute is set to TRUE. No audio will be played. ************");
}

void zubdelayedsound::start() {
    // The callback may outlive the object (scene change): it holds values and a ref only.
    engine::Ref<engine::GameObject> self(&gameObject());
    std::string name = nama;
    float vol = volume;
    zub::coroutine(
        [self, name, vol] {
            // Played without testing self, so the sound does not depend on the object still
            // existing.
            zub::playsound(name, vol, 0.f);
            engine::destroy(self.get());
        },
        delay, false);
}

void zubtrigger::onTriggerEnter2D(engine::Collider2D&) {
    // The other collider is ignored: whatever touches the trigger, the same message and value are
    // sent.
    gameObject().sendMessageUpwards(methodName, value);
}
