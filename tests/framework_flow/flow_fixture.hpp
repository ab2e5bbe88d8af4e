/*
 * Gives each scene-flow test its own engine in a process put back to a known state. SetUp
 * registers the types, resets the globals, builds the files and pictures the tests load, and adds
 * the systems to the engine last. State outside the engine (`g`, the grid, the sprite registry,
 * the listener volume, the screen) outlasts a test, so it is reset in SetUp and most of it again
 * in TearDown. Test classes derive from FlowTest, move the game on with tick() and read the
 * outcome from `g`, object lookups and the captured log.
 */
#pragma once
// Shared set-up of the scene-flow tests: a headless engine with routines, scheduler, scenes,
// tweens, audio and the toolkit; a temporary resource root holding the game's own flow
// templates and scenes plus generated WAV files; a fixture picture "whitesquare"; a fresh `g`;
// the host "__zubcall"; the framework's trace on and captured.
#include <gtest/gtest.h>
#include <unistd.h>
#include "engine/testing/wav_file.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zubcall.hpp"
#include "state/g.hpp"

namespace flow {

namespace fs = std::filesystem;

/// A mono 16-bit PCM WAV of `seconds` at 8 kHz.
inline void writeWav(const fs::path& file, double seconds) {
    engine::testkit::writeWav(file, 8000, seconds, 800);
}

// A derived SetUp calls this one first, because it builds on the engine and resource root made
// here. A derived TearDown does its own work first, because this one drops the engine.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::registerPhysicsTypes();
        engine::registerAudioTypes();
        engine::registerTweenTypes();
        registerFrameworkTypes();
        registerFlowTypes();
        engine::setDebugLogging(true);
        engine::setLogToStderr(false);
        StateRecord::reset();
        zubgrid::reset();
        engine::AudioListener::setVolume(1.f);
        engine::Screen::setSize(640, 1136);
        engine::Screen::setDpi(96.f);
        engine::Screen::clearSafeArea();

        // The process id keeps test programs running side by side apart. remove_all clears what an
        // aborted run with the same id left behind; without it copy_file would throw on a file
        // that already exists.
        root = fs::temp_directory_path() / ("flow_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"prefabs", "scenes", "audio"})
            fs::create_directories(root / d);
        const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content";
        for (const char* p : {"fadeloader", "fadescreen", "music", "sfx"})
            fs::copy_file(content / "prefabs" / (std::string(p) + ".json"),
                          root / "prefabs" / (std::string(p) + ".json"));
        for (const char* s : {"flow_a", "flow_b"})
            fs::copy_file(content / "scenes" / (std::string(s) + ".json"),
                          root / "scenes" / (std::string(s) + ".json"));
        // The tests count 60 ticks to the second, so a loop lasts 120 ticks and a track still
        // playing after 180 must have started over.
        for (const char* a : {"zloop1", "zloop2", "zloop3"})
            writeWav(root / "audio" / (std::string(a) + ".wav"), 2.0);
        writeWav(root / "audio" / "zfadescreen.wav", 0.25);
        engine::Resources::setRoot(root);

        engine::SpriteCollection::clearRegistry();
        auto atlas = engine::SpriteCollection::parse(
            R"({"name": "flowfixture", "pixelsPerUnit": 100, "size": [8, 8],
                "sprites": [{"name": "whitesquare", "rect": [0, 0, 4, 4]},
                            {"name": "button_sound_on", "rect": [4, 0, 4, 4]},
                            {"name": "button_sound_off", "rect": [0, 4, 4, 4]}]})",
            "flow fixture atlas");
        engine::SpriteCollection::add(atlas);
        // The two maps chain: zubpic turns a picture name into an atlas name and allatlas turns
        // that into the atlas, so "whitesquare" gives "flowfixture", which gives this object.
        g.allatlas[atlas->name()] = atlas;
        for (auto& d : atlas->definitions())
            g.zubpic[d.name] = atlas->name();

        core.engine->addSystem<engine::TweenSystem>();
        core.engine->addSystem<engine::AudioSystem>(engine::AudioConfig{false});
        core.engine->addSystem<engine::ToolkitSystem>();
        // The screen tests empty the engine between their cases and spare this object by its name.
        engine::GameObject::create("__zubcall")->addComponent<zubcall>();
    }
    void TearDown() override {
        engine::SpriteCollection::clearRegistry();
        StateRecord::reset();
        zubgrid::reset();
        engine::AudioListener::setVolume(1.f);
        engine::Screen::clearSafeArea();
        // The engine goes before the folder its resources came from. eng() must not be used after
        // this.
        core.engine.reset();
        fs::remove_all(root);
    }

    void tick(int n = 1) { core.tick(n); }
    /// Registers a silent clip as a sound effect.
    static void registersound(const std::string& name, double seconds) {
        g.zubsfx[name] = engine::AudioClip::silence(name, seconds);
    }
    /// Makes the shared sound source from the "sfx" template.
    engine::AudioSource* makesfx() {
        zub::make("sfx", 0, 0, nullptr, "all", 0);
        // Hands back what `g.sfx` refers to after the spawn, not the result of zub::make.
        return g.sfx.get();
    }
    // Shows duplicates, which zub::find cannot, as it gives a single object.
    int count(const std::string& name) {
        return static_cast<int>(zub::findallgameobjectswithname(name).size());
    }
    engine::Engine& eng() { return *core.engine; }

    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
    fs::path root;
};

}  // namespace flow
