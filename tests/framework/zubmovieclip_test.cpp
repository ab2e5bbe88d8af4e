/*
 * Checks the base display object: its hooks, flips, acts and the spread of alpha, tint and shader
 * over the objects below it. A probe subclass records each hook it receives, so tests can check
 * the order and count the loops. An act is a child object made for a clip, an animation or a
 * picture; switching deactivates the old child and keeps it for reuse, which is why the tests hold
 * plain pointers to it. Acts and look changes are checked straight after the call, while hooks and
 * playback need ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/toolkit/sprite.hpp"
#include "framework/zub_random.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubclip.hpp"
#include "fw_fixture.hpp"

// A display object that records its hooks.
class probe : public zubmovieclip {
    ENGINE_TYPE(probe, zubmovieclip)
    std::vector<std::string>* events = nullptr;
    std::vector<std::string> own;
    // Starts at -1 so that a hook that never ran cannot be mistaken for a measured width.
    float widAtStart = -1;
    void awaken() override { own.push_back("awaken"); }
    void started() override {
        own.push_back("started");
        // Copied inside the hook, because a check after the tick could not tell whether the size
        // was measured before or after started ran.
        widAtStart = wid;
    }
    void loop() override { own.push_back("loop"); }
    int loops() const { return static_cast<int>(std::count(own.begin(), own.end(), "loop")); }
};
ENGINE_DEFINE_TYPE(probe, "probe") {}

namespace {

class ZubMovieclip : public fw::FrameworkTest {
protected:
    // The sprite is added before the probe because a clip looks for its sprite while it is being
    // added; the other way round it would find none.
    probe* makeprobe(const std::string& pic = "") {
        engine::GameObject* o = engine::GameObject::create("p");
        if (!pic.empty()) zub::setpic(o->addComponent<engine::Sprite>(), pic);
        return o->addComponent<probe>();
    }
};

TEST_F(ZubMovieclip, HooksRunInOrderAndStartedSeesTheMeasuredSize) {
    probe* p = makeprobe("box");
    // The awaken hook runs inside addComponent, before any tick; started and the first loop share
    // the first tick.
    EXPECT_EQ(p->own, (std::vector<std::string>{"awaken"}));
    tick();
    EXPECT_EQ(p->own, (std::vector<std::string>{"awaken", "started", "loop"}));
    EXPECT_TRUE(p->udastarted);
    EXPECT_NEAR(p->widAtStart, 1.0f, 1e-5);
    EXPECT_NEAR(p->hhei, 0.25f, 1e-5);
    tick(2);
    EXPECT_EQ(p->loops(), 3);
}

// Each case stops a fresh probe after its first loop, lets three ticks pass, resumes it and lets
// two more pass. Pausing and disabling only suspend the loop, so the count goes from 1 to 3. After
// deactivation or invisibility it stays at 1, even though the object is active or visible again.
TEST_F(ZubMovieclip, LoopSkipping) {
    struct Case {
        const char* name;
        void (*stop)(probe&);
        void (*resume)(probe&);
        bool loopsAgain;
    };
    const Case cases[] = {
        {"paused", [](probe&) { g.paused = 1; }, [](probe&) { g.paused = 0; }, true},
        {"disabled", [](probe& p) { p.setEnabled(false); }, [](probe& p) { p.setEnabled(true); },
         true},
        {"deactivated", [](probe& p) { p.gameObject().setActive(false); },
         [](probe& p) { p.gameObject().setActive(true); }, false},
        {"invisible", [](probe& p) { p.visible(false); }, [](probe& p) { p.visible(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe* p = makeprobe();
        tick();
        // One loop is the baseline that both later counts build on.
        ASSERT_EQ(p->loops(), 1);
        c.stop(*p);
        tick(3);
        EXPECT_EQ(p->loops(), 1);
        c.resume(*p);
        tick(2);
        EXPECT_EQ(p->loops(), c.loopsAgain ? 3 : 1);
        // Removes the probe so that it does not keep running in the next case.
        engine::destroy(&p->gameObject());
        tick();
    }
}

TEST_F(ZubMovieclip, SpriteComesFromChildAOrSelfOrIsNone) {
    // The template has a child that becomes a, and the sprite is taken from there. Without such a
    // child the object's own sprite is used, and with neither the reference stays empty.
    engine::GameObject* made = zub::make("holder", 0, 0, nullptr, "all", 0);
    zubmovieclip* h = zub::getzubmovieclip(made);
    ASSERT_TRUE(h->a);
    EXPECT_EQ(h->sprite.get(), h->a->getComponent<engine::SpriteBase>());
    zubmovieclip* plain = zub::getzubmovieclip(zub::make("plain", 0, 0, nullptr, "all", 0));
    EXPECT_FALSE(plain->sprite);
    EXPECT_FALSE(plain->a);
    probe* own = makeprobe("dot");
    EXPECT_EQ(own->sprite.get(), own->gameObject().getComponent<engine::SpriteBase>());
}

TEST_F(ZubMovieclip, FlipsFollowTheScale) {
    engine::GameObject* o = engine::GameObject::create("f");
    o->transform().setLocalScale({-2, 1, 1});
    probe* p = o->addComponent<probe>();
    EXPECT_EQ(p->flipX(), -1);
    // Setting a flip changes only the sign and keeps the size: -2 stays -2 here, and the call with
    // 1 turns it into 2.
    p->flipX(-1);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, -2);
    p->flipX(1);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    p->flipY(-1);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, -1);
    // A template with a negative scale: the factory resets the scale, and the flips agree.
    zubmovieclip* made = zub::getzubmovieclip(zub::make("flipped", 0, 0, nullptr, "all", 0));
    EXPECT_EQ(made->flipX(), 1);
    made->flipX(-1);
    EXPECT_FLOAT_EQ(made->tr->localScale().x, -1);
}

TEST_F(ZubMovieclip, ActLookupOrderIsClipThenAnimationThenPicture) {
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    // Takes a copy, so the real clip entry can be registered again under the name each case uses.
    auto clips = g.zubclips.at("spin");
    struct Case {
        const char* act;
        bool asClip, asAni, asPic;
        const char* kind;
    };
    // Each name is registered in its own table and in those searched later. "spin" sits in all
    // three and must come out as a clip; "trio" sits in two and must come out as an animation.
    const Case cases[] = {
        {"spin", true, true, true, "zubclip"},
        {"trio", false, true, true, "zubani"},
        {"box", false, false, true, "zubpic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        if (c.asClip) g.zubclips[c.act] = clips;
        if (c.asAni) g.zubani[c.act] = g.zubani.at("trio");
        if (c.asPic) g.zubpic[c.act] = "fw";
        probe* p = makeprobe();
        p->act(c.act);
        EXPECT_EQ(p->acttype[c.act], c.kind);
        EXPECT_EQ(p->act(), c.act);
        ASSERT_TRUE(p->actgo);
        EXPECT_EQ(p->actgo->transform().parent(), p->tr);
    }
}

TEST_F(ZubMovieclip, UnknownActsAreLoggedAndLeaveNoAct) {
    probe* p = makeprobe();
    p->act("nope");
    EXPECT_TRUE(logged("p: setup act failed! nope not found!"));
    EXPECT_EQ(p->act(), "");
    // A failed lookup must not be remembered as an act either, so the table of act kinds stays
    // empty.
    EXPECT_TRUE(p->acttype.empty());
    p->switchact("nope");
    EXPECT_TRUE(logged("Switchact error! Act nope not found!"));
}

TEST_F(ZubMovieclip, ActsSwitchAndRestartAfterResetact) {
    ASSERT_TRUE(zub::parseXMLzubanimation("walk"));
    probe* p = makeprobe();
    p->act("spin");
    // The act objects are fetched once and checked again after later switches, which works because
    // a replaced act is hidden, not destroyed.
    engine::GameObject* clipgo = p->actgo.get();
    tick(3);
    auto* clip = clipgo->getComponent<zubclip>();
    EXPECT_GT(clip->currentframe(), 1);
    p->act("walk");
    engine::GameObject* anigo = p->actgo.get();
    EXPECT_FALSE(clipgo->activeSelf());
    tick(3);
    auto* ani = anigo->getComponent<zubanimation>();
    EXPECT_EQ(ani->currentframe(), 3);
    p->act("spin");  // shown again: restarts at frame 1
    EXPECT_FALSE(anigo->activeSelf());
    // The restart happens in the call itself, with no tick between. Clips begin again at frame 1
    // and animations at frame 0.
    EXPECT_EQ(clip->currentframe(), 1);
    // Clears the current name, so the next call counts as a change even when it names the act that
    // was just showing.
    p->resetact();
    EXPECT_EQ(p->act(), "");
    p->act("walk");
    tick();
    p->resetact();
    p->act("walk");  // the same act after resetact restarts it
    EXPECT_EQ(ani->currentframe(), 0);
    EXPECT_TRUE(anigo->activeSelf());
    // An empty name hides the current act and clears actgo, so code that uses actgo has to allow
    // for an empty reference.
    p->act("");
    EXPECT_FALSE(anigo->activeSelf());
    EXPECT_FALSE(p->actgo);
}

TEST_F(ZubMovieclip, AlphaTintAndShaderSpreadOverTheTree) {
    engine::GameObject* root = zub::make("holder", 0, 0, nullptr, "all", 0);
    zubmovieclip* h = zub::getzubmovieclip(root);
    // Finds objects by their path under the root. This reaches the inactive one too, which the
    // spread passes over.
    auto mcAt = [&](const char* path) {
        return zub::getzubmovieclip(&root->transform().find(path)->gameObject());
    };
    zubmovieclip* kid = mcAt("kid");
    zubmovieclip* grandkid = mcAt("kid/grandkid");
    zubmovieclip* deep = mcAt("plainchild/deep");
    zubmovieclip* off = mcAt("off");

    h->alpha(0.5f);
    for (zubmovieclip* m : {h, kid, grandkid, deep}) {
        EXPECT_FLOAT_EQ(m->alpha(), 0.5f);
        EXPECT_FLOAT_EQ(m->sprite->color.a, 0.5f);
    }
    EXPECT_FLOAT_EQ(off->alpha(), 1.f);  // inactive objects below are not reached

    const engine::Color red(1, 0, 0, 1);
    h->tint(red);
    for (zubmovieclip* m : {h, kid, grandkid, deep}) {
        EXPECT_EQ(m->tint(), red);
        EXPECT_FLOAT_EQ(m->sprite->color.g, 0.f);
        // The drawn alpha is the tint's alpha times the object's own: 1 times 0.5 gives 0.5, so a
        // tint does not undo the earlier fade.
        EXPECT_FLOAT_EQ(m->sprite->color.a, 0.5f);
    }
    EXPECT_EQ(off->tint(), engine::Color::white());

    h->shader("Additive");
    for (zubmovieclip* m : {h, kid, grandkid, deep})
        EXPECT_EQ(m->sprite->shader, "Additive");
    EXPECT_NE(off->gameObject().getComponent<engine::SpriteBase>()->shader, "Additive");

    // Unchanged values are not spread again.
    kid->alpha(0.3f);
    // The holder already has 0.5, so this call is no change and must not overwrite the 0.3 set on
    // the child.
    h->alpha(0.5f);
    EXPECT_FLOAT_EQ(kid->alpha(), 0.3f);
    // This differs from red by about a millionth, which has to count as unchanged. The exact red
    // two lines down therefore does not spread over the white set on the child.
    h->tint(engine::Color(1, 0, 0, 1.0f + 1e-6f));
    kid->tint(engine::Color::white());
    h->tint(red);
    EXPECT_EQ(kid->tint(), engine::Color::white());
}

// Changes the tree in several ways between two spreads. A list of receivers kept from the first
// spread would miss the new clip and still hold the destroyed one.
TEST_F(ZubMovieclip, TheLookReachesWhatTheTreeHoldsNowNotWhatItHeldAtTheLastSpread) {
    engine::GameObject* root = zub::make("holder", 0, 0, nullptr, "all", 0);
    zubmovieclip* h = zub::getzubmovieclip(root);
    auto mcAt = [&](const char* path) {
        return zub::getzubmovieclip(&root->transform().find(path)->gameObject());
    };
    engine::GameObject* plain = &root->transform().find("plainchild")->gameObject();
    zubmovieclip* deep = mcAt("plainchild/deep");
    zubmovieclip* off = mcAt("off");
    h->alpha(0.5f);

    // A clip made below after a spread, one below that turns active, one that turns inactive,
    // one that dies and one moved out from under the holder.
    engine::GameObject* added = engine::GameObject::create("added");
    added->transform().setParent(&plain->transform(), false);
    zubmovieclip* fresh = added->addComponent<zubmovieclip>();
    off->gameObject().setActive(true);
    zubmovieclip* kid = mcAt("kid");
    kid->gameObject().setActive(false);
    engine::Engine::current()->destroy(&deep->gameObject());
    engine::GameObject* leaver = zub::make("holder", 0, 0, nullptr, "all", 0);
    zubmovieclip* gone = zub::getzubmovieclip(leaver);
    // Put under the tree for one spread only. Receiving 0.25 proves that it was reached, so
    // keeping 0.25 later proves that it was left out.
    leaver->transform().setParent(&plain->transform());
    h->alpha(0.25f);
    EXPECT_FLOAT_EQ(gone->alpha(), 0.25f);
    leaver->transform().setParent(nullptr);

    h->alpha(0.75f);
    EXPECT_FLOAT_EQ(fresh->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(off->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(kid->alpha(), 0.5f);    // inactive since the first spread
    EXPECT_FLOAT_EQ(gone->alpha(), 0.25f);  // no longer below
    // Tint has to follow the present tree in the same way as alpha.
    h->tint(engine::Color(0, 0, 1, 1));
    EXPECT_EQ(fresh->tint(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(gone->tint(), engine::Color::white());
}

// The two properties travel differently: alpha reaches hidden acts at once, while a tint is handed
// over when the act is shown again.
TEST_F(ZubMovieclip, HiddenActsTakeAlphaAndShownActsTakeTheLook) {
    probe* p = makeprobe();
    p->act("box");
    engine::GameObject* first = p->actgo.get();
    p->act("dot");
    p->alpha(0.4f);
    EXPECT_FLOAT_EQ(zub::getzubmovieclip(first)->alpha(), 0.4f);  // inactive act
    p->tint(engine::Color(0, 1, 0, 1));
    p->act("box");  // shown again: takes the tint it missed
    EXPECT_EQ(zub::getzubmovieclip(first)->tint(), engine::Color(0, 1, 0, 1));
}

TEST_F(ZubMovieclip, TranslucentTintDoesNotCompoundOverActSwitches) {
    // The template's tint has alpha 128/255, about 0.502. Multiplying it in again on a switch
    // would leave about 0.252, and less with each further one.
    zubmovieclip* t = zub::getzubmovieclip(zub::make("tinted", 0, 0, nullptr, "all", 0));
    for (int i = 0; i < 6; ++i)
        t->act(i % 2 ? "box" : "dot");
    EXPECT_NEAR(t->sprite->color.a, 128.f / 255.f, 1e-3);
    EXPECT_FLOAT_EQ(t->sprite->color.r, 1.f);
    t->alpha(0.5f);
    // The object's alpha comes in exactly once: 0.5 times 0.502 is about 0.251, and four more
    // switches must not change that.
    EXPECT_NEAR(t->sprite->color.a, 0.5f * 128.f / 255.f, 1e-3);
    for (int i = 0; i < 4; ++i)
        t->act(i % 2 ? "box" : "dot");
    EXPECT_NEAR(t->sprite->color.a, 0.5f * 128.f / 255.f, 1e-3);
}

TEST_F(ZubMovieclip, SwitchingActsLeavesTheRandomStreamsAlone) {
    ASSERT_TRUE(zub::parseXMLzubanimation("walk"));
    probe* p = makeprobe();
    p->tint(engine::Color(0, 1, 0, 0.5f));
    p->shader("Additive");
    p->alpha(0.5f);
    // Copies of both generators, taken before the switches, hold the state that the live ones must
    // still have afterwards.
    const engine::Random engineBefore = engine::random();
    const engine::Random zubBefore = zub::sysrandom();
    // Mixes clip, animation and picture with repeats and an unknown name, so first creation, reuse
    // and failure are all covered.
    for (const char* a : {"spin", "walk", "box", "spin", "nosuchact", "walk"})
        p->act(a);
    EXPECT_EQ(p->act(), "walk");
    EXPECT_EQ(zub::getzubmovieclip(p->actgo.get())->tint(), engine::Color(0, 1, 0, 0.5f));
    // The next number from the copy equals the next from the live generator only if nothing was
    // drawn in between. A draw during an act switch would shift random results elsewhere in the
    // game.
    EXPECT_EQ(engine::Random(engineBefore).next(), engine::random().next());
    EXPECT_EQ(engine::Random(zubBefore).next(), zub::sysrandom().next());
}

TEST_F(ZubMovieclip, TransformShortcutsAndBodylessCalls) {
    probe* p = makeprobe();
    p->setpos(1, 2);
    p->r(90);
    // From (1, 2) the object turns 90 degrees, so its right axis points up and a step of 1 ends at
    // (1, 3).
    p->move(1, 0);  // along its own right axis, now world up
    EXPECT_NEAR(p->x(), 1, 1e-5);
    EXPECT_NEAR(p->y(), 3, 1e-5);
    p->rotate(-90);
    EXPECT_NEAR(p->r(), 0, 1e-3);
    p->setscale(2, 3);
    EXPECT_FLOAT_EQ(p->scaleY(), 3);
    // Without a rigid body the velocity setters log a line and return, so calling them on such an
    // object does no harm beyond the message.
    p->setvx(1);
    p->setvel(1, 2);
    EXPECT_TRUE(logged("p: setvx failed! No rigid body."));
    EXPECT_TRUE(logged("p: setvel failed! No rigid body."));
    EXPECT_EQ(p->getsibling("x"), nullptr);
    EXPECT_TRUE(logged("getsibling 'x' failed! Parent not found."));
    p->energy = 0;
    // With energy at 0 the check destroys the object, and it counts as dead at once, before
    // another tick.
    p->cekdie();
    EXPECT_FALSE(p->gameObject().isAlive());
}

}  // namespace
