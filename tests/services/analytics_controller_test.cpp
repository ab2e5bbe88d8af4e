// The analytics controller over a recording SDK: nothing before the agreement, then the start,
// the production id, the lifecycle start with its nine context values in order, pauses and
// resumes only once started, the version text, and one controller per process.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/analytics/fake_analytics.hpp"
#include "engine/analytics/json_lines_analytics.hpp"
#include "services/AnalyticsController.hpp"
#include "services/consent.hpp"
#include "services_fixture.hpp"

namespace servicestest {
namespace {

namespace fs = std::filesystem;

// Runs the analytics controller against a fake SDK that records its calls, then compares the
// names, order and context values of those calls. The fixture adds the fake to the engine on the
// SDK callback queue, so a start is recorded at once and what follows from it arrives with a later
// tick. Consent is the gate: storing it, before or after the controller is created, sets the chain
// going. The helpers turn a recorded context into plain strings, so one comparison covers both
// content and order. The last test needs no engine and checks the rule for environment ids.
std::vector<std::string> keys(const engine::ContextData& c) {
    std::vector<std::string> out;
    for (const auto& kv : c)
        out.push_back(kv.first);
    return out;
}

std::string value(const engine::ContextData& c, const std::string& key) {
    for (const auto& [k, v] : c)
        if (k == key) return v;
    return "(missing)";
}

using Strings = std::vector<std::string>;

class AnalyticsTest : public ServicesTest {
protected:
    // The override lives in the process environment, so one set outside would change the id that
    // the tests compare.
    AnalyticsTest() { ::unsetenv(engine::AnalyticsSettings::kEnvOverride); }
    // The current language is static state and outlives the engine; without the reset, the "id" of
    // the pause test would leak into later tests.
    ~AnalyticsTest() override { engine::Localization::setCurrentLanguage("en"); }
    AnalyticsController* make(const std::string& name = "AnalyticsController") {
        return object(name)->addComponent<AnalyticsController>();
    }
    /// The calls by name, in order, from `from` on.
    std::vector<std::string> what(size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < sdk.calls.size(); ++i)
            out.push_back(sdk.calls[i].what);
        return out;
    }
    long count(const std::string& kind) const {
        // what() returns a new vector each time, so begin and end must come from this one named
        // copy.
        const Strings all = what();
        return std::count(all.begin(), all.end(), kind);
    }
    // Searches backwards for the latest call of that kind and gives nullptr if there is none. The
    // pointer leads into sdk.calls, so read it before more calls are recorded.
    const engine::FakeAnalytics::Call* last(const std::string& kind) const {
        for (auto it = sdk.calls.rbegin(); it != sdk.calls.rend(); ++it)
            if (it->what == kind) return &*it;
        return nullptr;
    }
    engine::FakeAnalytics& sdk = core.engine->addSystem<engine::FakeAnalytics>(queue);
};

TEST_F(AnalyticsTest, Analytics_NothingBeforeTheAgreementThenTheLifecycleStart) {
    AnalyticsController* a = make();
    tick(3);
    // Each of these entry points would produce a call after the start; without consent they must
    // leave the record empty.
    a->onApplicationPause(true);
    a->onApplicationPause(false);
    a->TrackState("menu");
    a->SendQueuedHits();
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_FALSE(a->Initialized);

    consent::store(true);
    // The start is made inside store(), before any tick. The other calls wait for the SDK's
    // callback, which the queue delivers on the next tick.
    EXPECT_EQ(what(), Strings{"start"});
    tick();
    EXPECT_EQ(what(), (Strings{"start", "configure", "lifecycleStart", "send"}));
    EXPECT_TRUE(a->Initialized);
    // Index 1 is "configure" and index 2 "lifecycleStart" in the list just compared.
    EXPECT_EQ(sdk.calls[1].name, engine::AnalyticsSettings::load().environmentId);
    EXPECT_TRUE(engine::AnalyticsSettings::isProductionEnvironmentId(sdk.calls[1].name));
    const engine::ContextData& ctx = sdk.calls[2].context;
    EXPECT_EQ(keys(ctx), (Strings{"launch.data", "appname", "gametitle", "gamecategory", "brand",
                                  "version", "language", "region", "sdkversion"}));
    EXPECT_EQ(value(ctx, "launch.data"), "added");
    EXPECT_EQ(value(ctx, "appname"), "headhopper");
    EXPECT_EQ(value(ctx, "gametitle"), "Head Hopper");
    EXPECT_EQ(value(ctx, "gamecategory"), "arcade");
    EXPECT_EQ(value(ctx, "brand"), "quenlow");
    EXPECT_EQ(value(ctx, "language"), "en");
    EXPECT_EQ(value(ctx, "region"), "emea");
    EXPECT_EQ(value(ctx, "sdkversion"), "1.0.1");
    // rfind with position 0 can match only at the very beginning, so a result of 0 means "starts
    // with". The build number and date after the colon are left open.
    EXPECT_EQ(value(ctx, "version").rfind("app|1.0.0:", 0), 0u) << value(ctx, "version");
    EXPECT_EQ(a->AppName, "app|headhopper|android");

    // Withdrawn and given again: it started once and stays started.
    consent::store(false);
    consent::store(true);
    tick();
    EXPECT_EQ(count("start"), 1);
}

TEST_F(AnalyticsTest, Analytics_AcceptedBeforeStartsAtCreation) {
    consent::store(true);
    make();
    tick();
    EXPECT_EQ(what(), (Strings{"start", "configure", "lifecycleStart", "send"}));
}

TEST_F(AnalyticsTest, Analytics_APauseBeforeTheSdkCallsBackSendsNothing) {
    consent::store(true);
    sdk.startsAtOnce = false;
    AnalyticsController* a = make();
    // With startsAtOnce off, even two ticks bring no callback, so the controller has asked for a
    // start but is not started.
    tick(2);
    a->onApplicationPause(true);
    a->onApplicationPause(false);
    a->SendQueuedHits();
    EXPECT_EQ(what(), Strings{"start"});
}

TEST_F(AnalyticsTest, Analytics_PauseAndResumeCarryTheCurrentLanguage) {
    consent::store(true);
    make();
    tick();
    // Marks the end of the start-up calls, so that what(from) shows just those made by the pause
    // and the resume.
    const size_t from = sdk.calls.size();
    // Must succeed, or the language compared below would still be the old one.
    ASSERT_TRUE(engine::Localization::setCurrentLanguage("id"));
    core.engine->sendApplicationPause(true);
    core.engine->sendApplicationPause(false);
    // A resume is reported as a fresh lifecycle start, and each of the two reports is followed by
    // its own send.
    EXPECT_EQ(what(from), (Strings{"lifecyclePause", "send", "lifecycleStart", "send"}));
    EXPECT_EQ(value(last("lifecycleStart")->context, "language"), "id");
    EXPECT_EQ(keys(last("lifecycleStart")->context).size(), 9u);
}

TEST_F(AnalyticsTest, Analytics_TheStartCallbackNeverReachesADestroyedController) {
    consent::store(true);
    AnalyticsController* a = make();
    // Destroyed after "start" was recorded but before the tick that delivers the callback.
    engine::destroy(&a->gameObject());
    tick(2);
    // The SDK is still configured, but the lifecycle start and the send, which need a living
    // controller, do not follow.
    EXPECT_EQ(what(), (Strings{"start", "configure"}));
    EXPECT_EQ(AnalyticsController::Instance(), nullptr);
    // A new controller is the instance and starts the SDK for itself.
    AnalyticsController* b = make();
    EXPECT_EQ(AnalyticsController::Instance(), b);
}

TEST_F(AnalyticsTest, Analytics_OnePerProcess) {
    AnalyticsController* a = make();
    // A Ref reads as null once its target is destroyed, where the raw pointer from make() could
    // not be tested.
    engine::Ref<AnalyticsController> second(make("again"));
    EXPECT_EQ(second.get(), nullptr);  // it destroyed itself at creation
    EXPECT_EQ(AnalyticsController::Instance(), a);
    consent::store(true);
    tick();
    EXPECT_EQ(count("lifecycleStart"), 1);
}

TEST_F(AnalyticsTest, Analytics_StateAndActionHitsAddTheStandardValuesAfterTheCallers) {
    consent::store(true);
    AnalyticsController* a = make();
    a->TrackAction("early");  // before the start: dropped
    tick();
    // "brand" is also a standard key, to show what happens when a caller's key collides with one.
    a->TrackState("shop", {{"item", "hat"}, {"brand", "mine"}});
    a->TrackAction("tap");
    const auto* st = last("state");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->name, "shop");
    // Two caller keys and eight standard ones give nine, not ten: "brand" keeps the caller's
    // second place but takes the standard value. "launch.data" belongs to the lifecycle start and
    // is absent here.
    EXPECT_EQ(keys(st->context), (Strings{"item", "brand", "appname", "gametitle", "gamecategory",
                                          "version", "language", "region", "sdkversion"}));
    EXPECT_EQ(value(st->context, "brand"), "quenlow");
    EXPECT_EQ(last("action")->name, "tap");
    EXPECT_EQ(count("action"), 1);
    AnalyticsController::TrackLanguage("id");  // reports nothing
    EXPECT_EQ(sdk.calls.back().what, "action");
}

TEST_F(AnalyticsTest, Analytics_TheVersionIsSentInLowerCase) {
    const fs::path res = data.path() / "res";
    fs::create_directories(res / "settings");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(res / "settings" / "app.json") << R"({"version": "2.1.0-RC"})";
    std::ofstream(res / "settings" / "buildinfo.json")
        << R"({"m_buildNumber": "B17", "m_buildDate": "01-JUN-2024"})";
    // Has to come before make(), or the version would be built from the shipped settings. The
    // fixture's constructor sets the root back for the next test.
    engine::Resources::setRoot(res);
    consent::store(true);
    AnalyticsController* a = make();
    tick();
    // Built as "app|", version, build number and date joined by colons, then lowered: "2.1.0-RC",
    // "B17" and "01-JUN-2024" give this text.
    EXPECT_EQ(a->version, "app|2.1.0-rc:b17:01-jun-2024");
    EXPECT_EQ(value(last("lifecycleStart")->context, "version"), "app|2.1.0-rc:b17:01-jun-2024");
}

TEST(AnalyticsIds, OnlyProductionIdsAreAccepted) {
    struct Case {
        const char* id;
        bool ok;
    };
    // The first case shows the accepted shape: twelve hex digits, twelve more, then "launch-" and
    // twelve. Capitals pass in the second part but not in the first; a suffix, an eleven-digit
    // tail or a tail without "launch-" is refused.
    for (Case c : {Case{"0123456789ab/0123456789AB/launch-0123456789ab", true},
                   Case{"0123456789ab/0123456789ab/launch-0123456789ab-staging", false},
                   Case{"0123456789ab/0123456789ab/launch-0123456789ab-development", false},
                   Case{"0123456789AB/0123456789ab/launch-0123456789ab", false},
                   Case{"0123456789ab/0123456789ab/launch-0123456789a", false},
                   Case{"0123456789ab/0123456789ab/0123456789ab", false}, Case{"", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(engine::AnalyticsSettings::isProductionEnvironmentId(c.id), c.ok);
    }
    // Not even the environment can bring in a staging id.
    engine::Resources::setRoot(TEST_RESOURCES_DIR);
    // Read before the override is set, to have the id to compare with.
    const std::string shipped = engine::AnalyticsSettings::load().environmentId;
    ::setenv(engine::AnalyticsSettings::kEnvOverride,
             "0123456789ab/0123456789ab/launch-0123456789ab-staging", 1);
    EXPECT_EQ(engine::AnalyticsSettings::load().environmentId, shipped);
    ::unsetenv(engine::AnalyticsSettings::kEnvOverride);
}

}  // namespace
}  // namespace servicestest
