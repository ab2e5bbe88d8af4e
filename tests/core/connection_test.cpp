// Every source of listeners hands out the same Connection: one table of sources, one set of
// checks on what the handle promises.
#include "engine/core/connection.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/signal.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/resources.hpp"

using namespace engine;

namespace {

// One row of the table: connect adapts a plain callback to the listener signature of the source,
// and fire makes that source notify its listeners once.
struct Source {
    const char* name;
    std::function<Connection(std::function<void()>)> connect;
    std::function<void()> fire;
};

TEST(Connection, Connection_EverySourceDropsOnDestroyAndMovesItsListener) {
    Signal<> signal;
    Engine eng;
    RenderConfig cfg;
    // The frame is only rendered to trigger the overlay hook, so a tiny target will do.
    cfg.width = cfg.height = 8;
    RenderSystem& rs = eng.addSystem<RenderSystem>(cfg);
    const std::filesystem::path oldRoot = Resources::root();
    // The language source needs the fixture's translations, and reload makes Localization read
    // from the new root.
    Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/l10n/fixtures");
    Localization::reload();
    bool spanish = false;
    setLogToStderr(false);

    const Source sources[] = {
        {"signal", [&](std::function<void()> fn) { return signal.connect(std::move(fn)); },
         [&] { signal.emit(); }},
        {"log",
         [](std::function<void()> fn) {
             return subscribeLog([fn = std::move(fn)](LogLevel, std::string_view) { fn(); });
         },
         [] { logInfo("connection test line"); }},
        {"language", [](std::function<void()> fn) { return Localization::onLanguageChanged(fn); },
         [&] {
             // Switches between the two languages so that each fire is a real change; the first
             // one selects "es".
             spanish = !spanish;
             ASSERT_TRUE(Localization::setCurrentLanguage(spanish ? "es" : "en"));
         }},
        {"overlay hook",
         [&](std::function<void()> fn) {
             return rs.addOverlayHook([fn = std::move(fn)](OverlayContext&) { fn(); });
         },
         [&] { rs.renderFrame(eng); }},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        int calls = 0, others = 0;
        // calls follows the listener that is moved around, others the one that gets replaced.
        Connection a = s.connect([&] { ++calls; });
        EXPECT_TRUE(a.connected());
        s.fire();
        EXPECT_EQ(calls, 1);

        Connection b = std::move(a);  // the listener moves with the handle
        EXPECT_FALSE(a.connected());
        EXPECT_TRUE(b.connected());
        Connection other = s.connect([&] { ++others; });
        // After this a single listener is left. If the replaced one were still connected, others
        // would become 1 on the next fire.
        other = std::move(b);  // drops the listener it held, keeps the moved one
        s.fire();
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(others, 0);
        { Connection gone = std::move(other); }
        // The handle was moved into a scope that has ended, so its listener is gone and calls
        // stays at 2.
        s.fire();
        EXPECT_EQ(calls, 2);

        Connection c = s.connect([&] { ++calls; });
        c.disconnect();
        c.disconnect();  // harmless
        EXPECT_FALSE(c.connected());
        s.fire();
        EXPECT_EQ(calls, 2);
    }

    // Log output, root and translations are shared by the whole process, so they are put back for
    // later tests. The root comes before the reload, which reads from it.
    setLogToStderr(true);
    Resources::setRoot(oldRoot);
    Localization::reload();
}

}  // namespace
