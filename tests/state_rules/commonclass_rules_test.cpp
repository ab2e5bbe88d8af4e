/*
 * Exercises the rules that act on a run: coins, achievements, the line of people in g.en, and the
 * removal of people and objects. The tests build bare game objects, place them by x, register them
 * in g's lists and call one commonclass function. They then check g, the positions, and whether
 * references to destroyed objects have turned false. Several tests use people or objects that
 * vanish while the lists are being worked through, since a rule must cope with a list that changes
 * under it.
 */
#include <unistd.h>
#include <filesystem>

#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/framework/fw_fixture.hpp"

// A person that leaves g.en in its destroy hook, as the run's people do.
class leavingperson : public enemy {
    // Erasing itself from g.en in the hook means that the list shrinks in the middle of any loop
    // that destroys its members.
    ENGINE_TYPE(leavingperson, enemy)
    void removed() override { std::erase(g.en, engine::Ref<enemy>(this)); }
};
ENGINE_DEFINE_TYPE(leavingperson, "leavingperson") {}

namespace {

// Adds a tween system, a private data folder and a fixed random seed to the framework fixture. The
// seed makes the random draws the same on each run.
class Rules : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        enemy::staticType();
        core.engine->addSystem<engine::TweenSystem>();
        dir_ =
            std::filesystem::temp_directory_path() / ("rules_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::DataFolder::setOverride(dir_);
        zub::seedRandom(7);
    }
    void TearDown() override {
        // The store goes first, then its folder, and the base fixture last.
        engine::saveStore().close();
        std::filesystem::remove_all(dir_);
        fw::FrameworkTest::TearDown();
    }
    // Creates a person at x and appends it to g.en, so the list is in creation order. The object's
    // name carries "(Clone)", while nama is expected without it. T can be swapped for a class that
    // behaves differently when destroyed.
    template <class T = enemy>
    enemy* person(const std::string& kind, float x) {
        engine::GameObject* go = engine::GameObject::create(kind + "(Clone)");
        go->transform().setLocalPosition({x, 0, 0});
        auto* e = go->addComponent<T>();
        g.en.emplace_back(e);
        return e;
    }
    std::filesystem::path dir_;
};

// With a total of 0 the tag decides: 2 coins by default, 4, 6 or 20 for the special tags. A total
// above 0 is counted as given, as in the last case with 50.
TEST_F(Rules, MakecoinsCountsByTagAndCapsTheDecoration) {
    struct Case {
        const char* tag;
        int total;
        int counted;
    } cases[] = {{"Untagged", 0, 2},
                 {"doublecoins", 0, 4},
                 {"triplecoins", 0, 6},
                 {"bigbonus", 0, 20},
                 {"bigbonus", 50, 50}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.tag);
        g.got = 0;
        engine::GameObject* it = engine::GameObject::create("it");
        it->setTag(c.tag);
        commonclass::makecoins(it, c.total, 0.f);
        EXPECT_EQ(g.got, c.counted);
    }
    g.got = 0;
    // Without an object there is no tag to read, so the default of 2 applies.
    commonclass::makecoins(nullptr, 0, 0.f);
    EXPECT_EQ(g.got, 2);
}

TEST_F(Rules, AchievementUnlocksOnceIsSavedAtOnceAndIgnoresBadNumbers) {
    commonclass::achievement(4);
    EXPECT_EQ(g.achievements[4], 1);
    // Read straight from the store with no savehighscore call in this test, so achievement itself
    // must have saved it.
    EXPECT_EQ(engine::saveStore().getIntArray("achievements").at(4), 1);
    // Clears the messages of the first call, so that a banner line found afterwards can only come
    // from the second.
    log.clear();
    commonclass::achievement(4);  // second time: no banner attempt
    EXPECT_FALSE(log.contains("popachievementnotification"));
    // Valid numbers are 1 to 10. 0 and 11 are the nearest ones outside, and none of the four may
    // change a slot.
    for (int bad : {0, 11, -3, 1000}) {
        SCOPED_TRACE(bad);
        commonclass::achievement(bad);
    }
    EXPECT_EQ(std::count(g.achievements.begin(), g.achievements.end(), 1), 1);
    EXPECT_EQ(g.achievements[0], 0);
}

TEST_F(Rules, LastPersonFindsTheFarthestAndLeavesTheLineInCreationOrder) {
    EXPECT_EQ(commonclass::lastperson(), nullptr);
    enemy* one = person("en1", 3);
    EXPECT_EQ(commonclass::lastperson(), one);
    // One person alone has nobody before them, so the answer is null and not the same person
    // again.
    EXPECT_EQ(commonclass::onebeforelast(), nullptr);
    enemy* far = person("en2", 9);
    person("en3", 5);
    EXPECT_EQ(commonclass::lastperson(), far);
    // By position the order is 3, 5, 9, so the person before the farthest is en3, although it was
    // created last.
    EXPECT_EQ(commonclass::onebeforelast()->nama, "en3");
    ASSERT_EQ(g.en.size(), 3u);
    // Sorting g.en in place to find the farthest would break this: en3 must still be at index 2.
    EXPECT_EQ(g.en[0]->nama, "en1");
    EXPECT_EQ(g.en[2]->nama, "en3");
}

TEST_F(Rules, SetNextPersonRules) {
    g.camxmin = 2;
    g.closerange = 1;
    g.nextperson = std::numeric_limits<float>::infinity();
    commonclass::setnextperson(1);
    EXPECT_FLOAT_EQ(g.nextperson, 2);  // infinity ignored, never behind the view
    g.nextperson = 6;
    commonclass::setnextperson(4);
    // The lower request of 4 must not pull the position back from 6.
    EXPECT_FLOAT_EQ(g.nextperson, 6);
    g.lastperson = person("en1", 8);
    commonclass::setnextperson(4);
    // The last person stands at 8 and closerange is 1, so the next place is at least 9, above both
    // the 4 asked for and the old 6.
    EXPECT_FLOAT_EQ(g.nextperson, 9);
}

// Whoever stands beyond 5 is moved far back instead of being destroyed. People land at -100
// whatever their x, while misc objects shift by 100, so the trap goes from 6 to -94. The rider of
// bonus9 is the exception and is destroyed.
TEST_F(Rules, RemovePeopleAfterSendsThemBackAndTakesTheRiderOfBonus9) {
    enemy* near = person("en1", 1);
    enemy* bonus = person("bonus9", 7);
    engine::GameObject* rider = engine::GameObject::create("en9(Clone)");
    engine::Ref<engine::GameObject> riderRef = rider;
    engine::GameObject* trap = engine::GameObject::create("trap");
    trap->transform().setLocalPosition({6, 0, 0});
    g.misc.emplace_back(trap);
    commonclass::removepeopleafter(5);
    EXPECT_FLOAT_EQ(zub::x(&near->gameObject()), 1);
    EXPECT_FLOAT_EQ(zub::x(&bonus->gameObject()), -100);
    EXPECT_FLOAT_EQ(zub::x(trap), -94);
    EXPECT_FALSE(riderRef);
}

TEST_F(Rules, GetRandomPersonAvoidsStandingAndExcludedKindsAndAlwaysEnds) {
    g.bgstart = 2;
    for (int i = 0; i < 200; ++i) {
        std::string k = commonclass::getrandomperson();
        EXPECT_TRUE(k != "en8" && k != "en30" && k != "en46") << k;
    }
    // Every kind on the line already: it still returns a kind.
    for (const std::string& k : g.enemytype)
        person(k, 1);
    // With every kind taken, a search that kept drawing until it found a free one would not end.
    EXPECT_FALSE(commonclass::getrandomperson().empty());
    // The table now holds a single kind, one of those avoided above, so it has to be returned
    // after all.
    g.enemytype = {"en8"};
    zub::resetrandom(std::nullopt);
    EXPECT_EQ(commonclass::getrandomperson(), "en8");
}

TEST_F(Rules, ClearEnemiesDestroysWhatIsAliveAndEmptiesTheLists) {
    enemy* e = person("en1", 1);
    engine::Ref<enemy> ref = e;
    engine::GameObject* trap = engine::GameObject::create("trap");
    g.misc.emplace_back(trap);
    // The trap is destroyed but its entry stays in g.misc, so clearenemies meets a dead reference
    // and has to pass over it.
    core.engine->destroy(trap);
    commonclass::clearenemies();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.en.empty() && g.misc.empty() && g.enfly.empty() && g.allcoins.empty());
    EXPECT_FALSE(commonclass::adaflyingenemy());
}

// The same two rules with people that take themselves out of g.en. A plain loop over the list
// would skip entries or run on with invalid iterators.
TEST_F(Rules, ClearingAndRemovingSurvivePeopleThatLeaveTheLineWhenKilled) {
    std::vector<engine::Ref<enemy>> refs;
    for (int i = 0; i < 6; ++i)
        refs.emplace_back(person<leavingperson>("en" + std::to_string(i + 1), float(i)));
    commonclass::clearenemies();
    for (auto& r : refs)
        EXPECT_FALSE(r);
    EXPECT_TRUE(g.en.empty());

    // The rider of bonus9 is on the line too and leaves it when killed.
    person<leavingperson>("en1", 1);
    person<leavingperson>("bonus9", 7);
    engine::Ref<enemy> rider = person<leavingperson>("en9", 8);
    person<leavingperson>("en2", 9);
    commonclass::removepeopleafter(5);
    EXPECT_FALSE(rider);
    // Four were added and the rider is gone. bonus9 and en2 were sent back but stay in the list,
    // along with en1.
    EXPECT_EQ(g.en.size(), 3u);
}

TEST_F(Rules, RemoveObjectShrinksAndDestroysAndIgnoresMissingNames) {
    engine::GameObject* o = engine::GameObject::create("banner");
    engine::Ref<engine::GameObject> ref = o;
    // No object has this name, and the call must simply do nothing.
    commonclass::removeobject("nosuch", 0);
    commonclass::removeobject("banner", 0.5f);
    tick(60);
    // After 60 ticks the banner has shrunk to almost nothing but still exists; it is destroyed
    // within the next 40. Code that holds a reference must expect it to stay alive until the
    // shrinking is over.
    EXPECT_TRUE(ref);
    EXPECT_LT(o->transform().localScale().x, 0.01f);
    tick(40);
    EXPECT_FALSE(ref);
}

}  // namespace
