#pragma once
// Sound effects by name: the shared source g.sfx for sounds that start now, a temporary
// "temp audio" object for sounds that start later (or that the caller wants to stop early),
// and the mute switch on the listener. Muted or unregistered names only trace and play nothing.
#include <string>

#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
}

namespace zub {

/// Plays the registered sound `name` at `volume` (0..1) now on g.sfx, or after `delay` real
/// seconds on a temporary source destroyed after clip length + delay seconds.
void playsound(const std::string& name, float volume = 1.f, float delay = 0.f);
/// playsound(g.buttonsfx, 1, 0).
void playbuttonsfx();
/// Listener volume 0 and g.mute true, or volume 1 and g.mute false.
void mute(bool silent);
/// The picture of the object "buttonsound" (when present) follows g.mute.
void showsoundbutton();
/// The temporary source playing the registered sound `nama` after `delay` seconds (removed after
/// clip length + delay); none when muted or not registered.
engine::Ref<engine::AudioSource> playsoundclip(const std::string& nama, float volume, float delay);
/// Stops the source when it still exists, is active and enabled, and plays.
void stopsoundclip(engine::Ref<engine::AudioSource> it);
/// Registers `name` from "audio/" + name when it is not registered yet (tried once per name);
/// true when it is registered afterwards.
bool loadSoundOnDemand(const std::string& name);

}  // namespace zub
