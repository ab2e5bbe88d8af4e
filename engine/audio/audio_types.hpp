#pragma once

namespace engine {

/// Registers the audio module's component types (AudioSource) so templates can name them.
void registerAudioTypes();

}  // namespace engine
