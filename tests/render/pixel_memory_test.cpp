#include "engine/render/pixel_memory.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

using engine::detail::PixelBlocks;

namespace {

constexpr size_t kMiB = size_t{1} << 20;

bool allZero(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

}  // namespace

TEST(PixelBlocks, AFreedBlockIsHandedOutAgainZeroedIfAskedAndOnlyToThoseThatReuse) {
    PixelBlocks decodersOnly(8 * kMiB);
    ASSERT_TRUE(decodersOnly.release(decodersOnly.allocate(kMiB, false, false)));
    EXPECT_EQ(decodersOnly.keptBytes(), 0u);  // nobody would take it

    PixelBlocks blocks(8 * kMiB);
    void* a = blocks.allocate(kMiB, false);
    ASSERT_NE(a, nullptr);
    std::memset(a, 0xab, kMiB);
    EXPECT_EQ(blocks.sizeOf(a), kMiB);
    EXPECT_TRUE(blocks.release(a));
    EXPECT_EQ(blocks.keptBytes(), kMiB);

    void* fresh = blocks.allocate(kMiB, true, false);  // not for reuse: a mapping of its own
    EXPECT_NE(fresh, a);
    EXPECT_TRUE(allZero(fresh, kMiB));
    EXPECT_EQ(blocks.keptBytes(), kMiB);

    void* again = blocks.allocate(kMiB - 100, true);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(allZero(again, kMiB - 100));
    EXPECT_EQ(blocks.keptBytes(), 0u);
    EXPECT_EQ(blocks.liveBlocks(), 2u);
    EXPECT_TRUE(blocks.release(again));
    EXPECT_TRUE(blocks.release(fresh));
}

TEST(PixelBlocks, WhatIsNotItsOwnIsRefusedAndWhatIsKeptStaysWithinItsBoundAndItsTime) {
    PixelBlocks blocks(2 * kMiB, std::chrono::milliseconds(20));
    int local = 0;
    EXPECT_FALSE(blocks.release(&local));
    EXPECT_FALSE(blocks.release(nullptr));
    EXPECT_EQ(blocks.sizeOf(&local), 0u);

    void* a = blocks.allocate(kMiB, false);
    void* b = blocks.allocate(kMiB, false);
    void* c = blocks.allocate(kMiB, false);
    EXPECT_TRUE(blocks.release(a));
    EXPECT_TRUE(blocks.release(b));
    EXPECT_TRUE(blocks.release(c));  // no room: unmapped aside
    EXPECT_EQ(blocks.keptBytes(), 2 * kMiB);
    EXPECT_FALSE(blocks.release(c));  // twice is refused
    blocks.waitForUnmaps();
    EXPECT_EQ(blocks.liveBlocks(), 0u);

    // Kept blocks nobody asks for go after their time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (blocks.keptBytes() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(blocks.keptBytes(), 0u);
}

TEST(PixelBlocks, ABlockAskedForLargerOrMuchSmallerThanWhatIsKeptIsResized) {
    PixelBlocks blocks(16 * kMiB);
    void* small = blocks.allocate(kMiB, false);
    std::memset(small, 1, kMiB);
    ASSERT_TRUE(blocks.release(small));
    // Larger: the kept block grows, and all of it can be written.
    void* grown = blocks.allocate(3 * kMiB, false);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(blocks.sizeOf(grown), 3 * kMiB);
    EXPECT_EQ(blocks.keptBytes(), 0u);
    std::memset(grown, 2, 3 * kMiB);
    ASSERT_TRUE(blocks.release(grown));
    // Much smaller: cut down to what is asked, not handed out whole.
    void* cut = blocks.allocate(kMiB, false);
    EXPECT_EQ(blocks.sizeOf(cut), kMiB);
    std::memset(cut, 3, kMiB);
    EXPECT_TRUE(blocks.release(cut));
    // A little short beats much too large: the short one grows, the large one stays whole.
    void* one = blocks.allocate(kMiB, false);
    void* four = blocks.allocate(4 * kMiB, false);
    ASSERT_TRUE(blocks.release(one));
    ASSERT_TRUE(blocks.release(four));
    constexpr size_t kMore = kMiB + 64 * 1024;
    void* more = blocks.allocate(kMore, false);
    EXPECT_EQ(blocks.sizeOf(more), kMore);
    EXPECT_EQ(blocks.keptBytes(), 4 * kMiB);
    std::memset(more, 4, kMore);
    EXPECT_TRUE(blocks.release(more));
}

TEST(PixelBlocks, ABlockPreparedOnAnotherThreadServesTheNextAskWithoutPageFaults) {
    PixelBlocks blocks(8 * kMiB);
    const auto prepare = [&](size_t size) { std::thread([&] { blocks.prepare(size); }).join(); };
    prepare(kMiB);
    EXPECT_EQ(blocks.keptBytes(), 0u);  // nobody reuses blocks yet
    EXPECT_FALSE(blocks.worthPreparing(kMiB));

    ASSERT_TRUE(blocks.release(blocks.allocate(kMiB, false)));
    EXPECT_FALSE(blocks.worthPreparing(kMiB));  // the kept one would serve
    EXPECT_TRUE(blocks.worthPreparing(kMiB + 1));
    EXPECT_FALSE(blocks.worthPreparing(9 * kMiB));  // beyond the bound
    prepare(kMiB);  // the block just freed will do
    EXPECT_EQ(blocks.keptBytes(), kMiB);
    prepare(kMiB);  // that one is counted on: another
    prepare(3 * kMiB);
    EXPECT_EQ(blocks.keptBytes(), 5 * kMiB);
    prepare(4 * kMiB);  // no room, and every kept block is counted on
    EXPECT_EQ(blocks.keptBytes(), 5 * kMiB);

    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    void* p = blocks.allocate(3 * kMiB - 100, false);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x5a, 3 * kMiB - 100);
    getrusage(RUSAGE_THREAD, &after);
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 64);  // 768 pages, faulted in by the preparer
    EXPECT_EQ(blocks.keptBytes(), 2 * kMiB);
    EXPECT_TRUE(blocks.release(p));

    // A block nobody counts on makes room for one that is asked for.
    PixelBlocks two(2 * kMiB);
    ASSERT_TRUE(two.release(two.allocate(kMiB, false)));
    std::thread([&] { two.prepare(2 * kMiB); }).join();
    EXPECT_EQ(two.keptBytes(), 2 * kMiB);
    void* q = two.allocate(2 * kMiB, false);
    EXPECT_EQ(two.sizeOf(q), 2 * kMiB);
    EXPECT_TRUE(two.release(q));
}

TEST(PixelBlocks, SdlsAllocationsGoThroughItAndKeepTheirContents) {
    // Blocks SDL made before are still SDL's own to free.
    void* before = SDL_malloc(2 * kMiB);
    void* smallBefore = SDL_malloc(64);
    engine::reusePixelBlocks();
    SDL_free(before);
    std::memcpy(smallBefore, "pixels", 7);
    // Small to big and back, through realloc, keeping what was written.
    auto* grown = static_cast<char*>(SDL_realloc(smallBefore, 3 * kMiB));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "pixels");
    grown[3 * kMiB - 1] = 'x';
    auto* shrunk = static_cast<char*>(SDL_realloc(grown, 32));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_STREQ(shrunk, "pixels");
    SDL_free(shrunk);
    auto* zeroed = static_cast<uint8_t*>(SDL_calloc(kMiB, 2));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(allZero(zeroed, 2 * kMiB));
    SDL_free(zeroed);
    // A page-sized surface, made and freed twice.
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(allZero(s->pixels, static_cast<size_t>(s->pitch) * s->h));
        std::memset(s->pixels, 0x7f, static_cast<size_t>(s->pitch) * s->h);
        SDL_FreeSurface(s);
    }
}
