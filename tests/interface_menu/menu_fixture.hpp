#pragma once
// Shared set-up of the way-in tests: the pause fixture (engine, tweens, physics, input, terms,
// the interface pictures, the dialogs) on the built resources, with the shop, menu and story
// types, a private data folder (the agreement and the preferences are written there) and the
// direct scene changes of a build without the fading loader.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/l10n/localization.hpp"
#include "engine/store/data_folder.hpp"
#include "gameplay/story/story_types.hpp"
#include "interface/menu_types.hpp"
#include "interface/shop_types.hpp"
#include "tests/interface_pause/pause_fixture.hpp"

namespace menutest {

class MenuTest : public pausetest::PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        registerShopTypes();
        registerMenuTypes();
        registerStoryTypes();
        tmp = std::filesystem::temp_directory_path() / ("menu_" + std::to_string(::getpid()));
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
        engine::DataFolder::setOverride(tmp);
        engine::Localization::setCurrentLanguage("en");
        g.usepreloader = false;
    }
    void TearDown() override {
        engine::Localization::setCurrentLanguage("en");
        engine::DataFolder::setOverride({});
        std::filesystem::remove_all(tmp);
        PauseTest::TearDown();
    }
    /// Opens a scene as a scene change does, and runs its first frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(core.scenes.loadSceneNow(scene)) << scene;
        tick();
    }
    std::string scene() const { return core.engine->activeSceneName(); }
    /// Scene loads asked for so far (each traced once by the scene manager).
    int loads(const std::string& scene) const {
        return log.count("scene '" + scene + "' loaded");
    }
    template <class T>
    static T* comp(const std::string& path) {
        engine::GameObject* o = zub::find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    std::filesystem::path tmp;
};

}  // namespace menutest
