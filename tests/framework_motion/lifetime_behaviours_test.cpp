/*
 * Checks small behaviours that remove, hide or time their own object, along with sound triggers, a
 * collider reporter, a stretched line, a facing-dependent body and a movie player. Many of them
 * act as soon as they are added or enabled, so the tests prepare the screen, the scene or the
 * fields first, sometimes on an inactive object. Results are read from whether the object is alive
 * or active, often through a Ref that turns false on destruction. Messages are counted by a
 * receiver defined here, and durations are given in ticks of a sixtieth of a second.
 */
#include "framework/lifetime_behaviours.hpp"

#include <cmath>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/movie/movie_player.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/drawline.hpp"
#include "framework/preacherbody.hpp"
#include "motion_fixture.hpp"

// Counts the messages these behaviours send.
class motionreceiver : public engine::Behaviour {
    ENGINE_TYPE(motionreceiver, engine::Behaviour)
public:
    int jumps = 0;
    void cekjump() { ++jumps; }
};
ENGINE_DEFINE_TYPE(motionreceiver, "motionreceiver") {
    // Messages and event calls find the method by this string. Without the entry, the counts in
    // the tests below would stay at 0.
    t.method("cekjump", &motionreceiver::cekjump);
}

namespace {

using engine::Vec3;

class LifetimeBehavioursTest : public motion::MotionTest {};

// The pixel limit is 1400: 1399 x 1000 goes and 1400 x 1000 stays, both without help from the inch
// rule. 1440 x 2560 at 560 dpi is about 2.6 by 4.6 inches and stays, so one side under 4 inches is
// not enough for removal.
TEST_F(LifetimeBehavioursTest, LowresRules) {
    struct Case {
        int w, h;
        float dpi;
        bool removed;
    } cases[] = {
        {1280, 720, 400, true},  // 3.2 x 1.8 inches
        {1280, 720, 320, true},  // exactly 4 inches wide: the pixel rule alone
        {1440, 2560, 560, false},
        {1440, 2560, 0, false},  // unknown dpi: no inch rule, no division by zero
        {1399, 1000, 0, true},
        {1400, 1000, 96, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
        EXPECT_EQ(autodestroyforlowres::lowRes(c.w, c.h, c.dpi), c.removed);
        // The rule was just tested directly; now the component has to reach the same answer from
        // Screen. Size and density must be set before it is added, because the test runs at that
        // moment.
        engine::Screen::setSize(c.w, c.h);
        engine::Screen::setDpi(c.dpi);
        engine::GameObject* o = engine::GameObject::create("hd only");
        o->addComponent<autodestroyforlowres>();
        EXPECT_EQ(!o->isAlive(), c.removed);
    }
}

TEST_F(LifetimeBehavioursTest, LowresIsTestedAgainAtEveryEnabling) {
    engine::Screen::setSize(1440, 2560);
    engine::Screen::setDpi(560);
    engine::GameObject* o = engine::GameObject::create("hd only");
    o->addComponent<autodestroyforlowres>();
    o->setActive(false);
    // The size changes while the object is inactive, so only the new enabling can notice it. 1280
    // x 720 falls under the pixel limit whatever the density.
    engine::Screen::setSize(1280, 720);
    o->setActive(true);
    EXPECT_FALSE(o->isAlive());
}

TEST_F(LifetimeBehavioursTest, BlackBarsGoUnlessTheCameraFitsHeight) {
    engine::GameObject* kept = engine::GameObject::create("bars");
    kept->addComponent<autodestroyblackbars>();
    EXPECT_TRUE(kept->isAlive());  // no camera: nothing to decide by
    EXPECT_TRUE(logged("autodestroyblackbars: no toolkit camera in the scene; bars kept"));
    engine::GameObject* cam = engine::GameObject::create("ToolkitCamera");
    cam->addComponent<engine::Camera>();
    cam->addComponent<engine::ToolkitCamera>();
    // The bars decide when the component is added, so the camera has to exist before this second
    // object is made.
    engine::GameObject* bars = engine::GameObject::create("bars");
    bars->addComponent<autodestroyblackbars>();
    EXPECT_FALSE(bars->isAlive());
}

TEST_F(LifetimeBehavioursTest, ContainerReleasesItsChildrenInPlace) {
    engine::GameObject* box = engine::GameObject::create("box");
    box->transform().setPosition({2, 0, 0});
    engine::GameObject* a = engine::GameObject::create("a");
    engine::GameObject* b = engine::GameObject::create("b");
    for (auto* c : {a, b}) {
        // With false the local values are kept on parenting. The local (1, 1, 0) set next then
        // lies at (3, 1, 0) in the world, since the box stands at x = 2.
        c->transform().setParent(&box->transform(), false);
        c->transform().setLocalPosition({1, 1, 0});
    }
    box->addComponent<autodestroycontainer>();
    EXPECT_FALSE(box->isAlive());
    for (auto* c : {a, b}) {
        EXPECT_TRUE(c->isAlive());
        EXPECT_EQ(c->transform().parent(), nullptr);
        // The world position must survive the release. Children that merely kept their local
        // values would jump to (1, 1, 0).
        EXPECT_EQ(c->transform().position(), Vec3(3, 1, 0));
    }
}

TEST_F(LifetimeBehavioursTest, DisableAfterThreeFramesOfEachEnabling) {
    engine::GameObject* o = engine::GameObject::create("flash");
    o->addComponent<autodisablegameobject>();
    tick(2);
    EXPECT_TRUE(o->activeSelf());
    tick();
    EXPECT_FALSE(o->activeSelf());
    // Each enabling starts a new count of three. The five paused ticks add nothing to it, so three
    // more are needed after the pause.
    o->setActive(true);
    g.paused = 1;  // paused frames do not count
    tick(5);
    EXPECT_TRUE(o->activeSelf());
    g.paused = 0;
    tick(3);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(LifetimeBehavioursTest, DisableCallDoesNotReachARemovedBehaviour) {
    engine::GameObject* o = engine::GameObject::create("flash");
    auto* b = o->addComponent<autodisablegameobject>();
    engine::destroy(b);
    // Only the component was destroyed, not its object. Five ticks pass the three-frame mark, so a
    // call still pending would have switched the object off.
    tick(5);
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(LifetimeBehavioursTest, SpentParticlesRemoveTheObjectEvenWhenOnlyDeactivating) {
    for (bool only : {false, true}) {
        SCOPED_TRACE(only);
        engine::GameObject* o = engine::GameObject::create("puff");
        engine::Ref<engine::GameObject> ref(o);
        auto* ps = o->addComponent<engine::ParticleSystem>();
        // The object is inactive while the component is added and its flag set, so the flag is in
        // place when enabling starts the behaviour.
        o->setActive(false);
        o->addComponent<autodestroyparticlesystem>()->OnlyDeactivate = only;
        o->setActive(true);
        tick(40);
        EXPECT_TRUE(ref);  // still playing
        ps->stop(true, true);
        // Removal does not follow the stop at once; it is expected within 31 ticks, a little over
        // half a second. Both values of the flag end with the object destroyed.
        tick(31);
        EXPECT_FALSE(ref);
    }
}

TEST_F(LifetimeBehavioursTest, UnpausedParticlesRunOnRealTimeForTheirDuration) {
    engine::GameObject* o = engine::GameObject::create("sparks");
    engine::Ref<engine::GameObject> ref(o);
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->duration = 1;
    // At scale 0 an ordinary particle system would stand still, so the particles and the time of
    // over 0.4 s after 30 ticks can only come from real time.
    eng().time().setTimeScale(0);
    o->addComponent<autounpauseparticlesystem>();
    tick(30);
    EXPECT_TRUE(ref);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_GT(ps->time(), 0.4f);
    eng().time().setTimeScale(1);
    // 30 + 62 = 92 ticks make about 1.5 s, well past the duration of 1 s.
    tick(62);
    EXPECT_FALSE(ref);
}

TEST_F(LifetimeBehavioursTest, MuteAroundAVideo) {
    auto* m = engine::GameObject::create("video")->addComponent<automutesound>();
    m->vidopen();
    EXPECT_TRUE(g.mute);
    m->vidclose();
    EXPECT_FALSE(g.mute);
    // No tick lies between vidclose and this line, so realTime still gives the value that vidclose
    // used.
    EXPECT_FLOAT_EQ(g.nextAd, realTime() + g.delayAd);
    g.mute = true;
    m->vidopen();
    m->vidclose();
    // vidopen remembers the earlier state and vidclose puts that back, instead of simply switching
    // the sound on.
    EXPECT_TRUE(g.mute);  // it was muted before the video
}

TEST_F(LifetimeBehavioursTest, SoundTriggersPlayTheirSounds) {
    engine::GameObject* o = engine::GameObject::create("anim");
    o->addComponent<autoplaysound>();
    for (const char* key : {"zpop3", "zswoosh1", "zswoosh2", "zswoosh3"}) {
        SCOPED_TRACE(key);
        // The 1 is the number of receivers that took the message. None of these sounds is
        // registered, so the warning with its key shows which one the trigger asked for.
        EXPECT_EQ(o->sendMessage(std::string("play") + key), 1);
        EXPECT_TRUE(logged(std::string("Warning! Sound ") + key + " not found!"));
    }
}

TEST_F(LifetimeBehavioursTest, ColliderPointReportsUpwards) {
    engine::GameObject* owner = engine::GameObject::create("owner");
    auto* r = owner->addComponent<motionreceiver>();
    engine::GameObject* point = engine::GameObject::create("point");
    point->transform().setParent(&owner->transform());
    auto* own = point->addComponent<motionreceiver>();
    auto* cp = point->addComponent<colliderpoint>();
    auto* other = engine::GameObject::create("other")->addComponent<engine::BoxCollider2D>();
    // The handler is called directly, so no physics step is needed. The message reaches the
    // point's own receiver as well as the one on its parent.
    cp->onTriggerExit2D(*other);
    EXPECT_EQ(r->jumps, 1);
    EXPECT_EQ(own->jumps, 1);
}

TEST_F(LifetimeBehavioursTest, DrawlineStretchesAndTurnsThePicture) {
    engine::GameObject* o = zub::make("drawline", 0, 0, nullptr, "all", 3);
    ASSERT_TRUE(o);
    auto* l = o->getComponent<drawline>();
    l->x2 = 3;
    l->y2 = 4;
    l->picname = "line";
    tick();
    // From the origin to (3, 4) the length is 5. The "line" picture is 1 wide, so the scale is 5 /
    // 1 = 5.
    EXPECT_FLOAT_EQ(l->len, 5.f);
    EXPECT_FLOAT_EQ(l->lwid, 1.f);
    EXPECT_FLOAT_EQ(l->ska, 5.f);
    auto* s = o->getComponent<engine::Sprite>();
    EXPECT_FLOAT_EQ(s->scale.x, 5.f);
    EXPECT_EQ(s->sortingOrder, 3);
    EXPECT_NEAR(zub::r(o), 53.13f, 0.01f);
    // The cosine of 53.13 degrees is 0.6. The stretch sits on the sprite and not on the transform,
    // otherwise this would give 3.
    EXPECT_NEAR(o->transform().transformPoint({1, 0, 0}).x, 0.6f, 1e-5f);
}

TEST_F(LifetimeBehavioursTest, DrawlineOfNoWidthOrNoLengthDrawsNothing) {
    struct Case {
        const char* pic;
        float x2, y2;
    } cases[] = {{"missing", 3, 4}, {"line", 0, 0}};
    // A missing picture has width 0, which would make length / width a division by zero; equal end
    // points give length 0. In both cases the sprite is switched off and its scale stays finite.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pic);
        engine::GameObject* o = zub::make("drawline", 0, 0, nullptr, "all", 0);
        auto* l = o->getComponent<drawline>();
        l->x2 = c.x2;
        l->y2 = c.y2;
        l->picname = c.pic;
        tick();
        auto* s = o->getComponent<engine::Sprite>();
        EXPECT_FALSE(s->enabled);
        EXPECT_TRUE(std::isfinite(s->scale.x));
        EXPECT_FLOAT_EQ(l->ska, 0.f);
    }
}

TEST_F(LifetimeBehavioursTest, PreacherbodyFollowsItsOwnersFacing) {
    engine::GameObject* owner = engine::GameObject::create("preacher");
    // The mirroring sits on the preacher, two levels above the body with the art object in
    // between, so looking at the direct parent alone would miss it.
    owner->transform().setLocalScale({-1, 1, 1});
    engine::GameObject* art = engine::GameObject::create("art");
    art->transform().setParent(&owner->transform(), false);
    engine::GameObject* body = engine::GameObject::create("body");
    body->transform().setParent(&art->transform(), false);
    auto* p = body->addComponent<preacherbody>();
    tick();
    EXPECT_EQ(p->act(), "preacherbody2");
    for (auto& [name, obj] : p->actdict) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(obj);
        // Each entry in actdict has the same offset, not just the one that is showing, so the body
        // does not shift when the facing changes.
        EXPECT_EQ(obj->transform().localPosition(), Vec3(-0.27f, 0.5f, 0));
    }
    // The facing is read again while running: one tick after the owner turns, the other body is
    // chosen.
    owner->transform().setLocalScale({1, 1, 1});
    tick();
    EXPECT_EQ(p->act(), "preacherbody1");
}

TEST_F(LifetimeBehavioursTest, MoviePlayerCompletesFourFramesAfterTheMovieEnds) {
    engine::GameObject* done = engine::GameObject::create("done");
    auto* r = done->addComponent<motionreceiver>();
    engine::MainThreadQueue queue;
    auto& player = eng().addSystem<engine::MoviePlayer>(queue);
    engine::GameObject* o = engine::GameObject::create("movie");
    // The object stays inactive until the movie name and the completion call are filled in,
    // because enabling it is what starts the playback.
    o->setActive(false);
    auto* m = o->addComponent<movieplayer>();
    m->movie = "intro.mp4";
    engine::EventCall call;
    call.target = done;
    call.method = "cekjump";
    m->OnComplete.calls.push_back(call);
    o->setActive(true);
    tick();
    EXPECT_TRUE(player.isPlaying());
    tick(10);
    EXPECT_EQ(r->jumps, 0);
    EXPECT_TRUE(player.touch());
    // The end of the movie travels through the main-thread queue, so it is drained by hand before
    // the frames are counted.
    queue.drain();
    tick(4);  // the frame that sees the end, then four more
    EXPECT_EQ(r->jumps, 0);
    // This is the fifth tick since the end: one to see it and four to wait. Firing on the fourth
    // would already have failed the check above.
    tick();
    EXPECT_EQ(r->jumps, 1);
    EXPECT_TRUE(log.contains("Video playback completed."));
}

}  // namespace
