/*
 * Drives the title, settings, language and agreement screens by tapping named buttons, running a
 * set number of frames and reading the result from the controllers, the shared state g, the
 * preferences and the log. Many steps repeat an action by calling the controller directly, because
 * a held button would stop a second tap before it reached the code under test. Panels ignore
 * presses while they drop in, so a test waits about 60 frames before using one. A scene change is
 * asked for by the press and carried out in a later frame.
 */
#include "engine/core/engine.hpp"
#include "engine/store/preferences.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/webview/platform.hpp"
#include "interface/UIagreement.hpp"
#include "interface/UIconfirmation.hpp"
#include "interface/UIgeneric.hpp"
#include "interface/UIlanguage.hpp"
#include "interface/UIlanguageConfirm.hpp"
#include "interface/UIsettings.hpp"
#include "interface/UIstart.hpp"
#include "interface/popcredits.hpp"
#include "interface/popweblink.hpp"
#include "menu_fixture.hpp"
#include "services/consent.hpp"

namespace {

using menutest::MenuTest;

class Title : public MenuTest {
protected:
    // The base set-up has to run first: it registers the menu types and points the data folder at
    // a private directory before the scene is opened.
    void SetUp() override {
        MenuTest::SetUp();
        open("titlescreen");
    }
    // Gives null once the panel is closed, because the lookup by path does not reach an inactive
    // object. Tests that check the closed panel keep the pointer they got while it was open.
    UIsettings* settings() { return comp<UIsettings>("popsettingsAndroid"); }
    /// The settings button, then the panel's drop-in.
    UIsettings* openSettings() {
        EXPECT_TRUE(tap("buttonsettings"));
        tick(62);
        return settings();
    }
};

TEST_F(Title, BigPlayGoesToTheStoryFirstThenStraightToTheRunAndEachScreenLoadsOnce) {
    EXPECT_EQ(scene(), "titlescreen");
    EXPECT_EQ(engine::preferences().getString("PreviousSceneName"), "titlescreen");
    ASSERT_TRUE(tap("buttonplay"));
    // The flag stays set when the title is opened again below, where the same button leads to the
    // run instead of the story.
    EXPECT_TRUE(g.udainstructions);
    auto* ui = comp<UIgeneric>("UIgeneric");
    // These calls go past the held buttons, so the controller itself must keep its first
    // destination and load it once.
    ui->bigplaybutton();  // a second press before the change
    ui->story();
    EXPECT_EQ(ui->leavingTo(), "storyscreen");
    EXPECT_FALSE(accepts("buttonshop"));  // every button held
    tick();
    EXPECT_EQ(scene(), "storyscreen");
    EXPECT_EQ(loads("storyscreen"), 1);
    // Opening the story scene fills these lists, so they are checked only after the change.
    EXPECT_EQ(g.storyhouses.size(), 17u);
    EXPECT_EQ(g.storypeopletype.size(), 42u);

    open("titlescreen");
    ASSERT_TRUE(tap("buttonplay"));
    // The result is not asserted, since the button may already be held. What counts is the single
    // load below.
    tap("buttonplay");
    tick();
    EXPECT_EQ(scene(), "start");
    EXPECT_EQ(loads("start"), 1);
}

TEST_F(Title, TheInterstitialObjectShowsOnTheFirstTitleOnlyAndInstructionsGoOnce) {
    engine::GameObject* ad = zub::findallgameobjectswithname2("interstitialAd").front();
    EXPECT_TRUE(ad->activeSelf());
    EXPECT_TRUE(g.udainterstitialAd);
    open("titlescreen");
    // Looked up afresh because the title was loaded again, and with the search that also returns
    // inactive objects, as this one is expected to be off.
    ad = zub::findallgameobjectswithname2("interstitialAd").front();
    EXPECT_FALSE(ad->activeSelf());

    auto* ui = comp<UIgeneric>("UIgeneric");
    // Three calls, through two different methods, must give one click and one load: the first one
    // locks out the rest.
    ui->instructions();
    ui->instructions();
    ui->gotoinstructions();
    EXPECT_EQ(soundrequests("zclick"), 1);
    tick();
    EXPECT_EQ(scene(), "insscreen");
    EXPECT_EQ(loads("insscreen"), 1);
}

TEST_F(Title, MoreGamesOpensOnceAndIgnoresCloseDuringItsDrop) {
    auto* web = comp<popweblink>("popweblink");
    ASSERT_TRUE(tap("buttonmore"));
    // A second request during the drop must not restart or reverse the panel.
    comp<UIgeneric>("UIgeneric")->moregames();
    EXPECT_EQ(web->state, popweblink::comingIn);
    web->hide();  // during the drop
    EXPECT_EQ(web->state, popweblink::comingIn);
    EXPECT_FALSE(accepts("buttonplay"));
    tick(61);
    EXPECT_EQ(web->state, popweblink::shown);
    EXPECT_NEAR(web->wy(), popweblink::kShownY, 1e-3f);
    ASSERT_TRUE(tap("popweblink/button2"));
    EXPECT_EQ(web->state, popweblink::leaving);
    tick(30);
    EXPECT_EQ(web->state, popweblink::hidden);
    EXPECT_TRUE(accepts("buttonplay"));
}

TEST_F(Title, SettingsIgnorePressesDuringTheDropAndEachButtonDoesItsJob) {
    ASSERT_TRUE(tap("buttonsettings"));
    tick(10);
    UIsettings* s = settings();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(accepts("buttonplay"));  // the title's buttons are held under the panel
    // The starting value is remembered instead of assumed, so the checks below test the change
    // alone.
    const bool muted = g.mute;
    // All five calls fall within the drop, 10 frames in, and none may take effect: mute is
    // unchanged and no dialog appears.
    s->sound();
    s->close();
    s->achievements();
    s->credits();
    s->language();
    EXPECT_EQ(g.mute, muted);
    EXPECT_EQ(live("popallbadges(Clone)"), 0);
    EXPECT_EQ(live("popcredits(Clone)"), 0);
    // With the 10 frames above this makes 62, the same wait as in openSettings().
    tick(52);

    ASSERT_TRUE(tap("popsettingsAndroid/buttonsound"));
    EXPECT_EQ(g.mute, !muted);
    ASSERT_TRUE(tap("popsettingsAndroid/buttonsound"));
    EXPECT_EQ(g.mute, muted);

    // The badge list once, however often it is pressed.
    ASSERT_TRUE(tap("popsettingsAndroid/buttonachievements"));
    tick();
    s->achievements();
    s->achievements();
    EXPECT_EQ(live("popallbadges(Clone)"), 1);
    // Removed here so that the list does not cover the settings buttons tapped next.
    zub::kill(zub::find("popallbadges(Clone)"));
    tick();

    // Credits over the settings: the panel keeps its cover when they close.
    ASSERT_TRUE(tap("popsettingsAndroid/buttoninfo"));
    s->credits();
    tick();
    EXPECT_EQ(live("popcredits(Clone)"), 1);
    // An open dialog holds the buttons of the panel below it, and closing it must release those of
    // the settings.
    EXPECT_FALSE(accepts("popsettingsAndroid/buttonclose"));
    ASSERT_TRUE(tap("popcredits(Clone)/buttonclose"));
    // The dialog may already be gone after the tap, so the second close is sent only if it is
    // still found.
    if (auto* c = comp<popcredits>("popcredits(Clone)")) c->close();  // a second close
    tick();
    EXPECT_EQ(live("popcredits(Clone)"), 0);
    EXPECT_TRUE(accepts("popsettingsAndroid/buttonclose"));

    // Reset asks first.
    s->resetgame();
    // Asking twice must still leave one dialog.
    s->resetgame();
    tick();
    EXPECT_EQ(live("popreset(Clone)"), 1);
    tick(61);
    ASSERT_TRUE(tap("popreset(Clone)/UIcontroller/button2"));
    tick(40);
    EXPECT_EQ(live("popreset(Clone)"), 0);

    ASSERT_TRUE(tap("popsettingsAndroid/buttonclose"));
    s->close();
    tick(25);
    EXPECT_FALSE(s->gameObject().activeSelf());
    // The hidden panel is back at its resting height, so the exit leaves no offset behind for the
    // next opening.
    EXPECT_NEAR(s->y(), s->ypos, 1e-4f);
    EXPECT_TRUE(accepts("buttonplay"));
}

TEST_F(Title, TheCreditsAndResetDialogKeepTheirButtonsOffTheSettingsClose) {
    // A button's pressable rectangle in the interface view.
    auto box = [](engine::GameObject* o) {
        // Turns the collider into an x, y, width, height rectangle: the size is scaled, then half
        // of it is taken off the centre. With position 2, offset 0, size 1 and scale 2, the width
        // is 2 and the rectangle runs from 1 to 3.
        auto* c = o->getComponent<engine::BoxCollider2D>();
        const engine::Vec3 p = o->transform().position(), s = o->transform().lossyScale();
        const engine::Vec2 size(c->size.x * s.x, c->size.y * s.y);
        return engine::Rect{p.x + c->offset.x - size.x / 2, p.y + c->offset.y - size.y / 2,
                            size.x, size.y};
    };
    auto apart = [](engine::Rect a, engine::Rect b) {
        // One separating side is enough, and touching edges count as apart: spans 1 to 3 and 3 to
        // 4 do not overlap.
        return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
               b.yMax() <= a.yMin();
    };
    UIsettings* s = openSettings();
    ASSERT_NE(s, nullptr);
    const engine::Rect close = box(zub::find("popsettingsAndroid/buttonclose"));
    // Holds the opening method as a member pointer, so both dialogs go through the same loop.
    struct Case {
        const char* dialog;
        void (UIsettings::*open)();
    } cases[] = {{"popcredits(Clone)", &UIsettings::credits},
                 {"popreset(Clone)", &UIsettings::resetgame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        (s->*c.open)();
        tick(62);  // at rest after any drop-in
        engine::GameObject* d = zub::find(c.dialog);
        ASSERT_NE(d, nullptr);
        int buttons = 0;
        for (engine::UiItem* b : d->getComponentsInChildren<engine::UiItem>()) {
            ++buttons;
            EXPECT_TRUE(apart(box(&b->gameObject()), close)) << b->gameObject().name();
        }
        // Without this, a dialog in which no buttons were found would pass the loop unchecked.
        EXPECT_GT(buttons, 0);
        // The first dialog must be gone before the second is opened over the same settings panel.
        zub::kill(d);
        tick();
    }
}

// Uses no fixture, since rateaddress() is static and works from the installer name alone.
TEST(SettingsRate, TheAmazonLinkOnlyForAnAmazonInstaller) {
    struct Case {
        const char* installer;
        const char* prefix;
    } cases[] = {{"com.amazon.venezia", "amzn://apps/android?p="},
                 {"Amazon AppStore", "amzn://apps/android?p="},
                 {"com.android.vending", "market://details?id="},
                 {"", "market://details?id="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installer);
        // A reverse search limited to position 0 returns 0 only if the address starts with the
        // prefix, so what follows the prefix is left open.
        EXPECT_EQ(UIsettings::rateaddress(c.installer).rfind(c.prefix, 0), 0u);
    }
}

TEST_F(Title, TheLanguageConfirmationSwitchesOrLeavesTheLanguageAndTheChoiceIsHighlighted) {
    UIsettings* s = openSettings();
    ASSERT_TRUE(tap("popsettingsAndroid/buttonlanguage"));
    tick(61);
    auto* menu = comp<UIlanguage>("languagemenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(accepts("popsettingsAndroid/buttonclose"));  // the menu holds level 2

    // Cancel: nothing changes and the menu stays.
    ASSERT_TRUE(tap("languagemenu/ar"));
    tick(61);
    auto* confirm = comp<UIlanguageConfirm>("languageconfirm");
    ASSERT_NE(confirm, nullptr);
    // The pick waits in the confirmation. The current language changes only on ok.
    EXPECT_EQ(confirm->language, "ar");
    ASSERT_TRUE(tap("languageconfirm/buttoncancel"));
    tick(20);
    EXPECT_FALSE(confirm->gameObject().activeSelf());
    EXPECT_EQ(engine::Localization::currentLanguage(), "en");
    EXPECT_TRUE(menu->gameObject().activeSelf());

    // Ok: the language changes, the menu closes, the choice is the selected one.
    ASSERT_TRUE(tap("languagemenu/id"));
    tick(61);
    ASSERT_TRUE(tap("languageconfirm/buttonok"));
    EXPECT_EQ(engine::Localization::currentLanguage(), "id");
    EXPECT_EQ(menu->selectedLang, "id");
    auto* label = zub::find("languagemenu/id/label")->getComponent<engine::RichTextLabel>();
    // Read straight after the tap, while the menu is still on screen, as the highlight has to
    // change at once and not on the next opening.
    EXPECT_EQ(label->color, menu->selected);
    tick(30);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_FALSE(confirm->gameObject().activeSelf());
    EXPECT_TRUE(accepts("popsettingsAndroid/buttonclose"));  // back to the settings' level

    // Choosing the selected language again asks nothing.
    ASSERT_TRUE(tap("popsettingsAndroid/buttonlanguage"));
    tick(61);
    // The earlier confirm pointer is still usable, because the confirmation is switched off when
    // it closes, not destroyed.
    ASSERT_TRUE(tap("languagemenu/id"));
    tick();
    EXPECT_FALSE(confirm->gameObject().activeSelf());
    (void)s;
}

// Here the menu is a scene of its own and works without the confirmation: a tap only records the
// choice, and play applies it and moves on.
TEST_F(MenuTest, TheFirstLanguageMenuShowsPlayOnceAChoiceIsMadeAndPlayGoesOn) {
    open("language");
    auto* menu = comp<UIlanguage>("languagemenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(zub::find("languagemenu/buttonplay"));  // hidden: nothing chosen
    tick(61);
    ASSERT_TRUE(tap("languagemenu/ar"));
    EXPECT_EQ(menu->selectedLang, "ar");
    EXPECT_EQ(engine::Localization::currentLanguage(), "en");  // only chosen so far
    ASSERT_TRUE(tap("languagemenu/buttonplay"));
    EXPECT_EQ(engine::Localization::currentLanguage(), "ar");
    // The language has already changed by now. The frames are for the menu to leave and the title
    // to load.
    tick(25);
    EXPECT_EQ(scene(), "titlescreen");
}

TEST_F(MenuTest, UIstartsCheatNeedsCheatsOn) {
    engine::GameObject* o = engine::GameObject::create("overlay");
    auto* u = o->addComponent<UIstart>();
    g.coins = 10;
    u->cheat();
    EXPECT_EQ(g.coins, 10);
    g.usecheats = true;
    u->cheat();
    // Starting from 10 coins, the result is exactly the constant, so the cheat sets the amount and
    // does not add to it.
    EXPECT_EQ(g.coins, UIstart::kCheatCoins);
}

class Agreement : public MenuTest {
protected:
    engine::GameObject* panel() { return zub::find("agreement"); }
    // Searches inactive objects as well, and answers false both when the video object is absent
    // and when it is there but switched off.
    bool videoOn() {
        auto all = zub::findallgameobjectswithname2("splashvideo");
        return !all.empty() && all.front()->activeSelf();
    }
};

TEST_F(Agreement, AFirstVisitShowsThePanelOnlyAfterTheCheckAndOneAcceptMakesOneVideo) {
    open("agreement");
    auto* ui = comp<UIagreement>("agreement/UIcontroller");
    ASSERT_NE(ui, nullptr);
    // open() has already run one frame, so the check takes longer than that. The three ticks below
    // complete it.
    EXPECT_FALSE(ui->checked());
    EXPECT_GT(panel()->transform().position().y, 5.f);  // kept off screen until checked
    // Sent before the check is done, so it must be dropped. The consent test further down proves
    // that nothing was stored.
    ui->accept();                                        // not yet
    tick(3);
    EXPECT_TRUE(ui->checked());
    EXPECT_NEAR(panel()->transform().position().y, 0.f, 1e-4f);
    EXPECT_FALSE(consent::accepted());

    ASSERT_TRUE(tap("agreement/button1"));
    // After the accepted tap, a repeat and a link press must both be ignored: one click sound
    // here, and no load of the legal page at the end.
    ui->accept();
    ui->privacy();
    EXPECT_TRUE(consent::accepted());
    EXPECT_EQ(soundrequests("zclick"), 1);
    tick(25);  // the 0.4-s slide
    EXPECT_FALSE(panel());
    EXPECT_TRUE(videoOn());
    tick(10);  // no movie player here: the video ends at once and the title follows
    EXPECT_EQ(scene(), "titlescreen");
    EXPECT_EQ(loads("titlescreen"), 1);
    EXPECT_EQ(loads("QLusageagreementscreen"), 0);
}

TEST_F(Agreement, AnAcceptedAgreementGoesStraightToTheVideo) {
    // Stored before the scene opens, because the agreement's check looks at it during its first
    // frames. The panel then never comes into view.
    consent::store(true);
    open("agreement");
    EXPECT_GT(panel()->transform().position().y, 5.f);
    tick(3);
    EXPECT_FALSE(panel());
    EXPECT_TRUE(videoOn());
}

TEST_F(Agreement, TheLinksOpenTheLegalPageWithTheirSectionAndComeBackUnaccepted) {
    struct Case {
        const char* button;
        const char* privacy;
    } cases[] = {{"agreement/button2", "True"}, {"agreement/button3", "False"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each row starts from a fresh agreement scene. Following a link stores no consent, so the
        // panel comes up again for the second row.
        open("agreement");
        tick(3);
        ASSERT_TRUE(tap(c.button));
        tick();
        EXPECT_EQ(scene(), "QLusageagreementscreen");
        // The flag reaches the legal page through the preferences as the text "True" or "False",
        // so the exact spelling matters.
        EXPECT_EQ(engine::preferences().getString("isPrivacyPolicy"), c.privacy);
        // Records the scene that was left for the legal page.
        EXPECT_EQ(g.lastscene.value_or(""), "agreement");
        EXPECT_FALSE(consent::accepted());
    }
}

}  // namespace
