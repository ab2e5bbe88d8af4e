/*
 * Gives text tests a running engine with a scene, a camera and real fonts and sprites. The
 * resource folder is built once per suite and deleted after it, while registries, caches and the
 * scene are set up again before each test. Labels are made through a helper once that setup is
 * done.
 */
#pragma once
// A resource root for the text tests: the built fonts, the toolkit's fixture atlases (which hold
// the coin icons) and the game's sprite set, copied into a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/text/text_sprite_set.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_types.hpp"

namespace txt {

namespace fs = std::filesystem;

inline fs::path makeTextRoot() {
    // The process id keeps test programs running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("text_tests_" + std::to_string(::getpid()));
    fs::create_directories(root / "text");
    // Overwriting lets a folder left by an earlier run or suite be filled again; otherwise copying
    // onto existing files would fail.
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(fs::path(TEST_RESOURCES_DIR) / "fonts", root / "fonts", opts);
    fs::copy(fs::path(TEST_FIXTURES_DIR) / "toolkit" / "fixtures" / "atlas", root / "atlas", opts);
    fs::copy(fs::path(TEST_FIXTURES_DIR) / ".." / "content" / "text" / "spriteset.json",
             root / "text" / "spriteset.json", opts);
    return root;
}

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root() = makeTextRoot(); }
    static void TearDownTestSuite() { fs::remove_all(root()); }
    // A local static lets the header hold the path without a separate definition. It is empty
    // until the suite's setup assigns it.
    static fs::path& root() {
        static fs::path r;
        return r;
    }

    void SetUp() override {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::registerTextTypes();
        engine::Resources::setRoot(root());
        // These registries are static and outlive a test, so they are emptied before the atlases
        // load from the new root.
        engine::SpriteCollection::clearRegistry();
        engine::TextSpriteSet::clearCache();
        engine::SpriteCollection::setResolutionVariant("1x");
        ASSERT_EQ(engine::SpriteCollection::loadAll("atlas").size(), 2u);
        eng.createScene("test");
        camera = engine::GameObject::create("cam")->addComponent<engine::Camera>();
    }
    void TearDown() override { engine::SpriteCollection::clearRegistry(); }

    engine::RichTextLabel* label(const std::string& text, float size = 0.5f,
                                 engine::TextAlignment a = engine::TextAlignment::MiddleCenter) {
        auto* l = engine::GameObject::create("label")->addComponent<engine::RichTextLabel>();
        l->text = text;
        l->fontSize = size;
        l->alignment = a;
        return l;
    }

    engine::Engine eng;
    engine::Camera* camera = nullptr;
};

}  // namespace txt
