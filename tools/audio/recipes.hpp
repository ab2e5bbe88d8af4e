#pragma once
// What each sound of the game sounds like: effects are synthesised, voice lines are spoken by
// espeak-ng (when it is installed), music loops are composed from a seed per track.
#include <filesystem>
#include <string>

#include "synth.hpp"

namespace soundgen {

/// Makes the sound `name`; `tmpDir` holds scratch files of the speech synthesiser.
Buffer makeSound(const std::string& name, const std::filesystem::path& tmpDir);
/// True for the looping music tracks (30 to 60 seconds, seamless).
bool isMusic(const std::string& name);

}  // namespace soundgen
