#pragma once
// The two string preferences the menus share: which legal section the legal-page scene shows
// ("isPrivacyPolicy": "True" privacy, anything else terms) and the last menu scene
// ("PreviousSceneName"). A persistent singleton with no state of its own.
#include <string>

#include "services/SingletonManager.hpp"

class PreferenceKeysHelper : public SingletonManager<PreferenceKeysHelper> {
    ENGINE_TYPE(PreferenceKeysHelper, engine::Behaviour)

    static constexpr const char* kIsPrivacyPolicy = "isPrivacyPolicy";
    static constexpr const char* kPreviousSceneName = "PreviousSceneName";

    /// Stores "True" or "False".
    void SetIsPrivacyPolicy(bool isPrivacyPolicy);
    /// True exactly when the stored text is "True" (case matters).
    bool GetIsPrivacyPolicy() const;
    void SetPreviousSceneName(const std::string& name);
    /// The stored name; empty when none.
    std::string GetPreviousSceneName() const;
};
