/*
 * Checks how framework objects are made from templates or clips, found again and destroyed.
 * zub::make copies a template cached in g.prefabs and stamps layer and order as given, while
 * zub::attachmovie checks the layer and draws order 0 from the counters in g.sortingorders. The
 * fixture gives each test a fresh g with reset counters, so the expected orders start at 1.
 * Failures show as null results plus a trace line, and both are checked.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/toolkit/sprite.hpp"
#include "framework/zubpicture.hpp"
#include "fw_fixture.hpp"

namespace {

using ZubFactory = fw::FrameworkTest;

TEST_F(ZubFactory, MakeCachesTheTemplateAndNamesCopies) {
    engine::GameObject* parent = engine::GameObject::create("parent");
    parent->transform().setPosition({10, 0, 0});
    engine::GameObject* a = zub::make("flipped", 1, 2, &parent->transform(), "sky", 0);
    ASSERT_EQ(g.prefabs.count("flipped"), 1u);
    // Kept for comparison after the second make: an unchanged entry shows that the template was
    // reused and not replaced.
    auto cached = g.prefabs["flipped"];
    engine::GameObject* b = zub::make("flipped", 0, 0, nullptr, "m1", 7);
    EXPECT_EQ(g.prefabs["flipped"], cached);
    EXPECT_EQ(a->name(), "flipped(Clone)");
    EXPECT_EQ(b->name(), "flipped(Clone)");
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // The position is local to the parent: it stays (1, 2) although the parent stands at x = 10.
    EXPECT_EQ(a->transform().localPosition(), engine::Vec3(1, 2, 0));
    EXPECT_EQ(a->transform().localScale(), engine::Vec3(1));
    // Layer and order are stamped as given: no check, no counter.
    zubmovieclip* ma = zub::getzubmovieclip(a);
    EXPECT_EQ(ma->sortinglayer, "sky");
    EXPECT_EQ(ma->sortingorder, 0);
    EXPECT_EQ(zub::getzubmovieclip(b)->sortingorder, 7);
    // The copy on m1 asked for order 7, yet the counter still holds its starting value.
    EXPECT_EQ(g.sortingorders["m1"], 1);
}

// A template whose root starts inactive has not woken when make resets its scale: the flips are
// read when it wakes, from the reset scale.
TEST_F(ZubFactory, MakeOfAnInactiveRootReadsTheFlipsWhenItWakes) {
    engine::GameObject* o = zub::make("asleep", 0, 0, nullptr, "all", 0);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    // Waking happens here, after make has set the scale to 1, so both flips must read 1.
    o->setActive(true);
    zubmovieclip* mc = zub::getzubmovieclip(o);
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->flipX(), 1.f);
    EXPECT_EQ(mc->flipY(), 1.f);
}

TEST_F(ZubFactory, MissingAndUnsafeKeysGiveNoneEveryTime) {
    for (const char* key : {"nosuch", "../prefabs/plain", "sub/plain", "..", "", "C:plain"}) {
        SCOPED_TRACE(key);
        // Cleared for each key, so the count of 2 below covers just this key's two calls.
        log.clear();
        EXPECT_EQ(zub::make(key, 0, 0, nullptr, "all", 0), nullptr);
        // The second call must fail and log like the first. A failed lookup therefore leaves no
        // entry in g.prefabs that a later call could mistake for a template.
        EXPECT_EQ(zub::make(key, 0, 0, nullptr, "all", 0), nullptr);
        EXPECT_EQ(log.count(fw::FrameworkTest::traced(std::string("zub.make Error! '") + key +
                                                      "' not found!")),
                  2);
        EXPECT_EQ(g.prefabs.count(key), 0u);
    }
}

TEST_F(ZubFactory, KillAndKillChildren) {
    zub::kill(nullptr, 1);
    engine::GameObject* h = zub::make("holder", 0, 0, nullptr, "all", 0);
    engine::GameObject* kid = &h->transform().find("kid")->gameObject();
    zub::killchildren(h, 0);
    tick();
    EXPECT_TRUE(h->isAlive());
    EXPECT_EQ(h->transform().childCount(), 0);
    (void)kid;
    // Unlike the raw pointer, the Ref turns false once its object is destroyed, so it can be
    // tested after the delay.
    engine::Ref<engine::GameObject> ref = h;
    zub::kill(h, 0.5f);
    // The delay must end after tick 29 and by tick 31. With steps of 1/60 s, 0.5 s is 30 ticks,
    // and the spare tick on either side absorbs rounding.
    tick(29);
    EXPECT_TRUE(ref);
    tick(2);
    EXPECT_FALSE(ref);
}

TEST_F(ZubFactory, ComponentLookups) {
    engine::GameObject* h = zub::make("holder", 0, 0, nullptr, "all", 0);
    engine::GameObject* grandkid = &h->transform().find("kid/grandkid")->gameObject();
    // The search starts at the object itself: grandkid yields its own clip, while plainchild has
    // none and gets the holder's.
    EXPECT_EQ(zub::GetComponentInParents<zubmovieclip>(grandkid),
              grandkid->getComponent<zubmovieclip>());
    engine::GameObject* plainchild = &h->transform().find("plainchild")->gameObject();
    EXPECT_EQ(zub::GetComponentInParents<zubmovieclip>(plainchild), zub::getzubmovieclip(h));
    EXPECT_EQ(zub::GetComponentInChildWithName<zubmovieclip>(h, "kid/grandkid"),
              grandkid->getComponent<zubmovieclip>());
    EXPECT_EQ(zub::GetComponentInChildWithName<zubmovieclip>(h, "nobody"), nullptr);
    grandkid->setTag("x");
    EXPECT_EQ(zub::GetComponentsInChildrenWithTag<zubmovieclip>(h, "x").size(), 1u);
    // The sprite sits one level down, so getsprite has to look below the object it is given.
    EXPECT_EQ(zub::getsprite(plainchild),
              plainchild->transform().child(0)->gameObject().getComponent<engine::SpriteBase>());
    EXPECT_EQ(zub::getsprite(nullptr), nullptr);

    EXPECT_EQ(zub::GetComponentTypeByName("zubpicture"), &zubpicture::staticType());
    EXPECT_EQ(zub::GetComponentTypeByName(""), nullptr);
    EXPECT_EQ(zub::addcomponentbyname(nullptr, "zubpicture"), nullptr);
    EXPECT_EQ(zub::addcomponentbyname(h, "nosuch"), nullptr);
    EXPECT_TRUE(logged("ERROR! addcomponent failed! nosuch not found"));
    // Success returns the type description, not the new component, which is why the component is
    // looked up separately.
    EXPECT_EQ(zub::addcomponentbyname(h, "Sprite"), &engine::Sprite::staticType());
    EXPECT_NE(h->getComponent<engine::Sprite>(), nullptr);
}

TEST_F(ZubFactory, FindAll) {
    engine::GameObject* h = zub::make("holder", 0, 0, nullptr, "all", 0);
    EXPECT_EQ(zub::find("holder(Clone)"), h);
    EXPECT_EQ(zub::findtr("holder(Clone)/kid"), h->transform().find("kid"));
    const auto active = zub::findallgameobjects2(false);
    const auto all = zub::findallgameobjects2(true);
    // Exactly one object in the scene may be inactive here; adding another to the holder template
    // changes this difference.
    EXPECT_EQ(all.size(), active.size() + 1);  // "off"
    EXPECT_EQ(all.front(), h);
    EXPECT_EQ(zub::findallgameobjectswithname2("off").size(), 1u);
    EXPECT_EQ(zub::findallgameobjectswithname("a").size(), 2u);
    h->setTag("EditorOnly");
    zub::clearEditorOnly();
    // Checked without a tick: the tagged object must stop being alive as soon as the call returns.
    EXPECT_FALSE(h->isAlive());
}

TEST_F(ZubFactory, AttachmovieNeedsARegisteredClip) {
    EXPECT_EQ(zub::attachmovie("nope", 0, 0, nullptr, "m1", 0), nullptr);
    EXPECT_TRUE(logged("ERROR! attachmovie 'nope' not found!"));
    engine::GameObject* c = zub::attachmovie("spin", 0, 0, nullptr, "m1", 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "spin");
    // Order 0 asks for the next free one: the object takes 1 and the counter moves to 2. With
    // make, 0 would have been stamped as it is.
    EXPECT_EQ(zub::getzubmovieclip(c)->sortingorder, 1);
    EXPECT_EQ(g.sortingorders["m1"], 2);
    zub::attachmovie("spin", 0, 0, nullptr, "sky", 0);
    EXPECT_TRUE(
        logged("Attachmovie WARNING! Sorting layer 'sky' not found in globalvar for 'spin'. "
               "Switching to 'all'."));
}

}  // namespace
