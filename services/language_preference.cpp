/*
 * Restores the saved language and then subscribes to later changes; in this order the restore
 * itself does not write the preference back.
 */
#include "services/language_preference.hpp"

#include <string>

#include "engine/store/preferences.hpp"

namespace languagePreference {

engine::Connection keepAcrossLaunches() {
    const std::string stored = engine::preferences().getString(kKey);
    if (!stored.empty()) engine::Localization::setCurrentLanguage(stored);
    return engine::Localization::onLanguageChanged([] {
        engine::preferences().setString(kKey, engine::Localization::currentLanguage());
    });
}

}  // namespace languagePreference
