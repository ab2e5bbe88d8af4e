/*
 * Hands out one shared preferences store, reopened when the data folder's generation changes.
 */
#include "engine/store/preferences.hpp"

#include "engine/store/data_folder.hpp"

namespace engine {

Preferences& preferences() {
    static Preferences prefs;
    static int openedFor = 0;
    if (openedFor != DataFolder::generation()) {
        openedFor = DataFolder::generation();
        // open() closes the previous database first; references already handed out then use the
        // new file.
        prefs.open(DataFolder::path() / "preferences.db");
    }
    return prefs;
}

}  // namespace engine
