/*
 * Tests SizeClassPool directly by allocating, filling and releasing raw blocks, then through an
 * engine by creating and destroying game objects in rounds. The direct tests compare addresses,
 * byte patterns and the chunk count; the engine test compares field values. The pool is told the
 * size again on release, so a block goes back with the size it was asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object_memory.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "test_types.hpp"

namespace {

using engine::detail::SizeClassPool;

bool aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % SizeClassPool::kAlign == 0;
}

TEST(ObjectMemory, BlocksAreAlignedApartAndTakenAgainByTheirOwnSizeClass) {
    SizeClassPool pool;
    struct Case {
        size_t size;
        size_t sameClassAs;  // a size in the same class of 64 bytes
    };
    // The sizes sit at class edges: 64 is the last size of the first class and 65 the first of the
    // second, while 4033 (63 * 64 + 1) and 4096 are the two ends of one class.
    const Case cases[] = {{1, 64}, {64, 1}, {65, 128}, {200, 250}, {4096, 4033}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* a = pool.allocate(c.size);
        void* b = pool.allocate(c.size);
        ASSERT_TRUE(aligned(a) && aligned(b));
        EXPECT_NE(a, b);
        std::memset(a, 0xAB, c.size);  // the whole block is usable
        std::memset(b, 0xCD, c.size);
        EXPECT_EQ(static_cast<unsigned char*>(a)[c.size - 1], 0xAB);
        pool.release(a, c.size);
        EXPECT_EQ(pool.allocate(c.sameClassAs), a);  // the freed block comes back first
        // By now a is in use again, so b is the one released block. The probe below asks for 1
        // byte when the size is above 64 and for 200 otherwise, which lands in a different class
        // for each case.
        pool.release(b, c.size);
        // Another class does not take it.
        void* other = pool.allocate(c.size > 64 ? 1 : 200);
        EXPECT_NE(other, b);
    }
}

TEST(ObjectMemory, ManyBlocksSpanChunksWithoutOverlapping) {
    SizeClassPool pool;
    std::vector<char*> blocks;
    const size_t size = 1000;  // a class of 1,024: 64 to a chunk
    for (int i = 0; i < 300; ++i) {
        blocks.push_back(static_cast<char*>(pool.allocate(size)));
        // The pattern wraps after 256 blocks, so block 256 holds 0 like block 0, but blocks
        // allocated one after another differ. An overlap between them would show up in the
        // last-byte check below.
        std::memset(blocks.back(), i & 0xFF, size);
    }
    // Integer division makes this a lower bound: at 64 blocks to a chunk, 300 blocks give 4,
    // although holding them takes 5.
    EXPECT_GE(pool.chunks(), 300 * 1024 / SizeClassPool::kChunkBytes);
    // The set orders the addresses and drops duplicates, so an equal size proves that no block was
    // handed out twice. The gaps between neighbours can then be checked.
    std::set<char*> sorted(blocks.begin(), blocks.end());
    ASSERT_EQ(sorted.size(), blocks.size());
    for (auto it = sorted.begin(); std::next(it) != sorted.end(); ++it)
        EXPECT_GE(*std::next(it) - *it, 1024);
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(blocks[i][size - 1]), i & 0xFF);
    // Freed and asked again, they are reused: no new chunk.
    const size_t chunks = pool.chunks();
    for (char* b : blocks)
        pool.release(b, size);
    for (size_t i = 0; i < blocks.size(); ++i)
        pool.allocate(size);
    EXPECT_EQ(pool.chunks(), chunks);
}

TEST(ObjectMemory, ObjectsMadeAndFreedInBulkKeepTheirState) {
    // Through the engine: game objects, their transforms (aligned to 64) and a behaviour made,
    // freed and made again, each keeping its own state.
    coretest::registerCoreTestTypes();
    engine::testkit::CoreEngine core;
    std::vector<engine::GameObject*> made;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 500; ++i) {
            engine::GameObject* go = engine::GameObject::create(std::to_string(i));
            go->transform().setLocalPosition({static_cast<float>(i), 0, 0});
            go->addComponent<coretest::Recorder>()->label = std::to_string(i);
            made.push_back(go);
        }
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_TRUE(aligned(&made[i]->transform()));
            ASSERT_EQ(made[i]->name(), std::to_string(i));
            ASSERT_EQ(made[i]->transform().localPosition().x, static_cast<float>(i));
            ASSERT_EQ(made[i]->getComponent<coretest::Recorder>()->label, std::to_string(i));
        }
        for (engine::GameObject* go : made)
            engine::destroy(go);
        // Emptied so that the next round's indexes start at 0 again and match the names and
        // labels, and so that no pointer to a destroyed object is read.
        made.clear();
        core.tick();
    }
}

}  // namespace
