/*
 * Checks that a label writes its translated term to the text component on the same object and
 * rewrites it when the term, the arguments or the language change. A fake text target records what
 * it is given, so no real text drawing is needed. The label listens for language changes only
 * while enabled, and must let go of that listener before it is freed.
 */
#include "engine/l10n/localized_label.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/l10n/text_target.hpp"
#include "engine/scene/resources.hpp"

namespace {

// Stands in for the rich-text label.
class FakeText : public engine::Component, public engine::TextTarget {
    ENGINE_TYPE(FakeText, engine::Component)
    void setText(const std::string& t) override {
        text = t;
        ++writes;
    }
    std::string text;
    // Counts every write, even of an unchanged text, so a test can tell "not touched" from
    // "written again with the same words".
    int writes = 0;
};

}  // namespace

ENGINE_DEFINE_TYPE(FakeText, "FakeText") {}

namespace {

using engine::Localization;
using engine::LocalizedLabel;

class LocalizedLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerL10nTypes();
        engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/l10n/fixtures");
        Localization::reload();
    }
    void TearDown() override { Localization::reload(); }
    // As a member it is built before SetUp() and destroyed after TearDown(), so each test's
    // language choice belongs to its own engine.
    engine::Engine engine;
};

TEST_F(LocalizedLabelTest, LocalizedLabel_ShowsTermAndFollowsLanguageChanges) {
    auto* go = engine::GameObject::create("label");
    auto* text = go->addComponent<FakeText>();
    auto* label = go->addComponent<LocalizedLabel>();
    label->setTerm("$coach");
    EXPECT_EQ(text->text, "Coach");
    Localization::setCurrentLanguage("es");
    EXPECT_EQ(text->text, "Entrenador");
    label->setTerm("$multiplier");
    label->setArguments({"4"});
    EXPECT_EQ(text->text, "¡x4!");

    go->setActive(false);
    int writes = text->writes;
    Localization::setCurrentLanguage("en");
    EXPECT_EQ(text->writes, writes);  // inactive labels are left alone ...
    go->setActive(true);
    EXPECT_EQ(text->text, "x4!");  // ... and catch up when enabled again

    engine::destroy(go);
    // Destruction takes effect in the tick; without it the label would still be alive at the
    // language change below.
    engine.tick();
    Localization::setCurrentLanguage("es");  // no listener left pointing at the freed label
}

// There is nothing to compare: the test passes if setting the term and changing the language both
// get through without a text component.
TEST_F(LocalizedLabelTest, LocalizedLabel_WithoutATextTargetDoesNothing) {
    auto* go = engine::GameObject::create("bare");
    auto* label = go->addComponent<LocalizedLabel>();
    label->setTerm("$coach");
    Localization::setCurrentLanguage("es");
    SUCCEED();
}

TEST_F(LocalizedLabelTest, LocalizedLabel_IsRegisteredWithItsFields) {
    const engine::TypeInfo* t = engine::TypeRegistry::global().find("LocalizedLabel");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->findField("term"), nullptr);
    EXPECT_NE(t->findField("arguments"), nullptr);
}

}  // namespace
