/*
 * Checks the language list, term lookup with its fallbacks, change listeners and placeholder
 * formatting on small fixture tables, and then the shipped term files. Localization is static, so
 * the fixture sets the resource root and reloads before each test, and reloads again afterwards.
 * Bad input is expected to give a log line and a usable text, so many tests count log lines as
 * well as results. The formatting tests need none of this state.
 */
#include "engine/l10n/localization.hpp"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/l10n/format.hpp"
#include "engine/scene/resources.hpp"

namespace {

using engine::Localization;

// Collects log lines from its construction until its connection ends. The callback holds this, so
// an object must stay where it was built; lines stands before sub so that it exists before the
// first message and outlives the connection.
struct LogCapture {
    std::vector<std::string> lines;
    engine::Connection sub = engine::subscribeLog(
        [this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    // Counts the lines that contain the text, not how often it occurs in them.
    int count(std::string_view needle) const {
        int n = 0;
        for (auto& l : lines)
            n += l.find(needle) != std::string::npos;
        return n;
    }
};

class LocalizationTest : public ::testing::Test {
protected:
    // The root has to be set before the reload, so that the tables are next read from the new
    // folder.
    void useRoot(const std::string& sub) {
        engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + sub);
        Localization::reload();
    }
    void SetUp() override { useRoot("/l10n/fixtures"); }
    void TearDown() override { Localization::reload(); }
};

TEST_F(LocalizationTest, Localization_ListsLanguagesAndSkipsEntriesWithoutCode) {
    // Started after SetUp() has already reloaded, and still it sees the line about the skipped
    // entry: the list is read on first use, not by reload().
    LogCapture log;
    const auto& langs = Localization::languages();
    ASSERT_EQ(langs.size(), 5u);
    EXPECT_EQ(langs[1].name, "Español");
    EXPECT_FALSE(langs[1].rightToLeft);
    EXPECT_TRUE(langs[2].rightToLeft);
    EXPECT_EQ(log.count("without a code"), 1);
    EXPECT_EQ(Localization::currentLanguage(), "en");
    EXPECT_FALSE(Localization::isRightToLeft());
}

TEST_F(LocalizationTest, Localization_SetCurrentLanguageByNameOrCodeIgnoresUnknown) {
    struct Case {
        const char* request;
        bool accepted;
        const char* current;
    };
    // The cases run in order and build on each other: the empty and unknown requests must leave
    // "es" from the first case in place. Names match as well as codes, and "ENGLISH" shows that
    // case does not matter.
    const Case cases[] = {
        {"es", true, "es"},     {"", false, "es"},       {"klingon", false, "es"},
        {"Hebrew", true, "he"}, {"ENGLISH", true, "en"}, {"Español", true, "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(Localization::setCurrentLanguage(c.request), c.accepted);
        EXPECT_EQ(Localization::currentLanguage(), c.current);
    }
    Localization::setCurrentLanguage("he");
    EXPECT_TRUE(Localization::isRightToLeft());
}

// Each engine holds its own choice: the second does not inherit "es" from the first, and once both
// are gone the choice made without an engine is back.
TEST_F(LocalizationTest, Localization_ANewEngineStartsWithTheDefaultLanguage) {
    Localization::setCurrentLanguage("he");  // no engine: the process's own choice
    {
        engine::Engine first;
        EXPECT_EQ(Localization::currentLanguage(), "en");
        Localization::setCurrentLanguage("es");
    }
    {
        engine::Engine second;
        EXPECT_EQ(Localization::currentLanguage(), "en");
    }
    EXPECT_EQ(Localization::currentLanguage(), "he");
}

TEST_F(LocalizationTest, Localization_TranslateFallsBackToDefaultThenToTheTerm) {
    LogCapture log;
    Localization::setCurrentLanguage("es");
    EXPECT_EQ(Localization::translate("$coach"), "Entrenador");
    // This term is missing in the Spanish table, so the default language gives the text.
    EXPECT_EQ(Localization::translate("$only_english"), "Only in English");
    EXPECT_EQ(Localization::translate("$nowhere"), "$nowhere");
    EXPECT_EQ(Localization::translate("$nowhere"), "$nowhere");
    EXPECT_EQ(log.count("'$nowhere'"), 1);  // logged once per term
    EXPECT_EQ(Localization::translate("$multiplier", {"3"}), "¡x3!");
    std::string out;
    // Unlike translate(), which hands back the term itself, this reports that nothing was found.
    EXPECT_FALSE(Localization::tryTranslate("$nowhere", out));
    // A non-text value is skipped with a log line, not shown.
    EXPECT_EQ(Localization::translate("$number"), "$number");
}

TEST_F(LocalizationTest, Localization_BrokenOrMissingTableIsLoggedAndDefaultsUsed) {
    for (const char* code : {"xx", "mt"}) {
        SCOPED_TRACE(code);
        // Reloading in each pass forgets the tables already read, so the count of one below
        // belongs to this code alone.
        Localization::reload();
        LogCapture log;
        // The code is in the list, so choosing it succeeds although its table is unusable; the
        // texts then come from English.
        ASSERT_TRUE(Localization::setCurrentLanguage(code));
        EXPECT_EQ(Localization::translate("$coach"), "Coach");
        // Without arguments the placeholder stays in the text as written.
        EXPECT_EQ(Localization::translate("$multiplier"), "x{0}!");
        EXPECT_EQ(log.count(std::string("l10n/") + code + ".json"), 1) << "one line for the table";
    }
}

TEST_F(LocalizationTest, Localization_MissingListGivesEnglishAlone) {
    // Started before the root changes, so that nothing logged during the reload is missed.
    LogCapture log;
    useRoot("/l10n/fixtures_nolist");
    ASSERT_EQ(Localization::languages().size(), 1u);
    EXPECT_EQ(Localization::currentLanguage(), "en");
    // This folder gives no English text for the term either, so the last fallback, the term
    // itself, is shown.
    EXPECT_EQ(Localization::translate("$coach"), "$coach");
    EXPECT_GE(log.count("languages.json is missing"), 1);
}

TEST_F(LocalizationTest, Localization_NumberTooLargeForADoubleSkipsTheFile) {
    // Valid JSON syntax the reader refuses: each file is one log line, never an exception.
    LogCapture log;
    useRoot("/l10n/fixtures_hugenumber");
    EXPECT_EQ(Localization::translate("$coach"), "$coach");
    EXPECT_EQ(Localization::currentLanguage(), "en");
    EXPECT_EQ(log.count("l10n/languages.json cannot be read"), 1);
    EXPECT_EQ(log.count("l10n/en.json cannot be read"), 1);
}

TEST_F(LocalizationTest, Localization_ListenersRunOnChangeOnlyWhileSubscribed) {
    int calls = 0;
    {
        auto sub = Localization::onLanguageChanged([&] { ++calls; });
        Localization::setCurrentLanguage("es");
        Localization::setCurrentLanguage("es");  // no change, no call
        Localization::setCurrentLanguage("nope");
        EXPECT_EQ(calls, 1);
    }
    // A real change, from "es" to "en", so the count staying at 1 shows that leaving the block
    // ended the subscription.
    Localization::setCurrentLanguage("en");
    EXPECT_EQ(calls, 1);
}

TEST(FormatText_Placeholders, ReplacesOnlyIndexedPlaceholders) {
    const std::vector<std::string> args{"A", "B"};
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only digits between braces count, and only when they index an argument; all else stays as
    // written. Doubled braces are no escape: "{{0}}" keeps the outer pair and gives "{A}". "{00}"
    // is read as 0, and an index too large for an integer is left alone.
    const Case cases[] = {
        {"{0} and {1}", "A and B"},
        {"{1}{0}{1}", "BAB"},
        {"{2} stays", "{2} stays"},
        {"{", "{"},
        {"}", "}"},
        {"{{0}}", "{A}"},
        {"{x} {0:0.0}", "{x} {0:0.0}"},
        {"{00}", "A"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"no braces", "no braces"},
        {"trailing {0", "trailing {0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(engine::formatText(c.pattern, args), c.expected);
    }
    EXPECT_EQ(engine::formatText("{0}", {}), "{0}");
}

TEST(ShippedTerms_Content, EveryLanguageParsesAndTheSecondCoversEnglish) {
    engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/../content");
    Localization::reload();
    ASSERT_GE(Localization::languages().size(), 2u);
    bool anyRightToLeft = false;
    std::set<std::string> english;
    for (const auto& lang : Localization::languages()) {
        SCOPED_TRACE(lang.code);
        auto text = engine::Resources::loadText("l10n/" + lang.code, {".json"});
        ASSERT_TRUE(text);
        // With exceptions off, broken JSON gives a discarded value, which is not an object and
        // fails the next check.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(doc.is_object());
        std::set<std::string> keys;
        for (auto& [k, v] : doc.items()) {
            EXPECT_TRUE(v.is_string()) << k;
            keys.insert(k);
        }
        // The checks below read this set in each pass, so "en" has to come first in the language
        // list.
        if (lang.code == "en") english = keys;
        if (lang.code == "id") {
            // Equality works both ways: a missing term fails, and so does one that English does
            // not have.
            EXPECT_EQ(keys, english);
        }
        anyRightToLeft |= lang.rightToLeft;
        for (const char* term : {"Game reset.", "Dev/AgreementURL", "$coach"})
            EXPECT_TRUE(english.count(term)) << term;
    }
    EXPECT_TRUE(anyRightToLeft);
    Localization::reload();
}

}  // namespace
