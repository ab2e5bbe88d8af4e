// The badge list on its test scene: locked and unlocked pictures, selecting a badge drops the
// info panel, which then takes the pointer alone; closing it shrinks the badge; closing the list
// once gives the screen below its buttons back; badge numbers that name no achievement.
#include "engine/input/ui_item.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "interface/badgebox.hpp"
#include "interface/popachievementinfo.hpp"
#include "interface/popallbadges.hpp"
#include "tests/interface_shop/shop_fixture.hpp"

namespace shoptest {
namespace {

class Badges : public ShopTest {
protected:
    popallbadges* list() const {
        engine::GameObject* o = zub::find("popallbadges(Clone)");
        return o ? o->getComponent<popallbadges>() : nullptr;
    }
    badgebox* badge(int n) const {
        engine::GameObject* o =
            zub::find("popallbadges(Clone)/scrollarea/badges/badge" + std::to_string(n));
        return o ? o->getComponent<badgebox>() : nullptr;
    }
    engine::Vec2 at(engine::GameObject* o) const {
        const engine::Vec3 p = o->transform().position();
        return {p.x, p.y};
    }
    static bool takespointer(engine::GameObject* o) {
        auto* item = o ? o->getComponent<engine::UiItem>() : nullptr;
        return item && item->acceptsPointer();
    }
    /// A button of the screen below the list (the settings screen in the game).
    engine::GameObject* screenbutton() {
        engine::GameObject* o = engine::GameObject::create("buttonbelow");
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->size = {0.4f, 0.4f};
        o->addComponent<engine::UiItem>();
        return o;
    }
};

TEST(BadgeNames, NumberFromBadgeNameTakesEveryDigit) {
    struct Case {
        const char* name;
        bool ok;
        int idx;
    } cases[] = {{"badge7", true, 7},           {"badge10", true, 10}, {"badge7(Clone)", true, 7},
                 {"badge_1_0", true, 10},       {"badge", false, 0},   {"badge(Clone)", false, 0},
                 {"badge99999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int idx = -1;
        EXPECT_EQ(badgebox::indexfromname(c.name, idx), c.ok);
        if (c.ok) {
            EXPECT_EQ(idx, c.idx);
        }
    }
}

TEST_F(Badges, LockedAndUnlockedPictures) {
    g.achievements[2] = g.achievements[10] = 1;
    loadscene("badges");
    tick(2);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        badgebox* b = badge(n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->idx, n);
        const std::string want = "badge" + std::to_string(n) + (n == 2 || n == 10 ? "b" : "a");
        EXPECT_EQ(badgebox::picturefor(n), want);
        engine::Transform* pic = b->transform().find(want);
        ASSERT_NE(pic, nullptr);
        // Drawn by the interface camera like the rest of the list.
        EXPECT_EQ(pic->gameObject().renderLayer(), 5);
        EXPECT_EQ(pic->find("a")->gameObject().renderLayer(), 5);
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Badges, TheInfoPanelTakesThePointerAloneAndClosingItShrinksTheBadge) {
    loadscene("badges");
    tick(2);
    popallbadges* l = list();
    popachievementinfo* info = l->popinfo.get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(g.selecteditem, -1);
    tap(at(&badge(4)->gameObject()));
    EXPECT_EQ(g.selecteditem, 4);
    EXPECT_TRUE(info->showing);
    EXPECT_EQ(info->txt->text,
              "<color=#006FBF>Back to School</color>\n<size=0.2>Unlock Principal Tarsk</size>");
    tick(60);
    EXPECT_NEAR(zub::y(&info->gameObject()), -0.88f, 1e-4f);
    EXPECT_NEAR(zub::scaleX(&badge(4)->gameObject()), 1.15f, 1e-4f);
    // Only its close button answers now.
    EXPECT_TRUE(takespointer(info->button1.get()));
    EXPECT_FALSE(takespointer(zub::find("popallbadges(Clone)/buttonclose")));
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(takespointer(&badge(n)->gameObject())) << n;
    tap(at(&badge(1)->gameObject()));
    EXPECT_EQ(g.selecteditem, 4);
    // Its close button gives the list back and the badge shrinks.
    tap(at(info->button1.get()));
    EXPECT_FALSE(info->showing);
    EXPECT_EQ(g.selecteditem, -1);
    tick(40);
    EXPECT_NEAR(zub::scaleX(&badge(4)->gameObject()), 1.f, 1e-4f);
    EXPECT_NEAR(zub::y(&info->gameObject()), -5.88f, 1e-4f);
    EXPECT_TRUE(takespointer(&badge(1)->gameObject()));
    EXPECT_TRUE(takespointer(zub::find("popallbadges(Clone)/buttonclose")));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Badges, ClosingOnceGivesTheScreenBelowItsButtonsBack) {
    engine::GameObject* below = screenbutton();
    engine::GameObject* off = screenbutton();
    off->getComponent<engine::BoxCollider2D>()->setEnabled(false);
    engine::GameObject* o = zub::make("popallbadges", 0, 0, nullptr, "all", 0);
    ASSERT_NE(o, nullptr);
    tick(2);
    EXPECT_FALSE(takespointer(below));
    EXPECT_TRUE(takespointer(&badge(1)->gameObject()));
    engine::Ref<engine::GameObject> ref(o);
    popallbadges* l = list();
    l->close();
    tick();
    l->close();  // while the close tween runs: nothing more
    l->onclick(3);
    EXPECT_EQ(g.selecteditem, -1);
    tick(30);
    ASSERT_TRUE(ref);
    EXPECT_LT(zub::y(o), -1.f);
    tick(10);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(takespointer(below));
    EXPECT_FALSE(takespointer(off));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Badges, ClosedWithThePanelUpBothLevelsComeBack) {
    engine::GameObject* below = screenbutton();
    engine::GameObject* o = zub::make("popallbadges", 0, 0, nullptr, "all", 0);
    tick(2);
    list()->onclick(6);
    ASSERT_TRUE(list()->popinfo->showing);
    // The back key closes the list whatever shows on it.
    zub::kill(o);
    tick();
    EXPECT_TRUE(takespointer(below));
    engine::GameObject* again = zub::make("popallbadges", 0, 0, nullptr, "all", 0);
    tick(2);
    list()->onclick(2);
    // The panel's level was given back: it records this list's buttons afresh.
    for (const auto& [ref, on] : g.buttonstatus5)
        EXPECT_TRUE(ref.get() != nullptr);
    tick(60);
    list()->popinfo->close();
    tick();
    EXPECT_TRUE(takespointer(&badge(5)->gameObject()));
    zub::kill(again);
}

TEST_F(Badges, NumbersThatNameNoAchievementAreTracedAndSkipped) {
    loadscene("badges");
    tick(2);
    popallbadges* l = list();
    for (int bad : {0, 11, -2}) {
        SCOPED_TRACE(bad);
        log.clear();
        l->onclick(bad);
        EXPECT_EQ(g.selecteditem, -1);
        l->popinfo->show(bad);
        EXPECT_FALSE(l->popinfo->showing);
        EXPECT_TRUE(log.contains("not one of 1..10"));
    }
    // Badges whose names give no number, or one past the ten, show nothing and never grow.
    for (const char* name : {"badge", "badge11", "badge0"}) {
        SCOPED_TRACE(name);
        engine::GameObject* o = engine::GameObject::create(name);
        o->setRenderLayer(5);
        auto* b = o->addComponent<badgebox>();
        log.clear();
        tick(2);
        EXPECT_EQ(b->idx, 0);
        EXPECT_TRUE(o->transform().children().empty());
        EXPECT_TRUE(log.contains("badgebox"));
        g.selecteditem = 11;
        tick(2);
        EXPECT_EQ(b->uda, 0);
        g.selecteditem = -1;
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace shoptest
