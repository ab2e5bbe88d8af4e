#pragma once
// Keeps the audio switch in its own small file, "PlayerPreferenceController.dat" in the data
// folder (layout in PlayerDataModel.hpp), loaded at creation and saved whole on every change and
// at application quit. A persistent singleton; the boot scene holds it.
//
// Failures never stop the game: a truncated, corrupt or foreign file gives the defaults (audio
// on), one log line and a fresh file; an unreadable or unwritable file is logged and the game
// goes on with what it has. Writes are atomic (the old file or the new one, never a mix).
#include <string>

#include "services/PlayerDataModel.hpp"
#include "services/SingletonManager.hpp"

namespace Common {

class PlayerPreferenceController : public SingletonManager<PlayerPreferenceController> {
    ENGINE_TYPE(PlayerPreferenceController, engine::Behaviour)

    static constexpr const char* kDataFile = "PlayerPreferenceController.dat";

    /// Set in the scene: delete the file before loading (every start writes a fresh one).
    bool clearFile = false;
    PlayerDataModel playerData;
    std::string dataFile = kDataFile;

    /// Stores the switch, sets the listener volume (1 or 0) and the game's mute flag, tells the
    /// event manager, then saves.
    void SetIsAudioEnabled(bool isEnabled);
    /// Whether the game plays sound: the opposite of its mute flag, so it agrees with the last
    /// SetIsAudioEnabled and with the game's own sound switch.
    bool GetIsAudioEnabled() const;
    /// Writes the record; false (logged) when it could not.
    bool Save();
    /// Reads the record (see the failure rules above); a missing file is made with audio on.
    void Load();

    void awake() override;
    void onApplicationQuit() override;
};

}  // namespace Common
