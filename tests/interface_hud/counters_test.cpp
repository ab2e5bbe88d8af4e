/*
 * Drives the run counters and the bank total through the shared state `g`: a test builds labels on
 * bare game objects, writes fields of `g`, steps frames and reads the label texts back. Marker
 * texts such as "unset" and "kept" tell a redraw from a text left alone. makestatistics must run
 * before score, coins or multi is used, since it fills them.
 */
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "hud_fixture.hpp"
#include "interface/coinstat.hpp"
#include "interface/statistics.hpp"

namespace {

using hudtest::HudTest;

class Counters : public HudTest {
protected:
    engine::RichTextLabel* label(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* o = engine::GameObject::create(name);
        if (parent) o->transform().setParent(&parent->transform(), false);
        auto* l = o->addComponent<engine::RichTextLabel>();
        l->text = "unset";
        return l;
    }
    // The labels exist before the component is added and are not handed to it, so the panel has to
    // find them itself.
    statistics* makestatistics() {
        engine::GameObject* o = engine::GameObject::create("statistics");
        score = label(o, "score");
        coins = label(o, "coins");
        multi = label(o, "multiplier");
        return o->addComponent<statistics>();
    }
    // Null until makestatistics runs; the engine's objects hold the labels, not the fixture.
    engine::RichTextLabel *score = nullptr, *coins = nullptr, *multi = nullptr;
};

TEST_F(Counters, StatisticsShowTheirFormats) {
    makestatistics();
    struct Case {
        int score, got, multiplier;
        const char *scoretext, *coinstext, *multitext;
    } cases[] = {
        {0, 0, 1, "0", "<sprite=3>0", ""},  // a multiplier of 1 shows nothing
        {345, 12, 2, "345", "<sprite=3>12", "x2"},
        {1200450, 987, 13, "1200450", "<sprite=3>987", "x13"},
    };
    tick();  // started
    // The rows share one panel, so each also tests the change from the row before; the first must
    // replace "unset" even though score and coins are 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoretext);
        g.score = c.score;
        g.got = c.got;
        g.multiplier = c.multiplier;
        tick(2);
        EXPECT_EQ(score->text, c.scoretext);
        EXPECT_EQ(coins->text, c.coinstext);
        EXPECT_EQ(multi->text, c.multitext);
    }
}

TEST_F(Counters, StatisticsRedrawOnlyOnChange) {
    makestatistics();
    g.multiplier = 1;
    tick(2);
    // The first draw must be over before the markers go in, or it would overwrite them.
    ASSERT_EQ(score->text, "0");
    // Texts written behind the panel's back stay until the value they show changes.
    score->text = coins->text = multi->text = "kept";
    tick(5);
    EXPECT_EQ(score->text, "kept");
    EXPECT_EQ(coins->text, "kept");
    EXPECT_EQ(multi->text, "kept");
    // Only `got` changes, so a panel that redrew all three labels together would fail here.
    g.got = 4;
    tick();
    EXPECT_EQ(coins->text, "<sprite=3>4");
    EXPECT_EQ(score->text, "kept");
    EXPECT_EQ(multi->text, "kept");
    g.score = 7;
    tick();
    EXPECT_EQ(score->text, "7");
    EXPECT_EQ(multi->text, "kept");
}

TEST_F(Counters, MultiplierPopsOnEveryChangeOnlyAndIgnoresThePause) {
    makestatistics();
    g.multiplier = 1;
    tick(2);  // the first frame pops the empty label once
    EXPECT_TRUE(engine::tween::isTweening(multi->transform()));
    EXPECT_GT(multi->transform().localScale().x, 1.1f);
    tick(60);
    EXPECT_NEAR(multi->transform().localScale().x, 1.f, 1e-4f);
    tick(10);  // no change: no pop
    EXPECT_FALSE(engine::tween::isTweening(multi->transform()));
    EXPECT_FLOAT_EQ(multi->transform().localScale().x, 1.f);
    g.multiplier = 2;
    tick();
    EXPECT_GT(multi->transform().localScale().x, 1.3f);
    // The pop runs on real time: a pause set now (the panel stops) does not hold it.
    g.paused = 1;
    // With scaled time at a standstill, a pop running on it would still be enlarged after 60
    // frames.
    core.engine->time().setTimeScale(0);
    tick(60);
    EXPECT_NEAR(multi->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(Counters, StatisticsWithoutLabelsDoNothing) {
    engine::GameObject::create("statistics")->addComponent<statistics>();
    // Gives the panel new values to show while there is no label to write to.
    g.score = 5;
    g.multiplier = 3;
    tick(3);  // no crash, no label
    SUCCEED();
}

TEST_F(Counters, CoinstatShowsTheBankOnChange) {
    engine::GameObject* o = engine::GameObject::create("coinstat");
    engine::RichTextLabel* txt = label(o, "txt");
    // Kept inactive until txt is assigned, so the component does not start without its label.
    o->setActive(false);
    auto* cs = o->addComponent<coinstat>();
    cs->txt = txt;
    o->setActive(true);
    tick(2);
    EXPECT_EQ(txt->text, "0");  // the first frame always draws
    txt->text = "kept";
    tick(3);
    EXPECT_EQ(txt->text, "kept");
    g.coins = 1530;
    tick();
    EXPECT_EQ(txt->text, "1530");
}

}  // namespace
