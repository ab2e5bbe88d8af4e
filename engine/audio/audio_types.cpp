/*
 * Forces AudioSource's type registration by touching its staticType() and discarding the result.
 */
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_source.hpp"

namespace engine {

void registerAudioTypes() {
    (void)AudioSource::staticType();
}

}  // namespace engine
