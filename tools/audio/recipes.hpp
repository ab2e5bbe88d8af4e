#pragma once
// What each sound of the game sounds like: effects are synthesised, voice lines are spoken by
// espeak-ng (when it is installed), music loops are composed from a seed per track.
#include <filesystem>
#include <string>

#include "synth.hpp"

namespace soundgen {

/// Makes the sound `name`; `tmpDir` holds scratch files of the speech synthesiser.
Buffer makeSound(const std::string& name, const std::filesystem::path& tmpDir);
/// True for the spoken lines: "zvo" + character 1-5 + "happy" or "lose" + number, "zvobounce" +
/// number, "zvobounceduck" and "zwitch". Effects whose names merely start alike are not.
bool isVoiceLine(const std::string& name);
/// True for the looping music tracks (30 to 60 seconds, seamless).
bool isMusic(const std::string& name);

}  // namespace soundgen
