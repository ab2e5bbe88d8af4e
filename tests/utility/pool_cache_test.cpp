/*
 * Checks the helpers that create, reuse and look up things: an object pool, template instantiation
 * and deferred destruction, a builder that owns one copy, a resource cache on disk files, and
 * field lookup by name. The pool and reflection tests run without the engine fixture. The object
 * tests share a small template and watch lifetimes through engine::Ref, which turns empty when its
 * target is destroyed. The cache is static and outlives a single test, so its fixture clears it
 * before and after.
 */
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/testing/wav_file.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "tests/utility/utility_test_types.hpp"
#include "utility/Utils/ObjectPool.hpp"
#include "utility/Utils/ObjectUtils.hpp"
#include "utility/Utils/PrefabBuilder.hpp"
#include "utility/Utils/ReflectionUtils.hpp"
#include "utility/Utils/ResourceCache.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::Utils;

// The counters record how often the pool touches an item, which tells reuse apart from creation.
struct Item : API::IRecyclable {
    int id = 0;
    int resets = 0;
    int inits = 0;
    void Reset() override { ++resets; }
};

// Ids start at 1 and follow the order of creation, so an item's id also tells how many the factory
// had made by then.
struct ItemFactory : API::IFactory<std::shared_ptr<Item>> {
    int made = 0;
    std::shared_ptr<Item> Create() override {
        auto item = std::make_shared<Item>();
        item->id = ++made;
        return item;
    }
};

using Pool = ObjectPool<std::shared_ptr<Item>, ItemFactory>;

TEST(ObjectPool, NewestFirstThenNewItemsWithTheOneTimeAction) {
    int resetActions = 0;
    Pool pool(ItemFactory{}, 4, [&](std::shared_ptr<Item>&) { ++resetActions; },
              [](std::shared_ptr<Item>& item) { ++item->inits; });
    auto first = pool.New();
    auto second = pool.New();
    EXPECT_EQ(first->inits, 1);
    pool.Store(first);
    pool.Store(second);
    // Stored items come back last in, first out: second was stored last and leaves first.
    EXPECT_EQ(pool.New(), second);
    EXPECT_EQ(pool.New(), first);
    auto third = pool.New();
    // An id of 3 shows that the two calls before it reused stored items and did not reach the
    // factory.
    EXPECT_EQ(third->id, 3);
    EXPECT_EQ(third->inits, 1);
    EXPECT_EQ(first->inits, 1);  // handed out again, not initialised again
    // Resetting happens in New, not in Store: first was handed out twice. The action's total of 5
    // matches the five New calls.
    EXPECT_EQ(first->resets, 2);
    EXPECT_EQ(resetActions, 5);
}

TEST(ObjectPool, AnItemStoredTwiceIsHandedOutOnce) {
    Pool pool{ItemFactory{}};
    auto item = pool.New();
    pool.Store(item);
    pool.Store(item);
    // The second Store must change nothing. With two entries, two later callers would be given the
    // same item and overwrite each other's state.
    EXPECT_EQ(pool.count(), 1);
    EXPECT_EQ(pool.New(), item);
    EXPECT_NE(pool.New(), item);
}

class ObjectUtilsTest : public EngineTest {
protected:
    // Types register on first use; the template names this one before anything else uses it.
    const engine::TypeInfo& counterType = Counter::staticType();
    // Members are initialised in the order they are declared, so this has to stay below
    // counterType: parsing the text needs UtilCounter to be registered.
    std::shared_ptr<engine::Template> prefab = engine::Template::fromText(
        R"({"name": "box", "components": [{"type": "UtilCounter", "value": 3}],
            "children": [{"name": "lid"}]})",
        "box.json", "box");
};

TEST_F(ObjectUtilsTest, InstantiateCopiesTheTemplateAsObjectOrComponent) {
    ASSERT_TRUE(prefab);
    engine::GameObject* go = ObjectUtils::Instantiate<engine::GameObject>(prefab);
    EXPECT_EQ(go->name(), "box(Clone)");
    // Asking for a component type copies the whole template again and returns the component found
    // on that copy, with the value 3 from the text.
    Counter* c = ObjectUtils::Instantiate<Counter>(prefab);
    EXPECT_EQ(c->value, 3);
    // The template has no Ticker, so the request is refused instead of giving back null.
    EXPECT_THROW(ObjectUtils::Instantiate<Ticker>(prefab), std::invalid_argument);
    EXPECT_THROW(ObjectUtils::Instantiate<engine::GameObject>(nullptr), std::invalid_argument);
}

TEST_F(ObjectUtilsTest, LazyInstantiateFindsOrMakesOnlyWhenNeeded) {
    engine::Ref<Counter> ref;
    EXPECT_TRUE(ObjectUtils::LazyInstantiate(prefab, ref));
    Counter* made = ref.get();
    // The reference already points to a live object, so nothing is made and the result is false.
    EXPECT_FALSE(ObjectUtils::LazyInstantiate(prefab, ref));
    EXPECT_EQ(ref.get(), made);
    engine::Ref<Counter> other;
    // True means that the reference was filled, not that a copy was made: here the existing
    // counter was found.
    EXPECT_TRUE(ObjectUtils::LazyInstantiateOrFind(prefab, other));
    EXPECT_EQ(other.get(), made);  // found, not copied
    // One call empties both references, as they point to the same counter. No counter is left to
    // find, so the next lookup has to make one; the pointer made must not be used again.
    ObjectUtils::SafeDestroySceneObject(made);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ObjectUtils::LazyInstantiateOrFind(prefab, other));
    EXPECT_NE(other.get(), nullptr);
}

TEST_F(ObjectUtilsTest, SafeDestroyIsDeferredToTheEndOfTheFrame) {
    engine::GameObject* go = ObjectUtils::Instantiate<engine::GameObject>(prefab);
    engine::Ref<engine::GameObject> ref(go);
    // Returning null lets a caller clear its own pointer in the same statement.
    EXPECT_EQ(ObjectUtils::SafeDestroy(go, false), nullptr);
    EXPECT_FALSE(ref);  // dead at once
    EXPECT_EQ(eng().find("box(Clone)"), nullptr);
    // Between the destroy and this tick the object can no longer be found, although its removal is
    // still pending. The tick finishes it, including the child from the template.
    tick();
    EXPECT_TRUE(eng().allObjects().empty());
    EXPECT_EQ(ObjectUtils::SafeDestroy<engine::GameObject>(nullptr), nullptr);
}

TEST_F(ObjectUtilsTest, PrefabBuilderKeepsOneCopyUnderItsParent) {
    auto* parent = engine::GameObject::create("parent");
    parent->transform().setPosition({3, 4, 0});
    PrefabBuilder<engine::GameObject> builder;
    EXPECT_THROW(builder.Instantiate(parent->transform()), std::invalid_argument);
    builder.setPrefab(prefab);
    engine::GameObject* a = builder.Instantiate(parent->transform());
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // Without an explicit position the copy sits on its parent, which was moved off the origin so
    // that a copy left at (0, 0, 0) would show.
    EXPECT_TRUE(near3(a->transform().position(), {3, 4, 0}));
    engine::Ref<engine::GameObject> first(a);
    // A second Instantiate replaces the first copy, so the pointer a is dead from here on. The
    // position is in world space: the copy ends at (1, 1, 1) although its parent is at (3, 4, 0).
    engine::GameObject* b = builder.Instantiate(&parent->transform(), {1, 1, 1}, Quat(1, 0, 0, 0));
    EXPECT_FALSE(first);
    EXPECT_EQ(builder.instance(), b);
    EXPECT_TRUE(near3(b->transform().position(), {1, 1, 1}));
    EXPECT_EQ(builder.DestroyInstance(), nullptr);
    EXPECT_EQ(builder.instance(), nullptr);
    // A component holder takes its whole copy with it.
    PrefabBuilder<Counter> counters;
    counters.setPrefab(prefab);
    engine::Ref<engine::GameObject> copy(&counters.Instantiate(parent->transform())->gameObject());
    counters.DestroyInstance();
    EXPECT_FALSE(copy);
}

class ResourceCacheTest : public EngineTest {
protected:
    // One folder per test: ctest runs the tests of this file side by side.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("utility_resource_cache_" +
                                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                  "_" + std::to_string(::getpid()));
    // Leftovers are removed before the files are written, and the cache is cleared after the root
    // changes, so that no entry from an earlier test can answer for this folder.
    void SetUp() override {
        std::filesystem::remove_all(root);
        engine::testkit::writeWav(root / "audio" / "sfx" / "beep.wav", 8000, 0.25);
        engine::testkit::writeWav(root / "audio" / "blip.wav", 8000, 0.5);
        engine::Resources::setRoot(root);
        ResourceCache::Clear();
    }
    void TearDown() override {
        ResourceCache::Clear();
        std::filesystem::remove_all(root);
    }
};

TEST_F(ResourceCacheTest, LoadsTheJoinedKeyOnceThenServesTheCache) {
    EXPECT_FALSE(ResourceCache::ResourceLoaded("audio\\sfx", "beep"));
    // The backslash in the key is accepted as a separator and leads to audio/sfx/beep.wav.
    auto clip = ResourceCache::GetResource<engine::AudioClip>("audio\\sfx", "beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    EXPECT_TRUE(ResourceCache::ResourceLoaded("audio\\sfx", "beep"));
    // With the file gone from disk, getting the same pointer back proves that the second request
    // came from the cache.
    std::filesystem::remove(root / "audio" / "sfx" / "beep.wav");
    EXPECT_EQ(ResourceCache::GetResource<engine::AudioClip>("audio\\sfx", "beep"), clip);
    // Another pair naming the same file is a separate entry.
    auto again = ResourceCache::GetResource<engine::AudioClip>("audio", "blip");
    auto same = ResourceCache::GetResource<engine::AudioClip>("audio/", "blip");
    EXPECT_NE(again, same);
    EXPECT_NEAR(same->length(), 0.5, 1e-3);
}

TEST_F(ResourceCacheTest, MissingResourcesKeysAndKinds) {
    try {
        ResourceCache::GetResource<engine::AudioClip>("audio", "nothing");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No resource at audio/nothing");
    }
    // GetCachedResource does not load: an unknown folder throws, and so does an unknown name in a
    // known folder below.
    EXPECT_THROW(ResourceCache::GetCachedResource<engine::AudioClip>("nowhere", "x"), std::out_of_range);
    ResourceCache::StoreResource(std::make_shared<std::string>("text"), "notes", "a");
    EXPECT_THROW(ResourceCache::GetCachedResource<std::string>("notes", "b"), std::out_of_range);
    // The kind is not part of the key. The entry exists but holds a string, so asking for a clip
    // gives null, unlike the exception for a missing entry.
    EXPECT_EQ(ResourceCache::GetCachedResource<engine::AudioClip>("notes", "a"), nullptr);
    EXPECT_EQ(*ResourceCache::GetCachedResource<std::string>("notes", "a"), "text");
    // Storing under a used key replaces the entry. GetResource then serves it although no file of
    // that name was written.
    ResourceCache::StoreResource(std::make_shared<std::string>("new"), "notes", "a");
    EXPECT_EQ(*ResourceCache::GetResource<std::string>("notes", "a"), "new");
}

TEST(ReflectionUtils, FindsOwnFieldsThenTheBaseChain) {
    const engine::TypeInfo& counter = Counter::staticType();
    const engine::FieldInfo* f = ReflectionUtils::GetPropertyByName(counter, "value");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "value");
    // Names are matched with their case, and a field that is not found gives null, not an
    // exception.
    EXPECT_EQ(ReflectionUtils::GetPropertyByName(counter, "Value"), nullptr);
    EXPECT_EQ(ReflectionUtils::GetPropertyByName(engine::Behaviour::staticType(), "value"), nullptr);
}

}  // namespace
