#pragma once
// Shared set-up of the street tests: the run-world fixture (generated templates, physics layers,
// tweens, a fresh run in g, a runner stand and the run camera) with a data folder of its own,
// the part animations of the kinds a test shows (so acts exist and sizes are measured), and a
// view that moves: g.camxmin / g.camxmax as the run controller would set them.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zubanimation.hpp"
#include "gameplay/street/street_types.hpp"
#include "tests/gameplay_world/world_fixture.hpp"

namespace street {

class StreetTest : public world::WorldTest {
protected:
    void SetUp() override {
        engine::registerAudioTypes();
        world::WorldTest::SetUp();
        registerStreetTypes();
        core.engine->addSystem<engine::AudioSystem>();
        data =
            std::filesystem::temp_directory_path() / ("street_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        engine::DataFolder::setOverride(data);
        for (const char* a : {"pointer", "en35", "en29", "duck", "helicopter1", "witch", "cop2",
                              "cop2hit", "cop2bounce", "garbage", "garbagehit", "copstand",
                              "coprun", "bonus1", "bonus3", "bonus5", "bonus9"})
            zub::parseXMLzubanimation(a);
        view(0);
    }
    void TearDown() override {
        engine::saveStore().close();
        engine::DataFolder::setOverride({});
        std::filesystem::remove_all(data);
        world::WorldTest::TearDown();
    }

    /// The view's left edge at x (width 14.2, the run's zoom).
    void view(float x) {
        g.camxmin = x;
        g.camxmax = x + kViewWidth;
    }
    /// Ticks n frames with the view moving right by `speed` per frame.
    void scroll(int n, float speed) {
        for (int i = 0; i < n; ++i) {
            view(g.camxmin + speed);
            tick();
        }
    }
    /// A template copy at (x, y) without its first frame.
    template <class T>
    T* made(const std::string& key, float x, float y = 0.1f) {
        engine::GameObject* go = make(key, x, y);
        return go ? go->getComponent<T>() : nullptr;
    }
    int live(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* o : core.engine->allObjects())
            if (o->isAlive() && o->name() == name) ++n;
        return n;
    }
    static bool held() { return std::isinf(g.nextperson) && g.nextperson > 0; }

    static constexpr float kViewWidth = 14.2f;
    std::filesystem::path data;
};

}  // namespace street
