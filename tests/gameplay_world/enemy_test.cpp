/*
 * Checks the people of the run: how they register and take their sizes, what a hit pays, how they
 * leave play, and how each one decides where the next person or trap goes. A test sets the runner
 * and the shared state in g, makes a person by kind, ticks so that its frame code runs, and reads
 * the person, g and the log. The spacing tests hang together through g.nextperson, where +infinity
 * means that a person already made still has to place the next one. Cases in a table share one
 * world, so their loops move x onward and reset what an earlier row left behind.
 */
#include <algorithm>
#include <cmath>

#include "framework/zubanimation.hpp"
#include "tests/gameplay_world/world_fixture.hpp"

namespace world {
namespace {

using People = WorldTest;

TEST_F(People, InitenemyRegistersSizesAndFacesLeft) {
    enemy* e = person("en5", 3);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(g.en.size(), 1u);
    EXPECT_EQ(g.en[0].get(), e);
    EXPECT_EQ(g.lastperson.get(), e);
    // The copy's object is called "en5(Clone)", but the person goes by the bare key, and that key
    // is what finds its width and height in g.allwid and g.allhei.
    EXPECT_EQ(e->nama, "en5");
    EXPECT_EQ(e->digits, "5");
    EXPECT_EQ(g.enemycount, 1);
    EXPECT_FLOAT_EQ(e->wid, g.allwid.at("en5"));
    EXPECT_FLOAT_EQ(e->hei, g.allhei.at("en5"));
    EXPECT_FLOAT_EQ(e->hwid, g.allwid.at("en5") / 2);
    EXPECT_EQ(e->flipX(), -1.f);
    EXPECT_EQ(e->sortinglayer, "m2");
    EXPECT_FLOAT_EQ(e->energy, 100);

    g.uphigh = true;  // people met up on a duck chain are not counted
    person("en6", 8);
    EXPECT_EQ(g.enemycount, 1);
}

TEST_F(People, KindsWithoutSizesTakeTheDefaultAndWarnOnceOnEarthOnly) {
    enemy* e = person("en42", 3);
    EXPECT_FLOAT_EQ(e->wid, 1.6f);
    EXPECT_FLOAT_EQ(e->hei, 1.8f);
    EXPECT_EQ(traces("WARNING! Using default size values for en42"), 1);
    // The count covers the whole log, so it staying at 1 after three more ticks shows that the
    // warning is not repeated every frame.
    tick(3);
    EXPECT_EQ(traces("WARNING! Using default size values"), 1);

    log.clear();
    g.bgnow = 12;  // special worlds measure the person instead
    person("en47", 20);
    EXPECT_EQ(traces("WARNING! Using default size values"), 0);
}

TEST_F(People, TheHeadColliderIsATriggerOnTheTopOfTheHead) {
    enemy* e = person("en21", 3);
    engine::GameObject* head = e->getchild("headcollider");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->compareTag("head"));
    EXPECT_EQ(head->layer(), engine::LayerMask::nameToLayer("head"));
    auto* box = head->getComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // The box is as wide as the person, and its middle plus half its height ends at the person's
    // full height, so it reaches down from the top of the head.
    EXPECT_FLOAT_EQ(box->size.x, g.allwid.at("en21"));
    EXPECT_NEAR(box->offset.y + box->size.y / 2, g.allhei.at("en21"), 1e-3);
    EXPECT_GT(box->size.y, 0.2f);
}

// Payouts by kind, multiplier and the runner's state; a landing while falling fast pays nothing.
TEST_F(People, HitPaysByMultiplierFlyingAndRiding) {
    fakeTemplate("popcoins");
    // The payout is a base (1 for en1, 4 for en36, 8 for en37) times the multiplier, times 5 when
    // riding or 2 when flying: en37 at multiplier 3 on the ride gives 8 x 3 x 5 = 120. A ys of
    // -0.12 still pays and -0.13 does not. In these rows payouts of 8 and more show the popup,
    // those of 4 and less do not.
    struct Case {
        const char* kind;
        int multiplier;
        int state;
        float ys;
        int got;
        bool popup;
    } cases[] = {
        {"en1", 1, runningstate, 0, 1, false},      {"en1", 3, runningstate, 0.1f, 3, false},
        {"en36", 2, runningstate, 0, 8, true},      {"en37", 1, runningstate, 0, 8, true},
        {"en37", 1, ridestate, 0, 40, true},        {"en37", 3, ridestate, 0, 120, true},
        {"en1", 2, ridestate, 0, 10, true},         {"en1", 2, flyingstate, 0, 4, false},
        {"en36", 1, flyingstate, 0, 8, true},       {"en1", 1, headrunstate, -0.12f, 1, false},
        {"en1", 4, runningstate, -0.13f, 0, false}, {"en37", 2, ridestate, -0.5f, 0, false},
    };
    float x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " x" + std::to_string(c.multiplier) + " state " +
                     std::to_string(c.state) + " ys " + std::to_string(c.ys));
        g.multiplier = c.multiplier;
        runner(c.state, c.ys);
        enemy* e = person(c.kind, x += 4);
        g.got = 0;
        // Counted before the hit, so the check below looks at the difference this hit makes.
        const int popups =
            static_cast<int>(zub::findallgameobjectswithname("popcoins(Clone)").size());
        e->hit();
        EXPECT_EQ(g.got, c.got);
        EXPECT_EQ(static_cast<int>(zub::findallgameobjectswithname("popcoins(Clone)").size()),
                  popups + (c.popup ? 1 : 0));
        // This holds for the rows that pay nothing too: a landing at high speed still uses the
        // person up.
        EXPECT_TRUE(e->uda);
        EXPECT_FLOAT_EQ(e->energy, 0);
        for (auto* o : zub::findallgameobjectswithname("popcoins(Clone)"))
            engine::destroy(o);
    }
}

TEST_F(People, OnlyTheFirstOfHitAndHitcarCounts) {
    runner();
    enemy* a = person("en1", 3);
    g.got = 0;
    a->hit();
    a->hit();
    // The two kinds of hit share one mark, so the order does not matter: here hit() comes first,
    // and further down hitcar() does, paying 1 x 5 for the ride.
    a->hitcar();
    EXPECT_EQ(g.got, 1);
    EXPECT_NE(a->getchild("headcollider"), nullptr);  // the hit person can still be landed on

    runner(ridestate);
    enemy* b = person("en2", 8);
    g.got = 0;
    b->hitcar();
    const int after = g.got;
    EXPECT_EQ(after, 5);
    b->hit();
    b->hitcar();
    EXPECT_EQ(g.got, after);
}

TEST_F(People, TheBounceEffectShowsForAlliesAndHoldersUnlessFallingFast) {
    struct Case {
        const char* kind;
        float ys;
        bool fx;
    } cases[] = {
        {"en37", 0, true}, {"en36", -0.12f, true}, {"en1", 0, false}, {"en37", -0.2f, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        runner(runningstate, c.ys);
        enemy* e = person(c.kind, x += 8);
        // Effects left by the row before are cleared first, or the en1 row would find the one en36
        // made. No tick runs before the check, so the destroyed ones must drop out of the search
        // at once.
        for (auto* o : zub::findallgameobjectswithname("fxbounce2(Clone)"))
            engine::destroy(o);
        e->hit();
        EXPECT_EQ(!zub::findallgameobjectswithname("fxbounce2(Clone)").empty(), c.fx);
    }
}

TEST_F(People, TheHitActReturnsToTheIdleActEvenWhenItLoops) {
    // "en29hit" loops; the person must still come back to its idle act. The scooter rider's
    // own class never shows it: a plain person of that kind does.
    ASSERT_TRUE(zub::parseXMLzubanimation("en29"));
    // No template is loaded for this person, so both acts are parsed by hand before the component
    // looks for them; the object's name then gives the kind.
    ASSERT_TRUE(zub::parseXMLzubanimation("en29hit"));
    runner();
    enemy* e = engine::GameObject::create("en29(Clone)")->addComponent<enemy>();
    e->x(3);
    tick();
    EXPECT_EQ(e->act(), "en29");
    e->hit();
    EXPECT_EQ(e->act(), "en29hit");
    // Two waits fix the range: after 60 ticks the hit act must still be showing, and after 760 in
    // all the idle act must be back.
    tick(60);
    EXPECT_EQ(e->act(), "en29hit");
    tick(700);
    EXPECT_EQ(e->act(), "en29");
}

TEST_F(People, RunOverTheTumblingPersonLosesItsHeadAndBouncesToTheSameHeight) {
    runner(ridestate);
    camera(0);
    enemy* e = person("en4", 3);
    const engine::Ref<enemy> ref = e;
    const float y0 = e->y();
    e->hitcar();
    // hitcar() lifts the person by 1 and takes the first step of the tumble at once, hence the
    // added ys. The head collider is checked a tick later.
    EXPECT_NEAR(e->y(), y0 + 1 + e->ys, 0.05f);
    tick();
    EXPECT_EQ(e->getchild("headcollider"), nullptr);
    EXPECT_GT(e->ro, 9.f);
    // Peak heights of successive bounces stay about the same: the ground reflects the speed
    // (the frame step loses a little height per bounce).
    std::vector<float> peaks;
    float prev = e->y(), prevys = e->ys;
    for (int i = 0; i < 900 && ref && peaks.size() < 6; ++i) {
        tick();
        if (!ref) break;
        // A peak is the frame in which ys goes from positive to zero or below; the height kept is
        // the one from before that tick, which prev still holds.
        if (prevys > 0 && e->ys <= 0) peaks.push_back(prev);
        prev = e->y();
        prevys = e->ys;
    }
    ASSERT_GE(peaks.size(), 6u);
    for (size_t i = 1; i < peaks.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared pair by pair: a bounce may be up to 0.05 higher than the one before and must
        // lose less than 0.3, which rules out both a growing and a quickly dying tumble.
        EXPECT_LE(peaks[i], peaks[i - 1] + 0.05f);
        EXPECT_GT(peaks[i], peaks[i - 1] - 0.3f);
    }
    EXPECT_GT(peaks.back(), g.yland + 1.f);
    // It drifts left and leaves once the view is past it.
    camera(40);
    g.camxmin = 40;
    tick(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.en.empty());
}

TEST_F(People, CekoutRemovesPeopleLeftOfTheViewOnEarthOnly) {
    enemy* a = person("en3", 0);
    const engine::Ref<enemy> ra = a;
    // The person stands at 0 and goes once the left edge is more than its own width plus 1 past
    // it; the two values lie 0.01 short of that and 0.02 beyond.
    g.camxmin = 1 + a->wid - 0.01f;  // just not far enough
    tick();
    EXPECT_TRUE(ra);
    g.camxmin = 1.02f + a->wid;
    tick();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(g.en.empty());

    g.camxmin = 0;
    g.bgnow = 13;
    enemy* b = person("en3", 0);
    const engine::Ref<enemy> rb = b;
    // Even 50 units behind the edge the person stays, because in world 13 this removal does not
    // apply.
    g.camxmin = 50;
    tick(2);
    EXPECT_TRUE(rb);
}

TEST_F(People, ALineGapThatCouldBeMistakenIsWidenedToAClearJump) {
    // Gaps from 0.71 to 2.69 within a line become 2.71, while 0.5, 2.75 and 3.2 are left as they
    // are, and so is 1.5 between people not in a line.
    struct Case {
        float gap;
        bool inlined;
        float after;
    } cases[] = {{0.5f, true, 0.5f},   {0.71f, true, 2.71f}, {1.5f, true, 2.71f},
                 {2.69f, true, 2.71f}, {2.75f, true, 2.75f}, {3.2f, true, 3.2f},
                 {1.5f, false, 1.5f}};
    float base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gap) + (c.inlined ? " in a line" : " free"));
        base += 20;
        enemy* b = person("en1", base);
        const float hw = g.allwid.at("en2") / 2;
        // Positions are centres, so the wanted gap needs half a width from both sides: the right
        // edge of the first person, plus the gap, plus half of en2. That half comes from the table
        // because en2 does not exist yet.
        enemy* e = person("en2", b->x() + b->hwid + c.gap + hw, c.inlined);
        EXPECT_NEAR((e->x() - e->hwid) - (b->x() + b->hwid), c.after, 1e-4);
        // The log line must appear exactly when the gap was changed; comparing the floats directly
        // is fine, as unchanged rows hold the same literal twice.
        EXPECT_EQ(traces("Confusing gap with en1 - en2 shifted!") > 0, c.after != c.gap);
        log.clear();
    }
}

TEST_F(People, En27BringsItsCompanionAndEn12GivesWay) {
    enemy* e = person("en27", 4);
    tick();
    engine::GameObject* pal = zub::find("en28(Clone)");
    ASSERT_NE(pal, nullptr);
    EXPECT_FLOAT_EQ(zub::x(pal), e->x() + 0.7f);

    struct Case {
        int nextmovingenemy;
        bool en35;
        bool stays;
    } cases[] = {{120, false, true}, {19, false, false}, {120, true, false}};
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nextmovingenemy) + (c.en35 ? " with en35" : ""));
        g.nextmovingenemy = c.nextmovingenemy;
        if (c.en35) person("en35", x += 5);
        const engine::Ref<enemy> r = make("en12", x += 5)->getComponent<enemy>();
        tick(2);
        EXPECT_EQ(static_cast<bool>(r), c.stays);
    }
}

// A spawner leaves g.nextperson at +infinity for the person it made; a person that dies before
// it places the next one hands the spot on, or the run would have no people ever again.
TEST_F(People, APersonRemovedBeforePlacingTheNextOneReleasesIt) {
    g.camxmax = 5.68f;
    g.nextmovingenemy = 10;  // en12 gives way at once
    engine::GameObject* go = make("en12", 9);
    // Set after make() and before the first tick, which is the state a spawner leaves. en12 then
    // gives way without placing anybody, and the spot must come back as a finite value no nearer
    // than the right edge at 5.68.
    g.nextperson = kInf;
    tick(2);
    EXPECT_EQ(zub::find("en12(Clone)"), nullptr);
    EXPECT_FALSE(std::isinf(g.nextperson));
    EXPECT_GE(g.nextperson, g.camxmax);
    (void)go;

    // Destroyed before its first frame.
    make("en3", 14);
    // This person has had no tick, so the release must also work for one whose frame code never
    // ran.
    g.nextperson = kInf;
    for (auto* o : zub::findallgameobjectswithname("en3(Clone)"))
        engine::destroy(o);
    tick();
    EXPECT_FALSE(std::isinf(g.nextperson));

    // A person that placed the next one leaves a later +infinity alone.
    enemy* placed = person("en4", 20);
    tick();
    // Once placednext is set the spot is no longer this person's to release: the infinity written
    // below belongs to somebody else, and clearing it would let a second person be placed.
    EXPECT_TRUE(placed->placednext);
    g.nextperson = kInf;
    engine::destroy(&placed->gameObject());
    tick();
    EXPECT_TRUE(std::isinf(g.nextperson));
}

TEST_F(People, SpacingAfterAPersonLineEndsAndAllies) {
    struct Case {
        const char* kind;
        bool inlined;
        int linenum;
        float after;  // g.nextperson - (x + half width)
    } cases[] = {{"en3", true, 4, 0.25f},
                 {"en3", true, 0, 3.f},
                 {"en3", false, 0, 0.25f},
                 {"en9", false, 0, 3.f},
                 {"en37", false, 0, 3.f}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The list and the last person are emptied so that the row before has no say in the
        // spacing.
        g.en.clear();
        g.lastperson = nullptr;
        g.nextperson = kInf;
        enemy* e = person(c.kind, x += 30, c.inlined, c.linenum);
        tick();
        EXPECT_NEAR(g.nextperson - (e->x() + e->hwid), c.after, 1e-4);
    }
}

TEST_F(People, AnAllyKeepsThreeUnitsFromThePersonBeforeAndLeavesWithAFlyerInPlay) {
    enemy* b = person("en1", 10);
    tick();
    const float hw = g.allwid.at("en37") / 2;
    // Placed with a gap of 1 to the person before, the ally must move itself until the gap is 3.
    enemy* ally = person("en37", b->x() + b->hwid + 1 + hw);
    tick();
    EXPECT_NEAR((ally->x() - ally->hwid) - (b->x() + b->hwid), 3, 1e-4);

    flyerinplay();
    const engine::Ref<enemy> ahead = person("en2", 60);
    tick();
    // The coach at 50 arrives with a flyer in play: it goes, and so does the person at 60 beyond
    // it, while the two nearer ones keep their places.
    const engine::Ref<enemy> coach = person("en36", 50);
    tick(2);
    EXPECT_FALSE(coach);
    EXPECT_FALSE(ahead);  // sent away with everyone beyond the ally, then out of play
    EXPECT_FLOAT_EQ(b->x(), 10);
    EXPECT_NEAR((ally->x() - ally->hwid) - (b->x() + b->hwid), 3, 1e-4);
}

// The trap rule: from multiplier 2, a garbage can or a cop behind a plain person, put off while
// anything else is going on.
TEST_F(People, TrapRule) {
    fakeTemplate("garbage");
    fakeTemplate("cop2");
    fakeTemplate("bonus5run");
    // xnow is 10 in each row, so a nexttrap of 5 or 0 is due and 50 is not. A due trap that cannot
    // come now is put off to 10 + 8 = 18, and the row with nexttrap 0 shows that this also sets up
    // the very first one. Kinds that never bring a trap leave nexttrap untouched.
    struct Case {
        const char* what;
        int multiplier;
        float nexttrap;
        int setup;  // 0 none, 1 special world, 2 up high, 3 ride running, 4 flyer, 5 holder
        const char* kind;
        int made;  // 1 trap made, 0 put off (+8), -1 nothing at all
    } cases[] = {
        {"multiplier 1", 1, 5, 0, "en1", -1},
        {"not yet due", 2, 50, 0, "en1", -1},
        {"no trap scheduled yet", 2, 0, 0, "en1", 0},
        {"special world", 2, 5, 1, "en1", 0},
        {"up high", 2, 5, 2, "en1", 0},
        {"the ride runs", 2, 5, 3, "en1", 0},
        {"a flyer", 2, 5, 4, "en1", 0},
        {"a bonus holder", 2, 5, 5, "en1", 0},
        {"due", 2, 5, 0, "en1", 1},
        {"en9 never", 3, 5, 0, "en9", -1},
        {"allies never", 3, 5, 0, "en36", -1},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // People, traps and the running bonus of the row before would each count as something
        // going on, so they are removed, and the tick lets that take effect before the state is
        // set again.
        commonclass::clearenemies();
        for (auto* o : zub::findallgameobjectswithname("bonus5run(Clone)"))
            engine::destroy(o);
        tick();
        g.bgnow = 1;
        g.uphigh = false;
        g.multiplier = c.multiplier;
        g.nexttrap = c.nexttrap;
        g.xnow = 10;
        g.trapspacing = 50;
        if (c.setup == 1) g.bgnow = 11;
        if (c.setup == 2) g.uphigh = true;
        if (c.setup == 3) make("bonus5run", 0);
        if (c.setup == 4) flyerinplay();
        const int traps =
            static_cast<int>(zub::findallgameobjectswithname("garbage(Clone)").size() +
                             zub::findallgameobjectswithname("cop2(Clone)").size());
        g.en.clear();
        // The holder is made after the list was emptied, or it would be wiped out of it before the
        // person looks.
        if (c.setup == 5) {
            engine::GameObject::create("bonus3(Clone)")->addComponent<enemy>();
            tick();
        }
        enemy* e = person(c.kind, x += 40);
        tick();
        const int now = static_cast<int>(zub::findallgameobjectswithname("garbage(Clone)").size() +
                                         zub::findallgameobjectswithname("cop2(Clone)").size());
        if (c.made == 1) {
            EXPECT_EQ(now, traps + 1);
            // The next trap is set from xnow plus the old spacing, plus up to 5: between 60 and
            // 65. The spacing itself then shrinks by 0.5, and the next person is kept at least 3.8
            // beyond this one's right edge to leave room for the trap.
            EXPECT_GE(g.nexttrap, 10 + 50);
            EXPECT_LE(g.nexttrap, 10 + 50 + 5);
            EXPECT_FLOAT_EQ(g.trapspacing, 49.5f);
            EXPECT_GE(g.nextperson, e->x() + e->hwid + 1.8f + 2);
        } else {
            EXPECT_EQ(now, traps);
            EXPECT_FLOAT_EQ(g.nexttrap, c.made == 0 ? 18.f : c.nexttrap);
        }
        // The flyer of its row is dropped from the list here, or the rows after it would be put
        // off as well.
        g.enfly.clear();
    }
}

TEST_F(People, TrapsComeCloserDownToTheFloor) {
    fakeTemplate("garbage");
    fakeTemplate("cop2");
    g.multiplier = 2;
    g.trapspacing = 21;
    g.trapspacingmin = 20;
    for (int i = 0; i < 4; ++i) {
        // Put behind xnow again on each round, so that all four people are due a trap. The spacing
        // goes from 21 to 20.5 to 20, and the last two must not take it below the minimum.
        g.nexttrap = 1;
        g.xnow = 10;
        person("en1", 10.f + 20 * i);
        tick();
    }
    EXPECT_FLOAT_EQ(g.trapspacing, 20);
}

}  // namespace
}  // namespace world
