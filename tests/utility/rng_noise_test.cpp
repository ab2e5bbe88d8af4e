/*
 * Pins the random generators, the noise function and the noise attribute to fixed numbers and
 * bounds. The plain generator comes first, with its exact state after a draw; the generator built
 * on it is then checked for ranges, seeds and the shapes it samples. A draw changes the
 * generator's state, so a test that needs a known draw reseeds just before it, and nextValueIsOne
 * forces the rare top value that strains upper bounds. The noise tables are checked before the
 * field sampled through them, and the attribute is compared with direct calls to the same noise
 * function.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "tests/utility/utility_fixture.hpp"
#include "utility/PropertyAttributes/NoiseAttribute.hpp"
#include "utility/Utils/ColorUtils.hpp"
#include "utility/Utils/RNG/SimplexNoise.hpp"
#include "utility/Utils/RNG/WyvrelRNG.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::PropertyAttributes::NoiseAttribute;
using Wyvrel::WyvrelCommon::Utils::ColorUtils;
using namespace Wyvrel::WyvrelCommon::Utils::RNG;

// Seeds a generator's state so that its next draw is 2^32 - 1, which narrows to exactly 1.
void nextValueIsOne(WyvrelRNG& rng) {
    // The first seed holds 11535 in its high half and 3 in its low half, so w becomes 18000 * 3 +
    // 11535 = 65535. The second has a low half of 0, so z becomes its high half, also 65535. The
    // draw is z moved up 16 bits plus w: 0xFFFF0000 + 0xFFFF.
    rng.lazyRng().SetSeed(755957763u, 0xFFFF0000u);
}

TEST(SimpleRNG, DefaultsReplaceZeroAndTheSequenceIsMultiplyWithCarry) {
    SimpleRNG rng;
    rng.SetSeed(0, 0);
    EXPECT_EQ(rng.w(), SimpleRNG::DEFAULT_W);
    EXPECT_EQ(rng.z(), SimpleRNG::DEFAULT_Z);
    // A draw joins both new states: the low half of z, 8327, moved up 16 bits, plus w is 545718272
    // + 275137954 = 820856226.
    EXPECT_EQ(rng.GetUint(), 820856226u);
    EXPECT_EQ(rng.z(), 812916871u);
    EXPECT_EQ(rng.w(), 275137954u);
    EXPECT_EQ(rng.GetUint(), 2331188998u);
    rng.SetSeed(0, 0);
    // Adding 1 keeps a raw draw of 0 above zero, and the factor is slightly under 2^-32, so the
    // largest raw draw stays below 1 as a double.
    EXPECT_DOUBLE_EQ(rng.GetUniform(), (820856226.0 + 1.0) * 2.328306435454494e-10);
    // The draw above moved w off its default, so this shows that a zero seed puts the default back
    // instead of being ignored.
    rng.SetSeedA(0);
    EXPECT_EQ(rng.w(), SimpleRNG::DEFAULT_W);
    rng.SetSeedB(7);
    EXPECT_EQ(rng.z(), 7u);
    EXPECT_EQ(rng.w(), SimpleRNG::DEFAULT_W);
}

TEST(SimpleRNG, TheClockHookMakesClockSeedsReproducible) {
    // The hook must be in place before a and b are built, because the constructor takes its seeds
    // from it. It is static, so it is cleared straight afterwards to keep it out of later
    // generators.
    SimpleRNG::setClockSource([] { return uint64_t{0x0123456789ABCDEF}; });
    SimpleRNG a, b;
    SimpleRNG::setClockSource({});
    EXPECT_EQ(a.w(), 0x456789ABu);  // the low word of t >> 16
    EXPECT_EQ(a.z(), 0x89ABCDEFu);  // the low word of t
    EXPECT_EQ(a.GetUint(), b.GetUint());
}

TEST(WyvrelRNG, CycleToUintNeverGivesZero) {
    // Positive inputs pass through; the others are added to 2^32 - 1, so -5 gives 4294967295 - 5 =
    // 4294967290. Zero has to be avoided because SimpleRNG swaps a zero seed for its default. The
    // mapping is not one to one: INT_MIN and INT_MAX both give 2147483647.
    struct Case { int in; uint32_t out; } cases[] = {
        {0, 4294967295u}, {1, 1u}, {-5, 4294967290u}, {-1, 4294967294u}, {INT_MAX, 2147483647u}, {INT_MIN, 2147483647u},
    };
    for (auto c : cases)
        EXPECT_EQ(WyvrelRNG::CycleToUint(c.in), c.out) << c.in;
}

TEST(WyvrelRNG, SeedsRepeatPerGeneratorAndDifferBetweenGenerators) {
    WyvrelRNG a, b;
    a.SetSeed(7);
    const float first = a.value();
    a.SetSeed(7);
    EXPECT_EQ(a.value(), first);
    b.SetSeed(7);
    // The same seed gives another sequence in another generator, so a seed alone does not identify
    // a sequence across instances.
    EXPECT_NE(b.value(), first);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.value();
        ASSERT_GT(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

TEST(WyvrelRNG, IntegerRangesKeepTheirBoundsAndNeverOverflow) {
    WyvrelRNG rng;
    rng.SetSeed(3);
    EXPECT_EQ(rng.Range(3, 3), 3);
    std::array<int, 10> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(0, 10);
        // These two must be fatal assertions: they leave the test before a value outside 0 to 9
        // could index past the array.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++seen[static_cast<size_t>(v)];
    }
    // An even spread puts about 200 of the 2000 draws in each slot, so 100 leaves wide room for
    // chance.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 100; }));
    for (int i = 0; i < 100; ++i) {
        const int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_GE(v, INT_MIN);
        // With a negative range, rounding has to go down: a draw of 0.9 lands at -0.5, which
        // belongs to -1, while cutting toward zero would give the excluded 0.
        const int n = rng.Range(-5, 0);
        ASSERT_GE(n, -5);
        ASSERT_LE(n, -1);
    }
    nextValueIsOne(rng);
    EXPECT_EQ(rng.value(), 1.f);
    // Reading value() used up the prepared draw, so the state is set again.
    nextValueIsOne(rng);
    EXPECT_EQ(rng.Range(0, 10), 10);  // only a draw of exactly 1 reaches the upper bound
}

TEST(WyvrelRNG, ElementPicksStayInsideTheArray) {
    WyvrelRNG rng;
    const std::vector<int> items{4, 5, 6};
    // A draw of 1 scales to index 3, one past the end, and has to be held at the last element.
    nextValueIsOne(rng);
    EXPECT_EQ(rng.Range(items), 6);
    rng.SetSeed(11);
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(std::find(items.begin(), items.end(), rng.Range(items)), items.end());
    EXPECT_THROW(rng.Range(std::vector<int>{}), std::out_of_range);
    nextValueIsOne(rng);
    EXPECT_EQ(rng.GetRandomSeed(), 2147483647u);  // 2^31 + 1 would not fit an int
    for (int i = 0; i < 200; ++i) {
        const uint32_t s = rng.GetRandomSeed();
        ASSERT_GE(s, 1u);
        ASSERT_LE(s, 2147483647u);
    }
}

TEST(WyvrelRNG, VectorsColoursAndShapes) {
    WyvrelRNG rng;
    rng.SetSeed(5);
    const Vec3 a{0, 0, 0}, b{2, 4, 6};
    for (int i = 0; i < 100; ++i) {
        const Vec3 onSegment = rng.Range(a, b);
        // One draw serves all three components here, so x / 2 recovers the fraction along b: x = 1
        // must come with (1, 2, 3). Passing false below draws for each component separately and
        // fills the whole box.
        ASSERT_TRUE(near3(onSegment, b * (onSegment.x / 2.f), 1e-4f));
        const Vec3 inBox = rng.Range(a, b, false);
        ASSERT_TRUE(inBox.x >= 0 && inBox.x <= 2 && inBox.y >= 0 && inBox.y <= 4 && inBox.z >= 0 && inBox.z <= 6);
        ASSERT_NEAR(glm::length(rng.onUnitCircle()), 1.f, 1e-5f);
        ASSERT_LE(glm::length(rng.insideUnitCircle()), 1.f + 1e-5f);
        ASSERT_NEAR(glm::length(rng.onUnitSphere()), 1.f, 1e-5f);
        ASSERT_LE(glm::length(rng.insideUnitSphere()), 1.f + 1e-5f);
        const Wyvrel::WyvrelCommon::Utils::Shapes::_3d::Triangle3d t({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        const Vec3 p = rng.PointInTriangle(t);
        ASSERT_TRUE(p.x >= -1e-5f && p.y >= -1e-5f && p.x + p.y <= 1.f + 1e-5f) << p.x << ", " << p.y;
        // The hue runs directly from red (0) to blue (2/3), never through magenta.
        const Color c = rng.RangeHsl({1, 0, 0, 1}, {0, 0, 1, 1});
        // Magenta lies at hue 5/6, beyond blue, so an upper limit alone is enough to catch the
        // shorter way round.
        const float h = ColorUtils::RgbToHsl(c).x;
        ASSERT_LE(h, 2.f / 3 + 1e-4f);
        const Color rgb = rng.Range(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, false);
        ASSERT_TRUE(rgb.r >= 0 && rgb.r <= 1 && rgb.a >= 0 && rgb.a <= 1);
    }
}

TEST(SimplexNoise, TablesAreThoseOfTheReference) {
    std::array<int, 256> sorted = SimplexNoise::s_P;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 256> expected{};
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(SimplexNoise::s_P[0], 151);
    EXPECT_EQ(SimplexNoise::s_P[5], 15);
    EXPECT_EQ(SimplexNoise::s_P[252], 215);
    EXPECT_EQ(SimplexNoise::s_P[255], 180);
    EXPECT_EQ(SimplexNoise::Perm(256 + 3), SimplexNoise::s_P[3]);
    // Every ordering of four distinct coordinates must find its ranks in the 4D table.
    std::array<int, 4> order{0, 1, 2, 3};
    // next_permutation needs the ascending start above to visit all 24 orders before it returns
    // false.
    do {
        double v[4];
        for (int a = 0; a < 4; ++a)
            v[a] = order[static_cast<size_t>(a)];
        // Six pairwise comparisons form the table index: ascending coordinates give 0, descending
        // ones 63. The row found there must hold each coordinate's rank.
        const int c = (v[0] > v[1]) * 32 + (v[0] > v[2]) * 16 + (v[1] > v[2]) * 8 + (v[0] > v[3]) * 4 +
                      (v[1] > v[3]) * 2 + (v[2] > v[3]);
        const std::array<int, 4> want{order[0], order[1], order[2], order[3]};
        EXPECT_EQ(SimplexNoise::s_Simplex[static_cast<size_t>(c)], want) << c;
    } while (std::next_permutation(order.begin(), order.end()));
    for (const auto& g : SimplexNoise::s_Grad3)
        EXPECT_EQ(std::abs(g[0]) + std::abs(g[1]) + std::abs(g[2]), 2);
    for (const auto& g : SimplexNoise::s_Grad4)
        EXPECT_EQ(std::abs(g[0]) + std::abs(g[1]) + std::abs(g[2]) + std::abs(g[3]), 3);
}

TEST(SimplexNoise, ZeroAtTheOriginBoundedAndContinuousAcrossNegativeCells) {
    EXPECT_EQ(SimplexNoise::Noise(0.0, 0.0), 0.0);
    EXPECT_EQ(SimplexNoise::Noise(0.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(SimplexNoise::Noise(0.0, 0.0, 0.0, 0.0), 0.0);
    double lo = 0, hi = 0;
    bool nonzero = false;
    for (int i = 0; i < 2000; ++i) {
        const double x = (i * 0.731) - 700, y = (i * 0.377) - 300, z = (i * 0.113) - 100, w = i * 0.05 - 50;
        for (double n : {SimplexNoise::Noise(x, y), SimplexNoise::Noise(x, y, z), SimplexNoise::Noise(x, y, z, w)}) {
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // Without this flag, a function that returned 0 everywhere would pass both bounds.
            nonzero |= std::fabs(n) > 0.1;
        }
    }
    EXPECT_TRUE(nonzero);
    EXPECT_GE(lo, -1.0);
    EXPECT_LE(hi, 1.0);
    // 2D noise is continuous across cells, also where the skewed coordinate is exactly a
    // negative whole number.
    const double f2 = 0.5 * (std::sqrt(3.0) - 1.0);
    // Negative whole numbers test the floor: truncating and then subtracting 1 for negatives would
    // turn -17 into -18.
    for (double k : {-2.0, -3.0, -17.0}) {
        const double xin = (k - 0.3 * f2) / (1.0 + f2);  // xin + skew = k
        EXPECT_NEAR(SimplexNoise::Noise(xin, 0.3), SimplexNoise::Noise(xin + 1e-9, 0.3), 1e-6) << k;
    }
    // The 3D kernel (radius 0.6) steps slightly at cell faces, which shows which cell a point
    // on a face is put in: at a skewed -17 exactly, the cell starting there, as just above it.
    const double zin = -12.9375;  // zin + (zin + 0.25 + 0.5) / 3 = -17 exactly
    const double at = SimplexNoise::Noise(zin, 0.25, 0.5);
    // The pair of checks is one-sided on purpose: the value agrees with the point just above the
    // face and differs from the one just below.
    EXPECT_NEAR(at, SimplexNoise::Noise(zin + 1e-12, 0.25, 0.5), 1e-9);
    EXPECT_GT(std::fabs(at - SimplexNoise::Noise(zin - 1e-12, 0.25, 0.5)), 1e-7);
    EXPECT_EQ(SimplexNoise::Noise(Vec3(1.5f, 2.5f, -0.5f)), SimplexNoise::Noise(1.5, 2.5, -0.5));
}

TEST(NoiseAttribute, ThreeSlicesOfOneFourDimensionalField) {
    NoiseAttribute noise;
    EXPECT_TRUE(near3(noise.frequency(), {1, 1, 1}));
    const Vec3 origin = noise.NoiseForPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(origin.x, static_cast<float>(SimplexNoise::Noise(0, 0, 0, 0)));
    EXPECT_FLOAT_EQ(origin.y, static_cast<float>(SimplexNoise::Noise(0, 0, 0, 1)));
    EXPECT_FLOAT_EQ(origin.z, static_cast<float>(SimplexNoise::Noise(0, 0, 0, 2)));
    noise.setFrequency({2, 3, 4});
    noise.setPhase({0.5f, 0, 0});
    // Phase is added after scaling, 1 * 2 + 0.5 = 2.5; added before, it would give 3. The fourth
    // coordinate picks the slice, 1 for y.
    const Vec3 p = noise.NoiseForPosition({1, 1, 1});
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(SimplexNoise::Noise(2.5, 3, 4, 1)));
}

}  // namespace
