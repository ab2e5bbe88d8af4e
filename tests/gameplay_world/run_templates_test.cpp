/*
 * Loads the templates of the run and makes one copy of each, so that an unknown type or field
 * shows up as a logged error under the template's key. It also checks that people carry their
 * component and head collider, and that the street background has its named layers.
 */
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "tests/gameplay_world/world_fixture.hpp"

namespace world {
namespace {

using RunTemplates = WorldTest;

// Every template this part of the game ships loads with registered types and fields only, and a
// copy of each can be made.
TEST_F(RunTemplates, LoadWithRegisteredFieldsOnly) {
    ASSERT_TRUE(engine::SpriteCollection::load("atlas/effects_1"));
    ASSERT_TRUE(engine::ClipLibrary::load("animations/coins"));
    std::vector<std::string> keys = {"coin", "bigcoins", "fxbounce2", "cop", "background1"};
    // The people are numbered without gaps, en1 to en59, so their keys are built here.
    for (int i = 1; i <= 59; ++i)
        keys.push_back("en" + std::to_string(i));
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        log.clear();
        engine::GameObject* go = make(key, 0, 0.1f);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        // True when the key begins with "en"; coins, effects and the background skip the checks
        // for people.
        if (key.rfind("en", 0) == 0) {
            EXPECT_NE(go->getComponent<enemy>(), nullptr);
            EXPECT_NE(go->transform().find("headcollider"), nullptr);
        }
        engine::destroy(go);
    }
}

TEST_F(RunTemplates, TheStreetHasEveryLayerTheRunnerMoves) {
    engine::GameObject* bg = make("background1", 0, 0);
    ASSERT_NE(bg, nullptr);
    for (const char* layer :
         {"street", "fences", "houses", "trees1", "trees2", "clouds1", "clouds2"}) {
        SCOPED_TRACE(layer);
        engine::Transform* t = bg->transform().find(layer);
        ASSERT_NE(t, nullptr);
        // A layer that exists but is empty would leave nothing to move, so it needs at least one
        // child.
        EXPECT_FALSE(t->children().empty());
    }
}

}  // namespace
}  // namespace world
