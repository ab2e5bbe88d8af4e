/*
 * Passes the requested language on to the localisation, through a method registered by name.
 */
#include "interface/SetLanguage.hpp"

#include "engine/l10n/localization.hpp"

ENGINE_DEFINE_TYPE(SetLanguage, "SetLanguage") {
    t.method("Language", &SetLanguage::Language);
}

void SetLanguage::Language(std::string language) {
    engine::Localization::setCurrentLanguage(language);
}
