#pragma once
// The platform services over a headless engine: routines, scenes and the SDK callback queue, a
// fresh data folder per test (preferences, the audio file, the analytics log) and the game's
// built resources (settings, the legal page, the terms of every language).
#include <gtest/gtest.h>

#include <filesystem>

#include "../store/temp_folder.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "services/services_types.hpp"

namespace servicestest {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        registerServicesTypes();
        engine::setLogToStderr(false);
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
    }
    ~ServicesTest() override {
        core.engine.reset();
        engine::setLogToStderr(true);
    }
    void tick(int n = 1) { core.tick(n); }
    engine::GameObject* object(const std::string& name = "o") {
        return engine::GameObject::create(name);
    }

    // The engine first: the data folder it is given belongs to it, and its tables load afresh.
    engine::testkit::CoreEngine core;
    testing_support::TempFolder data;
    engine::testkit::LogCapture log;
    engine::MainThreadQueue& queue = engine::sdkCallbacks(*core.engine).queue();
};

}  // namespace servicestest
