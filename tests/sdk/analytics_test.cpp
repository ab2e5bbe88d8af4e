/*
 * Drives the analytics services through a main-thread queue. Hits wait in memory until an
 * environment is configured and a send is asked for, then land in the data folder as one JSON
 * object per line. The settings come from the shipped content, with an environment variable that
 * replaces the id. The recording fake is checked last, including its lookup through the service
 * interface.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "../store/temp_folder.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/analytics/fake_analytics.hpp"
#include "engine/analytics/json_lines_analytics.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/resources.hpp"
#include "engine/store/data_folder.hpp"

namespace {

using namespace engine;

// A missing file reads as an empty string and gives an empty vector; a line that is not JSON
// throws and fails the test. The ordered type keeps keys as written, which the check on the first
// context key needs.
std::vector<nlohmann::ordered_json> readLines(const std::string& file) {
    std::vector<nlohmann::ordered_json> out;
    std::istringstream in(DataFolder::read(file).value_or(""));
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

TEST(JsonLinesAnalytics_Hits, QueuedUntilSentThenWrittenAsLines) {
    testing_support::TempFolder dir;
    MainThreadQueue queue;
    JsonLinesAnalytics a(queue, "analytics.jsonl");
    bool started = false;
    a.start([&] { started = true; });
    EXPECT_FALSE(started);
    queue.drain();
    EXPECT_TRUE(started);

    // "launch.data" comes before "appname" on purpose: output sorted by key would put "appname"
    // first and be caught below.
    const ContextData ctx{{"launch.data", "added"}, {"appname", "headhopper"}, {"language", "id"}};
    a.lifecycleStart(ctx);
    a.lifecycleStart(ctx);  // already running: no second hit
    a.sendQueuedHits();     // not configured yet: hits wait
    EXPECT_EQ(a.queuedHits(), 1u);
    EXPECT_FALSE(DataFolder::exists("analytics.jsonl"));

    a.configure("0123456789ab/0123456789ab/launch-0123456789ab");
    a.lifecyclePause();
    a.lifecyclePause();
    // The byte 0xff is not valid UTF-8, and the JSON library's default dump throws on it. The hit
    // must still come out as a line that parses.
    a.trackAction("buy", {{"row", "12"}, {"bad", "\xff"}});
    a.sendQueuedHits();
    EXPECT_EQ(a.queuedHits(), 0u);

    auto lines = readLines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "lifecycleStart");
    EXPECT_EQ(lines[0]["environment"], "0123456789ab/0123456789ab/launch-0123456789ab");
    EXPECT_EQ(lines[0]["context"]["language"], "id");
    EXPECT_EQ(lines[0]["context"].begin().key(), "launch.data");  // order kept
    EXPECT_EQ(lines[1]["type"], "lifecyclePause");
    EXPECT_EQ(lines[2]["name"], "buy");
    // Start, pause and buy take 1, 2 and 3, so the repeated start and the repeated pause used up
    // no number.
    EXPECT_EQ(lines[2]["seq"], 3);

    a.lifecycleStart(ctx);  // resume after a pause is a new session
    a.sendQueuedHits();
    // Three lines plus one: a later send appends to the file and does not rewrite it.
    EXPECT_EQ(readLines("analytics.jsonl").size(), 4u);
}

TEST(AnalyticsSettings_Load, ShippedIdHasTheFormAndTheEnvironmentOverrides) {
    Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/../content");
    ::unsetenv(AnalyticsSettings::kEnvOverride);
    AnalyticsSettings s = AnalyticsSettings::load();
    EXPECT_EQ(s.file, "analytics.jsonl");
    // organisation/property/launch-environment, 12 hex digits each
    ASSERT_EQ(s.environmentId.size(), 12u + 1 + 12 + 1 + 7 + 12);
    // The third part begins after 12 + 1 + 12 + 1 = 26 characters.
    EXPECT_EQ(s.environmentId.substr(26, 7), "launch-");
    ::setenv(AnalyticsSettings::kEnvOverride, "aaaaaaaaaaaa/bbbbbbbbbbbb/launch-cccccccccccc", 1);
    EXPECT_EQ(AnalyticsSettings::load().environmentId,
              "aaaaaaaaaaaa/bbbbbbbbbbbb/launch-cccccccccccc");
    ::unsetenv(AnalyticsSettings::kEnvOverride);
}

TEST(FakeAnalytics_Calls, RecordsAndCanWithholdTheStart) {
    Engine engine;
    MainThreadQueue queue;
    FakeAnalytics& a = engine.addSystem<FakeAnalytics>(queue);
    // The start is still recorded as the first call, but its callback must not run even after the
    // queue is drained.
    a.startsAtOnce = false;
    bool started = false;
    a.start([&] { started = true; });
    a.lifecyclePause();
    queue.drain();
    EXPECT_FALSE(started);
    ASSERT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(a.calls[1].what, "lifecyclePause");
    // Registered under its concrete type, found by the interface that callers ask for.
    EXPECT_EQ(findSystem<AnalyticsService>(), &a);
}

}  // namespace
