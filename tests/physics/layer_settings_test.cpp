/*
 * Sends one JSON layer table through parse and applyLayerSettings and checks the layer names,
 * named masks and collision matrix that come out, first directly and then through a scene that
 * names the table. The table mixes good entries with broken ones, and a broken entry must not stop
 * the good ones from taking effect.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/layer_mask.hpp"
#include "engine/physics/layer_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/testing/log_capture.hpp"
#include "tests/physics/physics_fixture.hpp"

namespace {

using engine::LayerMask;

// The faulty entries are a reserved layer number, a number given as text, a pair with an unknown
// name, an entry that is no pair, and a mask that is no list.
constexpr const char* kTable = R"({
  "layers": {"runner": 8, "head": 9, "ground": 10, "ghost": 31, "bad": "x"},
  "collisions": [["runner", "head"], ["runner", "ground"], ["runner", "nosuch"], "junk"],
  "masks": {"dive": ["head", "ground"], "broken": "head"}
})";

class LayerTable : public phys_test::PhysicsTest {
protected:
    // Layer names are static and outlive the engine, so they would leak into later tests.
    ~LayerTable() override { LayerMask::resetNames(); }
    engine::testkit::LogCapture log;
};

TEST_F(LayerTable, NamesLayersStoresMasksAndOnlyListedPairsMeet) {
    engine::applyLayerSettings(engine::LayerSettings::parse(kTable, "table"), world);
    EXPECT_EQ(LayerMask::nameToLayer("runner"), 8);
    EXPECT_EQ(LayerMask::nameToLayer("ghost"), -1);  // 31 is reserved: refused
    EXPECT_EQ(LayerMask::namedMask("dive"), (1u << 9) | (1u << 10));
    // A mask that cannot be read falls back to all layers, not to none.
    EXPECT_EQ(LayerMask::namedMask("broken"), LayerMask::kAllLayers);
    EXPECT_TRUE(log.contains("mask 'broken' must list layer names"));
    EXPECT_TRUE(log.contains("unknown layer 'nosuch'"));

    EXPECT_FALSE(world->getIgnoreLayerCollision(8, 9));
    // Asked in reverse order: the table lists runner before ground, and the pair holds both ways.
    EXPECT_FALSE(world->getIgnoreLayerCollision(10, 8));
    EXPECT_TRUE(world->getIgnoreLayerCollision(9, 9));   // heads never meet heads
    EXPECT_TRUE(world->getIgnoreLayerCollision(9, 10));  // nor the ground
    EXPECT_FALSE(world->getIgnoreLayerCollision(0, 9));  // unnamed layers meet everything

    // Contacts follow the matrix: a head overlapping the ground raises nothing.
    auto* head = make("head", {0, 0}, phys_test::Body::Kinematic);
    head->setLayer(9);
    box(head, {1, 1}, true);
    auto* ground = make("ground", {0, 0});
    ground->setLayer(10);
    box(ground, {4, 1});
    engine_->tick();
    EXPECT_TRUE(take().empty());
    head->setLayer(8);  // as the runner it meets the ground
    engine_->tick();
    EXPECT_FALSE(take().empty());
}

TEST_F(LayerTable, ScenesApplyTheTableTheyNameBeforeTheirObjectsAreRead) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("layer_table_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes/run.json") << R"({"name": "run", "settings": {"physics": "t"},
        "objects": [{"name": "person", "layer": "head"}, {"name": "odd", "layer": "nosuch"}]})";
    engine::Resources::setRoot(root);
    auto& scenes = engine_->addSystem<engine::SceneManager>();
    std::vector<std::string> applied;
    // The handler must be in place before the scene loads: "head" becomes layer 9 for person only
    // if the table has been applied by then.
    engine::Connection c = scenes.onSetting("physics", [&](const nlohmann::json& v) {
        applied.push_back(v.get<std::string>());
        engine::applyLayerSettings(engine::LayerSettings::parse(kTable, "t"), world);
    });
    ASSERT_TRUE(scenes.loadSceneNow("run"));
    EXPECT_EQ(applied, std::vector<std::string>{"t"});
    ASSERT_NE(engine_->find("person"), nullptr);
    EXPECT_EQ(engine_->find("person")->layer(), 9);
    // An unknown layer name leaves the object in layer 0 and is logged; the scene still loads.
    EXPECT_EQ(engine_->find("odd")->layer(), 0);
    EXPECT_TRUE(log.contains("'layer' must be an integer 0..31 or a named layer"));
    fs::remove_all(root);
}

}  // namespace
