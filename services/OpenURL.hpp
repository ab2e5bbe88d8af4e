#pragma once
// Opens a link in the system's browser (logged; only https and store links are handed on).
// With the linked staging switch on, every "www" in the address becomes "staging".
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

class IsStaging;

class OpenURL : public engine::Behaviour {
    ENGINE_TYPE(OpenURL, engine::Behaviour)
    engine::Ref<IsStaging> staging;

    void openURL(const std::string& url);
    /// The address openURL hands on: with staging on, every "www" replaced by "staging".
    static std::string stagedAddress(const std::string& url, bool staging);
};
