// The butterfly world: gaps that widen through a visit, one payout per butterfly however many
// hits land, the sound throttle, bursts hitting in chains, the flight's homing re-choice, and the
// curtain (its quickening, its end after the switch, on a crash, at the latest) and its big
// butterflies on the interface layer.
#include "engine/core/layer_mask.hpp"
#include "gameplay/companions/butterfly.hpp"
#include "gameplay/companions/butterflybig.hpp"
#include "gameplay/companions/butterflyeffect.hpp"
#include "gameplay/companions/fxbutterflies.hpp"
#include "tests/gameplay_companions/companion_fixture.hpp"

namespace companions {
namespace {

class ButterflyTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        visit(15);
        pl = runnerat(0);
    }
    butterfly* fly(float x) {
        butterfly* b = made<butterfly>("butterfly", x);
        tick();
        return b;
    }
    player* pl = nullptr;
};

TEST_F(ButterflyTest, GapsWidenThroughAVisit) {
    struct Case {
        int before;  // g.thingcount before the birth
        float maxextra;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {38, 1}, {39, 2}, {119, 6}, {139, 6}, {400, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_FLOAT_EQ(butterfly::gaprange(c.before + 1), c.maxextra);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 30; ++i) {
            g.thingcount = c.before;
            butterfly* b = fly(10);
            const float extra = g.nextperson - (b->x() + 1);
            // The birth draws the gap from its own place, before the first flight step.
            lo = std::min(lo, extra);
            hi = std::max(hi, extra);
            zub::kill(&b->gameObject());
        }
        EXPECT_GE(lo, -0.1f);
        EXPECT_LE(hi, c.maxextra + 0.1f);
    }
}

TEST_F(ButterflyTest, AHitPaysOnceAndTheTinkSoundsAtMostEveryTwoFrames) {
    butterfly* a = fly(10);
    butterfly* b = fly(20);
    g.got = 0;
    g.nobutterflysfx = 0;
    a->hit();
    a->hit();  // the runner and a burst in the same frame
    EXPECT_EQ(g.got, 2 * g.multiplier);
    EXPECT_EQ(g.nobutterflysfx, 2);
    EXPECT_EQ(live("butterflyeffect(Clone)"), 1);
    g.nobutterflysfx = 1;  // the run controller counted one frame down
    b->hit();
    EXPECT_EQ(g.nobutterflysfx, 1);  // no second tink yet
}

TEST_F(ButterflyTest, ABurstHitsTheButterfliesItTouchesSoHitsSpreadInChains) {
    std::vector<engine::Ref<butterfly>> row;
    for (int i = 0; i < 4; ++i)
        row.emplace_back(fly(10 + 0.8f * i));
    for (auto& r : row) {  // hold them still where they are
        r->speed = 0;
        r->speedrange = 0;
        r->y(1);
    }
    const engine::Ref<butterfly> far = fly(30);
    far->speed = 0;
    row.front()->hit();
    int frames = 0;
    while (row.back() && frames < 200) {
        tick();
        ++frames;
    }
    for (auto& r : row)
        EXPECT_FALSE(r);
    EXPECT_TRUE(far);
    EXPECT_GE(frames, 3 * 10);  // each burst arms after 10 frames
    tick(20);
    EXPECT_EQ(live("butterflyeffect(Clone)"), 0);
}

TEST_F(ButterflyTest, AtItsTargetAButterflyChoosesAgainAndStillHeadsTheOldWay) {
    butterfly* b = fly(10);
    b->think.assign(22, 1);
    b->thinkno = 0;
    b->target = {b->x() + 0.2f, b->y() + 0.1f};
    const float x = b->x(), y = b->y();
    b->fly();
    EXPECT_GT(b->x(), x);  // towards the old target
    EXPECT_GT(b->y(), y);
    EXPECT_EQ(std::count(b->think.begin(), b->think.end(), 1), 2);  // a new pattern
    EXPECT_LE(std::fabs(b->target.x - b->center.x), b->moverange + 1e-4f);
    EXPECT_GE(b->speed, 0.02f);
    EXPECT_LE(b->speed, 0.04f);
}

TEST_F(ButterflyTest, TheCurtainQuickensGrowsAndEnds31FramesAfterTheSwitch) {
    g.bgnow = 1;
    g.screenwid = 5.68f;
    g.hscreenwid = 2.84f;
    auto* c = made<fxbutterflies>("fxbutterflies", 0, 0);
    const engine::Ref<fxbutterflies> ref = c;
    tick();
    ASSERT_EQ(c->xpos.size(), 20u);
    EXPECT_FLOAT_EQ(*std::min_element(c->xpos.begin(), c->xpos.end()), -2.84f);
    EXPECT_NEAR(*std::max_element(c->xpos.begin(), c->xpos.end()), 2.84f, 1e-4f);
    tick(100);
    EXPECT_EQ(c->delay, 0);
    EXPECT_GT(c->ska, 0.4f);
    const int made_ = live("butterflybig(Clone)");
    EXPECT_GT(made_, 15);
    g.bgnow = 15;
    int frames = 0;
    while (ref && frames < 100) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
}

TEST_F(ButterflyTest, TheCurtainEndsOnACrashOrAtTheLatest) {
    for (bool crash : {true, false}) {
        SCOPED_TRACE(crash ? "crash" : "bound");
        g.bgnow = 1;
        pl->state = runningstate;
        const engine::Ref<fxbutterflies> ref = made<fxbutterflies>("fxbutterflies", 0, 0);
        tick(10);
        ASSERT_TRUE(ref);
        if (crash) {
            pl->state = crashstate;
            tick();
            EXPECT_FALSE(ref);
        } else {
            int frames = 10;
            while (ref && frames < 2000) {
                tick();
                ++frames;
            }
            EXPECT_FALSE(ref);
            EXPECT_LE(frames, fxbutterflies::kMaxFrames + 2);
        }
    }
}

TEST_F(ButterflyTest, BigButterfliesRiseOnTheInterfaceLayerNeverSlowerThan02) {
    EXPECT_FLOAT_EQ(butterflybig::risespeed(0.3f), 0.2f);
    EXPECT_FLOAT_EQ(butterflybig::risespeed(1.2f), 0.48f);
    auto* b = made<butterflybig>("butterflybig", 0, -3.5f);
    b->ska = 0.4f;
    const engine::Ref<butterflybig> ref = b;
    tick(2);
    EXPECT_FLOAT_EQ(b->scaleX(), 0.4f);
    EXPECT_FLOAT_EQ(b->ys, 0.2f);
    const int ui = 5;  // the interface camera's render layer
    EXPECT_EQ(b->gameObject().renderLayer(), ui);
    ASSERT_NE(b->actgo.get(), nullptr);
    for (engine::Transform* t : b->actgo->transform().children())
        EXPECT_EQ(t->gameObject().renderLayer(), ui);
    for (int i = 0; i < 60 && ref; ++i)
        tick();
    EXPECT_FALSE(ref);  // 6.7 units at 0.2 a frame
}

}  // namespace
}  // namespace companions
