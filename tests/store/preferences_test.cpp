/*
 * Checks that preferences give fallbacks for missing keys and keep their values in a file of their
 * own. Each test makes a TempFolder first, so the default stores start empty and away from the
 * user's data.
 */
#include "engine/store/preferences.hpp"

#include <gtest/gtest.h>

#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "temp_folder.hpp"

namespace {

TEST(Preferences_Defaults, MissingKeysReadAsFallbacks) {
    testing_support::TempFolder t;
    engine::Preferences& p = engine::preferences();
    EXPECT_FALSE(p.hasKey("AgreementAccepted"));
    EXPECT_EQ(p.getInt("AgreementAccepted"), 0);
    EXPECT_EQ(p.getInt("AgreementAccepted", -1), -1);
    EXPECT_EQ(p.getFloat("volume"), 0.f);
    EXPECT_EQ(p.getString("isPrivacyPolicy"), "");
    EXPECT_EQ(p.getString("PreviousSceneName", "titlescreen"), "titlescreen");
}

TEST(Preferences_Storage, SurviveReopenAndStayApartFromTheSave) {
    testing_support::TempFolder t;
    engine::preferences().setInt("AgreementAccepted", 1);
    engine::preferences().setString("isPrivacyPolicy", "True");
    engine::preferences().setFloat("volume", 0.5f);
    engine::saveStore().setInt("coins", 4);
    EXPECT_FALSE(engine::saveStore().has("AgreementAccepted"));

    // A second object on the same file, opened while the default one is still in use, so the
    // values it reads must have come from disk and not from memory.
    engine::Preferences again;
    again.open(t.path() / "preferences.db");
    EXPECT_EQ(again.getInt("AgreementAccepted"), 1);
    EXPECT_EQ(again.getString("isPrivacyPolicy"), "True");
    EXPECT_FLOAT_EQ(again.getFloat("volume"), 0.5f);
    EXPECT_FALSE(again.hasKey("coins"));
    EXPECT_TRUE(again.deleteKey("AgreementAccepted"));
    EXPECT_EQ(again.getInt("AgreementAccepted"), 0);
}

}  // namespace
