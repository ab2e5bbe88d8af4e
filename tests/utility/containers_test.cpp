/*
 * Checks the container, array, string and layer mask helpers against literal expected results.
 * Most cases build their input on the spot and share nothing. The layer cases differ: layer names
 * are set through static calls, so a fixture installs a known set before each test and resets it
 * afterwards. The mask cases depend on exactly that set, because a bit in a mask field is a
 * position in the list of named layers, not a layer number.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/layer_mask.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Extensions/ContainerExtensions.hpp"
#include "utility/Utils/ArrayUtils.hpp"
#include "utility/Utils/LayerMaskUtils.hpp"
#include "utility/Utils/StringUtils.hpp"

namespace {

using namespace Wyvrel::WyvrelCommon::Extensions;
using namespace Wyvrel::WyvrelCommon::Utils;

TEST(IDictionaryExtensions, GetWithDefaultAndKeyForValue) {
    std::map<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 2}};
    EXPECT_EQ(IDictionaryExtensions::Get(m, "b"), 2);
    // A missing key gives zero here unless the caller passes its own default, like the 9 below.
    EXPECT_EQ(IDictionaryExtensions::Get(m, "z"), 0);
    EXPECT_EQ(IDictionaryExtensions::Get(m, "z", 9), 9);
    EXPECT_EQ(IDictionaryExtensions::GetKeyForValue(m, 2), "b");  // the first in the map's order
    // Unlike the lookup by key, a reverse lookup that finds nothing throws instead of falling back
    // to a default.
    EXPECT_THROW(IDictionaryExtensions::GetKeyForValue(m, 5), std::out_of_range);
    std::unordered_map<int, std::string> u{{4, "four"}};
    EXPECT_EQ(IDictionaryExtensions::GetKeyForValue(u, std::string("four")), 4);
}

TEST(ListAndArrayExtensions, ClearIndexOfAddRange) {
    std::vector<int> list{1, 2, 3};
    // The second argument is a capacity to have ready after clearing, so 16 elements can then be
    // added without reallocating.
    ListExtensions::Clear(list, 16);
    EXPECT_TRUE(list.empty());
    EXPECT_GE(list.capacity(), 16u);
    const std::vector<std::string> arr{"x", "y", "x"};
    EXPECT_EQ(ArrayExtensions::IndexOf(arr, std::string("x")), 0);
    EXPECT_EQ(ArrayExtensions::IndexOf(arr, std::string("y")), 1);
    EXPECT_EQ(ArrayExtensions::IndexOf(arr, std::string("q")), -1);
    std::vector<int> out{1};
    ArrayUtils::AddRange(out, {2, 3});
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

TEST(ArrayUtils_ToDelimitedString, SeparatesWithoutATrailingComma) {
    const std::vector<int> two{1, 2}, none{};
    // The vector goes in by pointer so that a null one (no string at all) stays distinct from an
    // empty one ("[]").
    EXPECT_EQ(ArrayUtils::ToDelimitedString(&two), "[1, 2]");
    EXPECT_EQ(ArrayUtils::ToDelimitedString(&none), "[]");
    const std::vector<std::string> words{"a"};
    EXPECT_EQ(ArrayUtils::ToDelimitedString(&words), "[a]");
    EXPECT_EQ(ArrayUtils::ToDelimitedString<int>(nullptr), std::nullopt);
}

TEST(StringUtils, UnixPathsAndRepeatedRemoval) {
    EXPECT_EQ(StringUtils::ToUnixPath("a\\b\\c.png"), "a/b/c.png");
    // Removal goes on until no match is left: "aabb" loses its middle "ab", the remaining ends
    // join into a new "ab", and that goes too. An empty string to remove leaves the source as it
    // was.
    struct Case { const char *source, *remove, *want; } cases[] = {
        {"aabb", "ab", ""}, {"xaabby", "ab", "xy"}, {"hello", "l", "heo"}, {"abc", "", "abc"}, {"abc", "z", "abc"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(StringUtils::RemoveSubstring(c.source, c.remove), c.want);
    }
}

class LayerMaskUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LayerMask::resetNames();  // "Default" on 0, "SingleCast" on 31
        engine::LayerMask::setLayerName(1, "one");
        engine::LayerMask::setLayerName(2, "two");
        engine::LayerMask::setLayerName(4, "four");
        engine::LayerMask::setLayerName(8, "eight");
    }
    void TearDown() override { engine::LayerMask::resetNames(); }
};

TEST_F(LayerMaskUtilsTest, NamesAndCounts) {
    EXPECT_TRUE(LayerMaskUtils::IsLayerDefined(4));
    EXPECT_FALSE(LayerMaskUtils::IsLayerDefined(3));
    EXPECT_FALSE(LayerMaskUtils::IsLayerDefined(32));
    // The four names from SetUp plus the two that the reset leaves.
    EXPECT_EQ(LayerMaskUtils::GetLayerCount(), 6);
    std::vector<std::string> all, field;
    // This list keeps a slot for all 32 layers, so its index is the layer number; the field list
    // below drops the unnamed ones.
    LayerMaskUtils::GetLayerNames(all);
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[8], "eight");
    EXPECT_EQ(all[9], "");
    LayerMaskUtils::GetMaskFieldNames(field);
    EXPECT_EQ(field, (std::vector<std::string>{"Default", "one", "two", "four", "eight", "SingleCast"}));
}

TEST_F(LayerMaskUtilsTest, MapsBetweenMasksAndFieldsIncludingLayer31) {
    // The named layers in order are 0, 1, 2, 4, 8 and 31, so layer 8 is at position 4 and layer 31
    // at position 5. A full mask stays full in both directions, although six names alone would
    // only fill the low six bits.
    struct Case { uint32_t mask, field; } cases[] = {
        {1u << 8, 1u << 4},
        {(1u << 1) | (1u << 4), (1u << 1) | (1u << 3)},
        {1u << 31, 1u << 5},  // layer 31 has its sign bit set: still an ordinary layer
        {(1u << 31) | 1u, (1u << 5) | 1u},
        {0u, 0u},
        {0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(LayerMaskUtils::MapToMaskField(c.mask), c.field);
        EXPECT_EQ(LayerMaskUtils::MapFromMaskField(c.field), c.mask);
    }
    EXPECT_EQ(LayerMaskUtils::MapToMaskField(1u << 3), 0u);  // an unnamed layer has no place
}

}  // namespace
