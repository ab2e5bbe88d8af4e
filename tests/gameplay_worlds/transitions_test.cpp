// The runner's world changes: the background switch per world, the five transitions and their
// frame counts, the UFO pick-up's bound, the portal that is gone, the arrival in space (its own
// counter, and its end when every invader is missed), and the return to earth (its placement,
// once per return).
#include <cmath>
#include <set>

#include "engine/render/texture.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/tween/tween_api.hpp"
#include "gameplay/worlds/voidportal.hpp"
#include "gameplay/worlds/worlds.hpp"
#include "gameplay/worlds/worlds_types.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

class WorldsRunner : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        registerWorldsTypes();
        const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content" / "prefabs";
        for (const char* p : {"voidportal", "UFO", "fadescreen", "music", "fxexplosion1",
                              "fxexplosion2", "en101"})
            fs::copy_file(content / (std::string(p) + ".json"),
                          root / "prefabs" / (std::string(p) + ".json"),
                          fs::copy_options::overwrite_existing);
        // The generated people, for the line the return to earth puts under the runner.
        for (const auto& f : fs::directory_iterator(fs::path(TEST_RESOURCES_DIR) / "prefabs"))
            if (f.path().filename().string().rfind("en", 0) == 0)
                fs::copy_file(f.path(), root / "prefabs" / f.path().filename(),
                              fs::copy_options::skip_existing);
        g.enemytype = {"en1", "en2", "en4"};
        // Scenery roots: a street with a layer and a sky, and every special world.
        for (const char* name : {"background1", "backgroundvoid", "backgroundspace",
                                 "backgroundpaper", "backgrounddrawing", "backgroundbutterflies"}) {
            engine::GameObject* r = engine::GameObject::create(name);
            roots[name] = r;
            r->setActive(false);
        }
        houses = engine::GameObject::create("houselayer");
        houses->transform().setParent(&roots["background1"]->transform(), false);
        sky = engine::GameObject::create("skystreet");
        sky->transform().setParent(&roots["background1"]->transform(), false);
        makerunner(0);
        walkin();
    }
    engine::TrailRenderer* trail() {
        return runner->trail->getComponent<engine::TrailRenderer>();
    }
    bool bar() const { return energybar->activeSelf(); }
    /// Ticks until the world is `bg`; the ticks taken, or -1 after `limit`.
    int ticksuntilworld(int bg, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (g.bgnow == bg) return i;
        }
        return -1;
    }
    std::map<std::string, engine::GameObject*> roots;
    engine::GameObject* houses = nullptr;
    engine::GameObject* sky = nullptr;
};

TEST_F(WorldsRunner, TheSwitchSetsGroundMusicBarTrailAndZoomPerWorld) {
    struct Case {
        int bg;
        const char* root;
        const char* track;
        bool earth;
        bool cyan;
    } cases[] = {
        {11, "backgroundvoid", "zloop5", false, false},
        {12, "backgroundspace", "zloop3", false, false},
        {13, "backgroundpaper", "zloop4", false, false},
        {14, "backgrounddrawing", "zloop2", false, true},
        {15, "backgroundbutterflies", "zloop6", false, false},
        {1, "background1", "zloop1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg);
        g.camera->zoom = 0.9f;
        g.thingcount = 5;
        runner->switchbackground(c.bg);
        EXPECT_EQ(g.bgnow, c.bg);
        EXPECT_TRUE(roots[c.root]->activeSelf());
        for (auto& [name, r] : roots)
            if (name != c.root) {
                EXPECT_FALSE(r->activeSelf()) << name;
            }
        EXPECT_EQ(runner->background.get(), roots[c.root]);
        EXPECT_FLOAT_EQ(g.yland, c.earth ? g.ylandnormal : g.ylandspace);
        EXPECT_FLOAT_EQ(zub::wy(ground), g.yland);
        EXPECT_EQ(g.bgmusicname, c.track);
        EXPECT_EQ(bar(), c.earth);
        EXPECT_EQ(trail()->startColor.r, c.cyan ? 0.f : 1.f);
        EXPECT_EQ(trail()->startColor.g, 1.f);
        EXPECT_FLOAT_EQ(zoom(), runner->zoomvalue);  // the run has jumped
        EXPECT_EQ(runner->nojump, 36);
        EXPECT_EQ(g.thingcount, 0);
    }
    // Before the first jump the zoom is left to the walk-in.
    g.jumpcount = 0;
    g.camera->zoom = 0.9f;
    runner->switchbackground(11);
    EXPECT_FLOAT_EQ(zoom(), 0.9f);
}

TEST_F(WorldsRunner, LeavingEarthClearsThePeopleAndPlacesTheFirstActor) {
    person(runner->x() + 3);
    person(runner->x() + 6);
    g.voidenemycount = g.spaceenemycount = 9;
    runner->x(50);
    runner->prepare2switch();
    tick();
    EXPECT_TRUE(g.en.empty());
    EXPECT_FLOAT_EQ(runner->bgswitchx, 50);
    EXPECT_FLOAT_EQ(g.nextperson, 54);
    EXPECT_EQ(g.voidenemycount + g.spaceenemycount, 0);
    EXPECT_FLOAT_EQ(zub::wy(ground), g.ylandspace);
}

// A world's actors are laid as its transition begins (twenty pencils at once): taking its bonus
// asks for their pictures along with its scenery's, so none shows without them in a window.
TEST_F(WorldsRunner, AWorldAboutToShowAsksForThePicturesOfItsActors) {
    const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content" / "prefabs";
    fs::copy_file(content / "pencil2.json", root / "prefabs" / "pencil2.json",
                  fs::copy_options::overwrite_existing);
    const auto actors = engine::SpriteCollection::load("atlas/actors_1");
    ASSERT_TRUE(actors);
    const engine::Texture* page = actors->texture();
    ASSERT_FALSE(page->decoding() || page->decoded());
    engine::Texture::setDecodeAhead(true);
    runner->warmworld(kBgDrawing);
    const bool asked = page->decoding() || page->decoded();
    EXPECT_NE(page->surface(), nullptr);  // the worker's pixels, waited for
    engine::Texture::setDecodeAhead(false);
    EXPECT_TRUE(asked);
}

// A flight or a world can outlast the pictures of the street's landings: on earth the runner
// keeps asking for them (once a second), and a return to earth asks as it begins.
TEST_F(WorldsRunner, OnEarthAndOnTheWayBackTheLandingsPicturesAreAskedFor) {
    const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content" / "prefabs";
    fs::copy_file(content / "fxbounce.json", root / "prefabs" / "fxbounce.json",
                  fs::copy_options::overwrite_existing);
    struct Case {
        const char* what;
        int bg;
        bool returning;  // the return to earth begins
        bool expected;
    } cases[] = {{"on earth", kBgStreet, false, true},
                 {"in a world", kBgVoid, false, false},
                 {"back from a world", kBgVoid, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page each time: the bounce's puff, not asked for yet.
        const auto effects = engine::SpriteCollection::load("atlas/effects_1");
        ASSERT_TRUE(effects);
        const engine::Texture* page = effects->texture();
        ASSERT_FALSE(page->decoding() || page->decoded());
        g.bgnow = c.bg;
        engine::Texture::setDecodeAhead(true);
        if (c.returning)
            engine::startRoutine(*runner, runner->back2earth());
        else
            tick(60);
        const bool asked = page->decoding() || page->decoded();
        EXPECT_NE(page->surface(), nullptr);  // the worker's pixels, waited for (or decoded)
        engine::Texture::setDecodeAhead(false);
        EXPECT_EQ(asked, c.expected);
    }
}

TEST_F(WorldsRunner, TransitionsTakeTheirFramesAndSetTheWorldsFirstSpot) {
    struct Case {
        int state;
        int d;
        float ys;
        int bg;
        int frames;        // from the landing to the switch; 0: set by the motion
        float nextperson;  // ahead of the runner at the switch; 0: not checked
    } cases[] = {
        {busstate, 35, 0.3f, 13, 115, 4},
        {butterflystate, 100, 0.17f, 15, 101, 21},
        {pencilstate, 0, 0.2f, 14, 0, 21.4f},
        {portalstate, 0, runner->jumpspeed, 11, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        runner->switchbackground(1);
        hover(runner->x(), 2);
        runner->grav = runner->gravnormal;
        runner->state = c.state;
        runner->d = c.d;
        runner->ys = c.ys;
        g.nextperson = std::numeric_limits<float>::infinity();
        const int frames = ticksuntilworld(c.bg);
        ASSERT_GT(frames, 0);
        if (c.frames) {
            EXPECT_EQ(frames, c.frames);
        }
        EXPECT_EQ(runner->state, runningstate);
        EXPECT_FALSE(bar());
        EXPECT_NEAR(g.nextperson - runner->x(), c.nextperson, 0.13f);  // one frame of motion
        tick();
    }
}

TEST_F(WorldsRunner, TheBusHidesTheRunnerBrakesAndDropsItIntoThePaperWorld) {
    hover(40, 2);
    runner->grav = runner->gravnormal;
    runner->state = busstate;
    runner->d = 35;
    runner->ys = 0.3f;
    tick(35);
    EXPECT_EQ(runner->d, 0);
    EXPECT_FLOAT_EQ(runner->y(), g.yland - 100);
    const float x0 = runner->x();
    tick(25);  // 1, 0.96, ... 0.08, then 0.05 a frame
    EXPECT_NEAR(runner->x() - x0, 24 - 0.04f * (23 * 24 / 2.f) + 0.05f, 1e-3f);
    EXPECT_GT(zoom(), 0.45f);  // drawing towards 0.7
    ASSERT_EQ(ticksuntilworld(13), 55);
    EXPECT_FLOAT_EQ(zoom(), runner->zoomvalue);
    EXPECT_NEAR(runner->y(), g.ylandspace + 6, 0.2f);
    EXPECT_GT(runner->ys, 0);  // bounced
}

TEST_F(WorldsRunner, TheUFOLiftsTheRunnerIntoSpaceAndEndsEvenWithoutItsTween) {
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut);
        g.uphigh = false;
        runner->switchbackground(1);
        hover(runner->x(), 2);
        runner->grav = runner->gravnormal;
        runner->state = abductionstate;
        runner->d = 15;
        runner->ys = runner->jumpspeed;
        tick(15);
        ASSERT_TRUE(runner->abducted);
        EXPECT_TRUE(runner->spaceray);
        if (cut) engine::tween::killTweensOf(runner->transform());
        const int frames = ticksuntilworld(12, 300);
        ASSERT_GT(frames, 0);
        if (cut)
            EXPECT_EQ(frames, worlds::kAbductionFrames);
        else
            EXPECT_LE(frames, 91);
        EXPECT_FALSE(runner->abducted);
        EXPECT_FALSE(runner->spaceray);
        EXPECT_FALSE(g.udainvaders);
        EXPECT_EQ(g.bgmusicname, "zloop3");
        tick(200);  // the arrival ends in the fall back to earth (no invaders here)
        tickuntil([&] { return !runner->returning; }, 300);
    }
}

TEST_F(WorldsRunner, MissingEveryInvaderReturnsToEarthWithTheCameraFollowing) {
    runner->switchbackground(12);
    hover(runner->x(), 10.5f);
    runner->grav = runner->gravnormal;
    runner->d = 77;  // the crash countdown's counter is not the arrival's
    engine::startRoutine(*runner, runner->appearinspace());
    EXPECT_EQ(runner->nojump, 9999);
    ASSERT_TRUE(tickuntil([&] { return runner->arriving; }, 70));
    EXPECT_TRUE(g.stopfollow);
    tick();
    EXPECT_FLOAT_EQ(runner->xs, 0);
    ASSERT_TRUE(tickuntil([&] { return !runner->arriving; }, 200));
    EXPECT_FALSE(g.stopfollow);
    EXPECT_EQ(runner->d, 77);
    EXPECT_LT(runner->arrivald, 0);
    EXPECT_EQ(runner->state, scrollstate);  // the ground's return to earth
    ASSERT_TRUE(tickuntil([&] { return g.bgnow == 1; }, 200));
    const float camx0 = camx();
    tick(60);
    EXPECT_NE(camx(), camx0);  // following again
}

TEST_F(WorldsRunner, TheArrivalEndsOnTheFirstInvaderUnderTheRunner) {
    runner->switchbackground(12);
    hover(runner->x(), 10.5f);
    runner->grav = runner->gravnormal;
    engine::startRoutine(*runner, runner->appearinspace());
    ASSERT_TRUE(tickuntil([&] { return runner->arriving; }, 70));
    fixtureperson* below = person(runner->x(), 0.8f, 1.2f, "en101");
    (void)below;
    ASSERT_TRUE(tickuntil([&] { return !runner->arriving; }, 100));
    EXPECT_FALSE(g.stopfollow);
    EXPECT_EQ(g.bgnow, 12);
    EXPECT_FLOAT_EQ(runner->xs, runner->runspeed);
    EXPECT_EQ(below->hits, 1);
}

TEST_F(WorldsRunner, APortalThatIsGoneStillLetsTheRunnerThrough) {
    // The holder made a portal, then it went before the runner reached it.
    hover(runner->x(), 2);
    runner->grav = runner->gravnormal;
    runner->state = portalstate;
    runner->ys = runner->jumpspeed;
    engine::GameObject* portal = zub::make("voidportal", 0, 0, nullptr, "all", 0);
    tick();
    ASSERT_TRUE(g.portal);
    zub::kill(portal, 0);
    EXPECT_FALSE(g.portal);
    ASSERT_GT(ticksuntilworld(11), 0);
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FALSE(runner->enteringportal);
}

TEST_F(WorldsRunner, ThePortalDrawsTheRunnerInAndGoes) {
    hover(runner->x(), 2);
    runner->grav = runner->gravnormal;
    runner->state = portalstate;
    runner->ys = runner->jumpspeed;
    engine::Ref<engine::GameObject> portal(zub::make("voidportal", 0, 0, nullptr, "all", 0));
    ASSERT_GT(ticksuntilworld(11), 0);
    EXPECT_FALSE(portal);
    EXPECT_FALSE(g.portal);
    EXPECT_NEAR(runner->y(), 5.4f, 1.5f);  // came up to it
}

TEST_F(WorldsRunner, BackToEarthPlacesTheRunnerAndALineAhead) {
    struct Case {
        int bg;
        float xs;
        bool straight;
    } cases[] = {{11, 0.12f, false}, {14, 0, true}, {14, 0.12f, false}};
    float x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg * 10 + c.straight);
        runner->switchbackground(1);
        x += 100;
        runner->x(x - 30);
        runner->prepare2switch();
        runner->switchbackground(c.bg);
        zub::x(houses, 0);
        zub::x(sky, 0);
        runner->x(x);
        runner->y(g.ylandspace);
        runner->xs = c.xs;
        g.xnow = 500;
        g.enemycount = 40;
        g.nextbonus = 0;
        g.nextduck = 0;
        runner->state = scrollstate;
        engine::startRoutine(*runner, runner->back2earth());
        ASSERT_TRUE(tickuntil([&] { return g.bgnow == 1; }, 100));
        EXPECT_GE(g.nextbonus, 515);
        EXPECT_GE(g.nextduck, 48);
        EXPECT_EQ(g.bgmusicname, "zloop1");
        EXPECT_TRUE(bar());
        tick();
        EXPECT_FLOAT_EQ(zub::x(houses), 30);  // caught up with the 30 units away
        EXPECT_FLOAT_EQ(zub::x(sky), 0);
        EXPECT_FLOAT_EQ(runner->y(), 20);
        const float p = c.straight ? x : x + 10;
        std::set<int> at;
        for (engine::GameObject* o : zub::findallgameobjects())
            if (o->isAlive())
                if (auto* e = o->getComponent<enemy>()) at.insert(int(std::lround(e->x() - p)));
        const std::set<int> want = c.straight ? std::set<int>{0, 3, 6} : std::set<int>{-4, 0};
        EXPECT_EQ(at, want);
        ASSERT_TRUE(tickuntil([&] { return runner->state == runningstate; }, 30));
        EXPECT_NEAR(runner->ys, -0.8f, 1e-3f);
        EXPECT_FLOAT_EQ(runner->xs, c.straight ? 0.f : 0.56f);
        ASSERT_TRUE(tickuntil([&] { return !runner->returning; }, 10));
        EXPECT_TRUE(runner->trail->activeSelf());
        EXPECT_FLOAT_EQ(zoom(), runner->zoomvalue);
        for (auto& r : std::vector<engine::Ref<enemy>>(g.en))
            if (enemy* e = r.get()) zub::kill(&e->gameObject(), 0);
        runner->state = runningstate;
        g.uphigh = false;
        tick();
    }
}

TEST_F(WorldsRunner, TwoGroundHitsInOneFrameReturnToEarthOnce) {
    runner->switchbackground(11);
    runner->prepare2switch();
    runner->y(g.ylandspace);
    runner->hitground();
    runner->hitground();
    engine::startRoutine(*runner, runner->back2earth());  // a stray second start
    ASSERT_TRUE(tickuntil([&] { return g.bgnow == 1; }, 100));
    tick();
    int people = 0;
    for (engine::GameObject* o : zub::findallgameobjects())
        if (o->isAlive() && o->getComponent<enemy>()) ++people;
    EXPECT_EQ(people, 2);
}

}  // namespace
}  // namespace runnertest
