#pragma once
// For language buttons: Language(name or code) makes that language current.
#include <string>

#include "engine/core/component.hpp"

class SetLanguage : public engine::Behaviour {
    ENGINE_TYPE(SetLanguage, engine::Behaviour)

    /// An unknown or empty language changes nothing (logged by the localisation).
    void Language(std::string language);
};
