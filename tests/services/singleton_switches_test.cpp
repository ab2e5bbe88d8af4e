// The persistent singleton base, the consent components and preference keys, the edition
// switches and small services, and the address rules of the legal page.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/webview/web_page.hpp"
#include "services/AgreeementAccepted.hpp"
#include "services/GDPR.hpp"
#include "services/IsStaging.hpp"
#include "services/NotInPelmark.hpp"
#include "services/OnlyInPelmark.hpp"
#include "services/OpenURL.hpp"
#include "services/PreferenceKeysHelper.hpp"
#include "services/SingletonManager.hpp"
#include "services/WebViewCanvas.hpp"
#include "services/consent.hpp"
#include "services_fixture.hpp"

namespace probes {

// Exercises the singleton base through an empty probe type, and the consent, preference, edition
// and address code through small scenes built by hand. A second probe counts its starts and the
// calls that reach it by method name, which makes events and early destruction visible. Components
// that read their fields on activation are wired on an inactive object, which is then switched on.
// Preferences and the engine are shared within a test, so the loops clear or destroy what one case
// leaves before the next begins. The address tests call static functions and need no engine.
class lonely : public SingletonManager<lonely> {
    ENGINE_TYPE(lonely, engine::Behaviour)
};
// The registered name is what the singleton puts in its object's name and in its log lines, so the
// tests below depend on this spelling.
ENGINE_DEFINE_TYPE(lonely, "probes.lonely") {}

// Counts its start and its calls.
class counter : public engine::Behaviour {
    ENGINE_TYPE(counter, engine::Behaviour)
    int starts = 0, yes = 0, no = 0;
    void start() override { ++starts; }
    void Yes() { ++yes; }
    void No() { ++no; }
};
ENGINE_DEFINE_TYPE(counter, "probes.counter") {
    // The event entries in the consent test find these methods by their text names, so a renamed
    // string would break the link without a compile error.
    t.method("Yes", &counter::Yes).method("No", &counter::No);
}

}  // namespace probes

namespace servicestest {
namespace {

using probes::lonely;

using SingletonTest = ServicesTest;

TEST_F(SingletonTest, Singleton_FirstUseMakesAPersistentObjectOnce) {
    lonely* a = lonely::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "(singleton) probes.lonely");
    // Counted rather than just looked for: creation is announced once.
    EXPECT_EQ(log.count("is needed in the scene, so '(singleton) probes.lonely' was created"), 1);
    log.clear();
    EXPECT_EQ(lonely::Instance(), a);
    // A silent second call shows that the instance was remembered, neither searched for nor made
    // again.
    EXPECT_TRUE(log.lines.empty());
    // It survives a scene change.
    core.engine->unloadAllScenes();
    core.engine->createScene("next");
    tick();
    EXPECT_EQ(lonely::Instance(), a);
}

TEST_F(SingletonTest, Singleton_FindsOneInTheSceneAndComplainsAboutTwo) {
    struct Case {
        const char* name;
        int present;
        bool error;
    };
    for (Case c : {Case{"one", 1, false}, Case{"two", 2, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<lonely*> made;
        for (int i = 0; i < c.present; ++i)
            made.push_back(object("held" + std::to_string(i))->addComponent<lonely>());
        // Creating the components may log too; what is checked below must come from Instance().
        log.clear();
        lonely* got = lonely::Instance();
        // With two candidates either is accepted: the error is promised, not which one is
        // returned.
        EXPECT_TRUE(std::find(made.begin(), made.end(), got) != made.end());
        EXPECT_EQ(log.contains("Something went really wrong  - there should never be more than 1 "
                               "singleton! Reopenning the scene might fix it."),
                  c.error);
        if (!c.error) {
            EXPECT_TRUE(log.contains("Using instance already created: held0"));
        }
        // An instance found in the scene must keep the singleton from adding an object of its own.
        EXPECT_EQ(core.engine->find("(singleton) probes.lonely"), nullptr);
        for (lonely* m : made) engine::destroy(&m->gameObject());
        // Completes the destruction, so the next case starts with no instance in the scene.
        tick();
    }
}

TEST_F(SingletonTest, Singleton_ADestroyedInstanceIsMadeAgain) {
    lonely* a = lonely::Instance();
    engine::destroy(&a->gameObject());
    EXPECT_TRUE(log.contains("' was Destroyed within Singleton Manager."));
    lonely* b = lonely::Instance();  // before the dead one is freed
    ASSERT_NE(b, nullptr);
    // The old object has not been freed yet, so the new one cannot have the same address and this
    // comparison is meaningful.
    EXPECT_NE(b, a);
    EXPECT_TRUE(b->isAlive());
}

TEST_F(SingletonTest, Singleton_MakesNothingOnceTheAppQuits) {
    core.engine->sendApplicationQuit();
    // Callers that run during shutdown must be ready for null.
    EXPECT_EQ(lonely::Instance(), nullptr);
    EXPECT_TRUE(log.contains("[Singleton] Instance 'probes.lonely' already destroyed on application "
                             "quit. Won't create again - returning null."));
    EXPECT_EQ(core.engine->find("(singleton) probes.lonely"), nullptr);
}

TEST_F(SingletonTest, Singleton_AnInstanceOfAnEarlierEngineIsNotHandedOut) {
    lonely* a = lonely::Instance();
    ASSERT_NE(a, nullptr);
    // The old engine is destroyed before the new one is built, so the two never exist side by
    // side.
    core.engine.reset();
    core.engine = std::make_unique<engine::Engine>();
    core.engine->createScene("again");
    // Same slot numbers in the new engine: it must look, not reuse the old handle.
    object("x");
    lonely* b = lonely::Instance();
    ASSERT_NE(b, nullptr);
    // Checked by name and not against the old pointer: that object is gone, and its address may be
    // used again.
    EXPECT_EQ(b->gameObject().name(), "(singleton) probes.lonely");
}

// --- Consent and the preference keys ---------------------------------------------------------

TEST_F(ServicesTest, Consent_StoredValuesAboveZeroAccept) {
    struct Case {
        const char* name;
        // No value means that the key is absent, which is a different case from a stored 0.
        std::optional<int> stored;
        bool accepted;
    };
    // The rule is "greater than zero": 7 accepts just as 1 does, while 0, -1 and a missing key
    // refuse.
    for (Case c : {Case{"missing", std::nullopt, false}, Case{"zero", 0, false},
                   Case{"one", 1, true}, Case{"seven", 7, true}, Case{"negative", -1, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so without this a value from an earlier case could stand in
        // for a missing key.
        engine::preferences().deleteKey(consent::kAgreementKey);
        if (c.stored) engine::preferences().setInt(consent::kAgreementKey, *c.stored);
        EXPECT_EQ(consent::accepted(), c.accepted);

        engine::GameObject* o = object("agree");
        auto* probe = o->addComponent<probes::counter>();
        auto* doer = o->addComponent<AgreeementAccepted>();
        // Each entry names a target object and a method; "Yes" and "No" reach the counter through
        // its registered names.
        doer->OnAccepted.calls.push_back({{}, engine::Ref<engine::GameObject>(o), "Yes", {}});
        doer->OnNotAccepted.calls.push_back({{}, engine::Ref<engine::GameObject>(o), "No", {}});
        doer->Do();
        // Checks both counters, so that calling both lists or neither would be noticed.
        EXPECT_EQ(probe->yes, c.accepted ? 1 : 0);
        EXPECT_EQ(probe->no, c.accepted ? 0 : 1);

        // The consent step: passed at once when accepted, else toggle off and Continue disabled.
        engine::GameObject* screen = object("gdpr");
        // Kept inactive while the toggle and the button are assigned, because the step acts as
        // soon as it is switched on.
        screen->setActive(false);
        auto* toggle = object("toggle")->addComponent<engine::Toggle>();
        // Set on beforehand, so finding it off later proves that the step turned it off. The quiet
        // setter keeps listeners from taking this for the player's choice.
        toggle->setIsOnWithoutNotify(true);
        auto* next = object("continue")->addComponent<engine::Button>();
        int continued = 0;
        engine::Connection cn = next->clicked.connect([&](engine::Button&) { ++continued; });
        auto* step = screen->addComponent<GDPR>();
        step->Accepted = toggle;
        step->Continue = next;
        screen->setActive(true);
        // With consent already stored, activation alone clicks Continue; otherwise the step waits
        // for the player.
        EXPECT_EQ(continued, c.accepted ? 1 : 0);
        if (!c.accepted) {
            EXPECT_FALSE(toggle->isOn());
            EXPECT_FALSE(next->interactable);
        }
        // Removes this case's probe and screen, so that they cannot react to what the next case
        // stores.
        engine::destroy(o);
        engine::destroy(screen);
        tick();
    }
}

TEST_F(ServicesTest, Consent_TheToggleStoresTheChoiceAndAcceptanceIsAnnounced) {
    engine::GameObject* screen = object("gdpr");
    screen->setActive(false);
    auto* toggle = object("toggle")->addComponent<engine::Toggle>();
    auto* next = object("continue")->addComponent<engine::Button>();
    auto* step = screen->addComponent<GDPR>();
    step->Accepted = toggle;
    step->Continue = next;
    screen->setActive(true);
    int heard = 0, once = 0;
    // The two differ in lifetime: onAccepted fires on each change to accepted, whenAccepted a
    // single time.
    engine::Connection a = consent::onAccepted([&] { ++heard; });
    engine::Connection b = consent::whenAccepted([&] { ++once; });

    toggle->setIsOn(true);
    // The fallback of -5 is a value that the toggle does not store, so a missing key cannot pass
    // for a stored 0 or 1.
    EXPECT_EQ(engine::preferences().getInt("AgreementAccepted", -5), 1);
    EXPECT_TRUE(next->interactable);
    toggle->setIsOn(false);
    EXPECT_EQ(engine::preferences().getInt("AgreementAccepted", -5), 0);
    EXPECT_FALSE(next->interactable);
    toggle->setIsOn(true);
    // On, off, on gives two acceptances; switching off in between is not announced here.
    EXPECT_EQ(heard, 2);  // each time it becomes accepted
    EXPECT_EQ(once, 1);
    int late = 0;
    engine::Connection c = consent::whenAccepted([&] { ++late; });
    EXPECT_EQ(late, 1);  // accepted already: at once
}

TEST_F(ServicesTest, PreferenceKeys_OnlyTrueWithACapitalIsThePrivacySection) {
    PreferenceKeysHelper* keys = PreferenceKeysHelper::Instance();
    ASSERT_NE(keys, nullptr);
    // Nothing is stored in a fresh data folder, and an absent key reads as false.
    EXPECT_FALSE(keys->GetIsPrivacyPolicy());
    keys->SetIsPrivacyPolicy(true);
    EXPECT_EQ(engine::preferences().getString("isPrivacyPolicy"), "True");
    EXPECT_TRUE(keys->GetIsPrivacyPolicy());
    keys->SetIsPrivacyPolicy(false);
    EXPECT_EQ(engine::preferences().getString("isPrivacyPolicy"), "False");
    // The comparison is case-sensitive: lower-case "true" counts as false, so the flag should be
    // written through the setter.
    engine::preferences().setString("isPrivacyPolicy", "true");
    EXPECT_FALSE(keys->GetIsPrivacyPolicy());
    keys->SetPreviousSceneName("titlescreen");
    EXPECT_EQ(keys->GetPreviousSceneName(), "titlescreen");
    EXPECT_EQ(engine::preferences().getString("PreviousSceneName"), "titlescreen");
}

// --- Edition switches and small services -------------------------------------------------------

TEST_F(ServicesTest, Editions_PartnerOnlyObjectsNeverReachTheirFirstFrame) {
    engine::GameObject* partner = object("partner");
    auto* seen = partner->addComponent<probes::counter>();
    // Taken while the component is alive; it turns null once the object is freed, which makes the
    // removal testable after the ticks.
    engine::Ref<probes::counter> seenRef(seen);
    partner->addComponent<OnlyInPelmark>();
    // The object is already marked dead inside addComponent, before any tick. Its memory is still
    // there, so the raw pointer may be used here but not after the tick.
    EXPECT_FALSE(partner->isAlive());
    engine::GameObject* standard = object("standard");
    auto* kept = standard->addComponent<probes::counter>();
    standard->addComponent<NotInPelmark>();
    tick(2);
    EXPECT_EQ(seenRef.get(), nullptr);
    EXPECT_TRUE(standard->isAlive());
    // The kept object shows that two ticks are enough for start() to run, so the partner object
    // had its chance and was stopped.
    EXPECT_EQ(kept->starts, 1);
    EXPECT_EQ(core.engine->find("partner"), nullptr);
}

TEST_F(ServicesTest, Editions_TheStagingToggleFlipsWhateverItSays) {
    auto* s = object()->addComponent<IsStaging>();
    std::vector<bool> seen;
    // The argument has no effect. From the initial false the flag goes true, false, true, false,
    // whatever is passed.
    for (bool arg : {true, true, false, false}) {
        s->toggleStaging(arg);
        seen.push_back(s->staging);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ServicesTest, Editions_StagingReplacesEveryWww) {
    struct Case {
        const char* url;
        bool staging;
        const char* opened;
    };
    // The replacement works on plain text, not just on the host: "www" in a path changes too. It
    // goes from left to right without overlap, so "wwwww" becomes "staging" plus the two letters
    // left over. An address without "www" is unchanged.
    for (Case c : {Case{"https://www.example.com/a", false, "https://www.example.com/a"},
                   Case{"https://www.example.com/a", true, "https://staging.example.com/a"},
                   Case{"https://example.com/a", true, "https://example.com/a"},
                   Case{"https://www.example.com/www/", true, "https://staging.example.com/staging/"},
                   Case{"wwwww", true, "stagingww"}, Case{"", true, ""}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(OpenURL::stagedAddress(c.url, c.staging), c.opened);
    }
    // Through the components: logged, handed to the system (which here only logs).
    auto* flag = object("flag")->addComponent<IsStaging>();
    flag->staging = true;
    auto* opener = object("opener")->addComponent<OpenURL>();
    // The opener reads the flag from the component assigned here, not from an argument of openURL.
    opener->staging = flag;
    opener->openURL("https://www.example.com/");
    EXPECT_TRUE(log.contains("OpenURL: https://staging.example.com/"));
    EXPECT_TRUE(log.contains("would open 'https://staging.example.com/'"));
    // The lines of the opened address must not be mixed up with those of the refused one.
    log.clear();
    opener->openURL("javascript:alert(1)");
    EXPECT_TRUE(log.contains("refused to open"));
}

// --- Address rules ------------------------------------------------------------------------------

TEST(WebAddress, Agreement_HttpsAndASlashOnlyAfterABarePath) {
    struct Case {
        const char* translation;
        const char* address;  // nullptr: refused
    };
    // Plain http is raised to https. The slash is added where the path ends in a bare name or is
    // missing, not after a file name such as "page.html", a query or a fragment. Other schemes, an
    // empty host, a user part, spaces, quotes and a bare term key are refused.
    for (Case c : {Case{"https://example.com/legal/", "https://example.com/legal/"},
                   Case{"https://example.com/legal", "https://example.com/legal/"},
                   Case{"http://example.com/legal", "https://example.com/legal/"},
                   Case{"https://example.com", "https://example.com/"},
                   Case{"https://example.com/legal/page.html", "https://example.com/legal/page.html"},
                   Case{"https://example.com/legal?lang=en", "https://example.com/legal?lang=en"},
                   Case{"https://example.com/legal#top", "https://example.com/legal#top"},
                   Case{"ftp://example.com/legal", nullptr},
                   Case{"file:///android_asset/priv_tou_cached.html", nullptr},
                   Case{"javascript:alert(1)", nullptr}, Case{"https://", nullptr},
                   Case{"https://user@example.com/", nullptr},
                   Case{"https://example.com/a b", nullptr},
                   Case{"https://example.com/');alert(1);('", nullptr},
                   Case{"", nullptr}, Case{"Dev/AgreementURL", nullptr}}) {
        SCOPED_TRACE(c.translation);
        // The result is an optional: a refusal is an empty value, not an empty string.
        auto got = WebViewCanvas::agreementAddress(c.translation);
        if (c.address)
            EXPECT_EQ(got.value_or("(refused)"), c.address);
        else
            EXPECT_FALSE(got.has_value()) << *got;
    }
}

TEST(WebAddress, Anchors_OnlyTheKnownSections) {
    // The comparison is exact. "NONE" is a known name, while "none", a trailing space or a leading
    // "#" makes a name unknown.
    for (const char* a : {"textBox_priv_a", "textBox_tou_a", "textBox_analytics_a", "textBox_ads_a",
                          "NONE"})
        EXPECT_TRUE(engine::isKnownAnchor(a)) << a;
    for (const char* a : {"", "none", "textBox_priv", "textBox_priv_a ", "');alert(1);('",
                          "#textBox_priv_a"})
        EXPECT_FALSE(engine::isKnownAnchor(a)) << a;
    // Ties the enum to the list of known names: a value whose name the page does not know would
    // fail here.
    for (auto a : {WebViewCanvas::textBox_priv_a, WebViewCanvas::textBox_tou_a,
                   WebViewCanvas::textBox_analytics_a, WebViewCanvas::textBox_ads_a,
                   WebViewCanvas::NONE})
        EXPECT_TRUE(engine::isKnownAnchor(WebViewCanvas::AnchorName(a)));
    // Compares the text, since two equal C strings may have different addresses.
    EXPECT_STREQ(WebViewCanvas::AnchorName(WebViewCanvas::textBox_analytics_a), "textBox_analytics_a");
}

TEST_F(ServicesTest, Agreement_TheAddressComesFromTheTermOfTheLanguage) {
    auto* panel = object()->addComponent<WebViewCanvas>();
    EXPECT_EQ(panel->AgreementURL(), "https://headhopper.example/legal/");
    // The anchor name is passed without "#", which is added when the address is put together.
    EXPECT_EQ(panel->GetAnchorURL("textBox_tou_a"), "https://headhopper.example/legal/#textBox_tou_a");
    EXPECT_EQ(panel->GetAnchorURL(""), "https://headhopper.example/legal/");
    // An unknown anchor is dropped and logged, and the plain address is returned, so the text does
    // not reach the address. An empty anchor gives the same address.
    EXPECT_EQ(panel->GetAnchorURL("');x('"), "https://headhopper.example/legal/");
    EXPECT_TRUE(log.contains("refused anchor"));
    panel->AgreementTerm = "No/SuchTerm";
    // A term that does not exist gives an empty address, which callers have to expect.
    EXPECT_EQ(panel->AgreementURL(), "");
    EXPECT_FLOAT_EQ(WebViewCanvas::EaseOut(0.f), 0.f);
    EXPECT_FLOAT_EQ(WebViewCanvas::EaseOut(1.f), 1.f);
    // Half of the time gives the square root of one half, about 0.707: the movement covers more
    // than half of its way early and slows towards the end.
    EXPECT_NEAR(WebViewCanvas::EaseOut(0.5f), 0.70710678f, 1e-6f);
}

}  // namespace
}  // namespace servicestest
