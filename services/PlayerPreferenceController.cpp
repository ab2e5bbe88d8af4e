/*
 * Keeps the audio switch in playerData and moves it between memory and disk through DataFolder.
 * Load takes the file's record only after its type, size and exact layout have been checked; a
 * failure at one of these steps ends in defaults and a new save. SetIsAudioEnabled updates the
 * record first, then the mute state, then the listeners, and saves last. Save writes playerData,
 * while GetIsAudioEnabled answers from g.mute.
 */
#include "services/PlayerPreferenceController.hpp"

#include <filesystem>
#include <system_error>

#include "engine/store/data_folder.hpp"
#include "framework/zub_sound.hpp"
#include "services/PlayerPreferenceEventManager.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(Common::PlayerPreferenceController, "Common.PlayerPreferenceController") {
    t.field("clearFile", &Common::PlayerPreferenceController::clearFile);
}

namespace Common {

namespace {

const char* boolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void PlayerPreferenceController::awake() {
    // Lives for the process: the quit hook saves, whichever scene is showing then.
    if (engine::Engine* e = engine::Engine::current()) {
        // Only an object without a parent is marked as kept; a parented one is left as it is.
        if (!transform().parent()) e->dontDestroyOnLoad(&gameObject());
    }
    engine::logInfo("dataFile = " + dataFile);
    Load();
}

void PlayerPreferenceController::Load() {
    using engine::DataFolder;
    if (clearFile && DataFolder::exists(dataFile)) DataFolder::remove(dataFile);

    const std::filesystem::path path = DataFolder::file(dataFile);
    std::error_code ec;
    // An empty path or a failed query counts as a missing file, so both also lead to a save
    // attempt.
    const bool present = !path.empty() && std::filesystem::exists(path, ec);
    if (!present) {
        playerData.isAudioEnabled = true;
        Save();
    } else {
        std::string why;
        std::optional<PlayerDataModel> read;
        const bool regular = std::filesystem::is_regular_file(path, ec);
        // On failure file_size returns the largest unsigned value, so ec is tested before size is
        // compared. The size test comes before the read, so an oversized file is never brought
        // into memory: 4096 bytes pass, 4097 do not.
        const auto size = regular ? std::filesystem::file_size(path, ec) : 0;
        if (!regular || ec) {
            why = "not a readable file";
        } else if (size > playerDataFile::kMaxFileSize) {
            why = "file of " + std::to_string(size) + " bytes is larger than " +
                  std::to_string(playerDataFile::kMaxFileSize);
        } else if (std::optional<std::string> bytes = DataFolder::read(dataFile)) {
            read = playerDataFile::read(*bytes, &why);
        } else {
            why = "cannot be read";
        }
        if (read) {
            playerData = *read;
        } else {
            engine::logError("PlayerPreferenceController: " + dataFile + " " + why +
                             "; using the defaults and writing a fresh file");
            // A fresh PlayerDataModel has audio off, so the default of audio on must be set by
            // hand.
            playerData = PlayerDataModel{};
            playerData.isAudioEnabled = true;
            Save();
        }
    }
    engine::logInfo(dataFile + " load complete");
    engine::logInfo(std::string("playerData.isAudioEnabled = ") +
                    boolText(playerData.isAudioEnabled));
}

bool PlayerPreferenceController::Save() {
    if (!engine::DataFolder::writeAtomic(dataFile, playerDataFile::write(playerData))) {
        engine::logError("PlayerPreferenceController: " + dataFile +
                         " could not be saved; the game goes on without it");
        return false;
    }
    engine::logInfo(dataFile + " save complete");
    return true;
}

void PlayerPreferenceController::SetIsAudioEnabled(bool isEnabled) {
    playerData.isAudioEnabled = isEnabled;
    // zub::mute sets the listener volume and the mute flag that GetIsAudioEnabled reads.
    zub::mute(!isEnabled);
    // Instance() is null once the application is quitting; the announcement is then skipped, but
    // the save below still runs.
    if (PlayerPreferenceEventManager* events = PlayerPreferenceEventManager::Instance()) {
        if (isEnabled)
            events->AudioEnabled();
        else
            events->AudioDisabled();
    }
    Save();
}

bool PlayerPreferenceController::GetIsAudioEnabled() const {
    return !g.mute;
}

void PlayerPreferenceController::onApplicationQuit() {
    Save();
    engine::logInfo(dataFile + " saved at application quit");
}

}  // namespace Common
