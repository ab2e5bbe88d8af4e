#pragma once
// Shared set-up of the framework tests: a headless engine with the routine scheduler and the
// toolkit system, the fixture folder as the resource root, a fresh `g` with the fixture atlas,
// clips and layer counters registered, and the framework's trace switched on and captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zubmovieclip.hpp"
#include "state/g.hpp"

namespace fw {

inline std::filesystem::path fixtures() {
    return std::filesystem::path(TEST_FIXTURES_DIR) / "framework" / "fixtures";
}

/// Fills g.allatlas / g.zubpic / g.zubclips from the fixture atlas and clip library.
inline void registerFixtureContent() {
    for (auto& c : engine::SpriteCollection::loadAll("atlas")) {
        g.allatlas[c->name()] = c;
        for (auto& d : c->definitions())
            g.zubpic.emplace(d.name, c->name());
    }
    for (auto& lib : engine::ClipLibrary::loadAll("animations"))
        for (auto& clip : lib->clips())
            g.zubclips.emplace(clip.name, lib);
}

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::registerPhysicsTypes();
        registerFrameworkTypes();
        engine::setDebugLogging(true);
        engine::setLogToStderr(false);
        StateRecord::reset();
        engine::SpriteCollection::clearRegistry();
        engine::ClipLibrary::clearRegistry();
        engine::SpriteCollection::setResolutionVariant("1x");
        engine::Resources::setRoot(fixtures());
        core.engine->addSystem<engine::ToolkitSystem>();
        registerFixtureContent();
        zub::clearsortingorders();
    }
    void TearDown() override {
        engine::SpriteCollection::clearRegistry();
        engine::ClipLibrary::clearRegistry();
        StateRecord::reset();
        engine::setLogToStderr(true);
    }
    void tick(int n = 1) { core.tick(n); }
    /// The exact line zub::trace writes for a message.
    static std::string traced(const std::string& m) { return "<color=yellow>" + m + "</color>\n"; }
    bool logged(const std::string& m) const {
        for (auto& l : log.lines)
            if (l == traced(m)) return true;
        return false;
    }

    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
};

}  // namespace fw
