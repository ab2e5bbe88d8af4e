/*
 * Plays sound effects from the clips registered in g.zubsfx. Both players pass through playable,
 * which applies the mute flag and the registry check. An undelayed effect goes to the shared g.sfx
 * source, while delayed sounds and those the caller may stop get a temporary object.
 * loadSoundOnDemand fills the registry and has to run before a sound that is not yet there is
 * played.
 */
#include "framework/zub_sound.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"

namespace {

// A name can be registered with an empty or failed clip, so finding the key is not enough.
std::shared_ptr<engine::AudioClip> registered(const std::string& name) {
    auto it = g.zubsfx.find(name);
    return it != g.zubsfx.end() && it->second && it->second->ok() ? it->second : nullptr;
}

// The shared checks of both players: muted or unregistered names trace and give none.
std::shared_ptr<engine::AudioClip> playable(const std::string& name) {
    // Mute is tested first, so a missing sound is not reported while muted.
    if (g.mute) {
        zub::trace("** MUTE ** Sound " + name);
        return nullptr;
    }
    auto clip = registered(name);
    if (!clip) zub::trace("Warning! Sound " + name + " not found!");
    return clip;
}

engine::AudioSource* tempAudio(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                               float delay) {
    engine::GameObject* o = engine::GameObject::create("temp audio");
    auto* src = o->addComponent<engine::AudioSource>();
    src->clip = clip;
    src->volume = volume;
    src->playDelayed(delay > 0.f ? delay : 0.f);
    // The object is removed after the delay plus the clip's length: a 1.5 s clip delayed by 0.5 s
    // lives 2 s. A negative delay counts as 0.
    zub::kill(o, static_cast<float>(clip->length()) + (delay > 0.f ? delay : 0.f));
    return src;
}

}  // namespace

void zub::playsound(const std::string& name, float volume, float delay) {
    auto clip = playable(name);
    if (!clip) return;
    if (delay > 0.f) {
        tempAudio(clip, volume, delay);
        return;
    }
    engine::AudioSource* sfx = g.sfx.get();
    if (!sfx) {
        trace("Warning! Sound " + name + " not played: no sound source \"sfx\"");
        return;
    }
    sfx->playOneShot(clip, volume);
}

void zub::playbuttonsfx() {
    playsound(g.buttonsfx, 1.f, 0.f);
}

// The listener volume silences what is already playing, and g.mute stops new sounds from starting.
void zub::mute(bool silent) {
    engine::AudioListener::setVolume(silent ? 0.f : 1.f);
    g.mute = silent;
}

// The picture follows g.mute, so call this after mute to show the new state.
void zub::showsoundbutton() {
    if (engine::GameObject* b = find("buttonsound"))
        setpic(b, g.mute ? "button_sound_off" : "button_sound_on");
}

engine::Ref<engine::AudioSource> zub::playsoundclip(const std::string& nama, float volume,
                                                    float delay) {
    // The registry, not the name list, decides: a listed sound whose file failed has no clip.
    auto clip = playable(nama);
    if (!clip) return {};
    return tempAudio(clip, volume, delay);
}

// The reference may be empty by now, since tempAudio's object is removed once its time is up.
void zub::stopsoundclip(engine::Ref<engine::AudioSource> it) {
    engine::AudioSource* s = it.get();
    if (s && s->gameObject().activeInHierarchy() && s->enabled() && s->isPlaying()) s->stop();
}

bool zub::loadSoundOnDemand(const std::string& name) {
    if (registered(name)) return true;
    // A failed attempt stays in the registry as an empty entry, so the file is tried once.
    if (!safeName(name) || g.zubsfx.count(name)) return false;
    auto clip = engine::AudioClip::load(g.resourcesdir + "audio/" + name);
    g.zubsfx[name] = clip->ok() ? clip : nullptr;
    return clip->ok();
}
