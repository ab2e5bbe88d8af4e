#pragma once
// Shared set-up of the shop and badge tests: a headless engine with input, physics, tweens, the
// routine runners and scenes; a temporary resource root holding the game's hand-written content
// (templates, scenes, terms) with the generated atlases and fonts, so pictures resolve as in the
// game; a fresh `g` and save folder; the framework's trace captured. The pop-up message's
// template is a fixture that only records what the shop asked for (see popmessagestandin).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/physics/layer_settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "interface/UIshop.hpp"
#include "interface/itembox.hpp"
#include "interface/shop_types.hpp"
#include "state/g.hpp"

/// Records the fields the pop-up shortcut fills, under the name of the real pop-up type. Used
/// only while no "popmessage" type is registered.
class popmessagestandin : public engine::Behaviour {
    ENGINE_TYPE(popmessagestandin, engine::Behaviour)
    std::string message, sortinglayer;
    int sortingorder = 0;
    float delay = 0, waktu = 0;
};

namespace shoptest {

namespace fs = std::filesystem;

/// What a made "popmessage" was asked to show, read through the registry by field name.
struct popmessagerequest {
    std::string message, sortinglayer;
    int sortingorder = 0;
    float delay = 0, waktu = 0;
    engine::Vec3 position{0.f};
    bool hasparent = false;
};

class ShopTest : public ::testing::Test {
protected:
    static constexpr int kW = 960, kH = 540;

    void SetUp() override;
    void TearDown() override;

    void tick(int n = 1) { core->tick(n); }
    /// Loads a scene of the content now, as the scene change would at the end of a tick.
    void loadscene(const std::string& name) { ASSERT_TRUE(core->scenes.loadSceneNow(name)); }
    /// Loads "shop" and runs to the end of the first category's opening.
    void openshop();

    /// Window pixel of a point of the interface view (GUIcamera; the centre without one).
    engine::Vec2 windowpx(engine::Vec2 world) const;
    /// A press and release on the interface point, one tick apart, ticking through both.
    void tap(engine::Vec2 world);
    /// A drag from a to b over `steps` ticks, held still at b for `hold` ticks, released there.
    void drag(engine::Vec2 a, engine::Vec2 b, int steps = 12, int hold = 30);

    UIshop* shop() const;
    /// The active box showing `row`; null when none.
    itembox* box(int row) const;
    /// World point of the box's price (or equip) button.
    engine::Vec2 buttonof(int row) const;
    /// The live "popmessage(Clone)" objects' requests.
    std::vector<popmessagerequest> popmessages() const;
    /// Sum of the owned flags.
    static int owned();

    std::unique_ptr<engine::testkit::CoreEngine> core;
    engine::testkit::LogCapture log;
    engine::InputSystem* input = nullptr;
    fs::path root, data;
};

}  // namespace shoptest
