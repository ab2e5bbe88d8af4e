#pragma once
// Shared set-up of the toolkit tests: the fixture atlases and clips as the resource root, empty
// registries, and a render context that records what renderers submit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_types.hpp"

namespace tk {

inline std::filesystem::path fixtures() {
    return std::filesystem::path(TEST_FIXTURES_DIR) / "toolkit" / "fixtures";
}

struct Draw {
    const engine::Texture* texture = nullptr;
    std::vector<engine::RenderVertex> vertices;
    std::vector<int> indices;
    engine::BlendMode blend = engine::BlendMode::Alpha;
};

class RecordingContext : public engine::RenderContext {
public:
    explicit RecordingContext(const engine::Camera& cam) : cam_(cam) {}
    void drawTriangles(const engine::Texture* texture, const engine::RenderVertex* v, int vn,
                       const int* idx, int in, engine::BlendMode blend) override {
        draws.push_back({texture, {v, v + vn}, {idx, idx + in}, blend});
    }
    const engine::Camera& camera() const override { return cam_; }
    std::vector<Draw> draws;

private:
    const engine::Camera& cam_;
};

/// An engine, the fixture resource root, loaded atlases (when asked) and a camera for contexts.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::SpriteCollection::clearRegistry();
        engine::ClipLibrary::clearRegistry();
        engine::SpriteCollection::setResolutionVariant("1x");
        engine::Resources::setRoot(fixtures());
        eng.createScene("test");
        camera = engine::GameObject::create("cam")->addComponent<engine::Camera>();
    }
    void TearDown() override {
        engine::SpriteCollection::clearRegistry();
        engine::ClipLibrary::clearRegistry();
    }
    void loadAtlases() { ASSERT_EQ(engine::SpriteCollection::loadAll("atlas").size(), 2u); }

    engine::Engine eng;
    engine::Camera* camera = nullptr;
};

}  // namespace tk
