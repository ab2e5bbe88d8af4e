/*
 * Passes both values straight to the engine's preferences as text and caches nothing, so a getter
 * reads what is stored at that moment.
 */
#include "services/PreferenceKeysHelper.hpp"

#include "engine/store/preferences.hpp"

ENGINE_DEFINE_TYPE(PreferenceKeysHelper, "PreferenceKeysHelper") {}

void PreferenceKeysHelper::SetIsPrivacyPolicy(bool isPrivacyPolicy) {
    engine::preferences().setString(kIsPrivacyPolicy, isPrivacyPolicy ? "True" : "False");
}

bool PreferenceKeysHelper::GetIsPrivacyPolicy() const {
    // A key that was never set gives empty text, so the answer is then false.
    return engine::preferences().getString(kIsPrivacyPolicy) == "True";
}

void PreferenceKeysHelper::SetPreviousSceneName(const std::string& name) {
    engine::preferences().setString(kPreviousSceneName, name);
}

std::string PreferenceKeysHelper::GetPreviousSceneName() const {
    return engine::preferences().getString(kPreviousSceneName);
}
