/*
 * Gives the tests tolerant comparisons and a ready engine. The comparisons return an
 * AssertionResult, so a failed EXPECT_TRUE prints both values. EngineTest starts each test with a
 * new engine, because GoogleTest constructs the fixture anew every time, and tests move it forward
 * by calling tick.
 */
#pragma once
// Shared helpers of the utility library's tests: vector comparisons and a headless engine with
// the library's runtime installed.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/testing/engine_fixture.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/WyvrelRuntime.hpp"

namespace utiltest {

using namespace Wyvrel::WyvrelCommon;

// Compares the length of the difference, so tol bounds all axes together; a NaN fails, since no
// comparison with it is true.
inline ::testing::AssertionResult near3(Vec3 a, Vec3 b, float tol = 1e-5f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}
inline ::testing::AssertionResult near2(Vec2 a, Vec2 b, float tol = 1e-5f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
// Each channel is checked alone, alpha included.
inline ::testing::AssertionResult nearColor(Color a, Color b, float tol = 1e-5f) {
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
        std::abs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

/// A headless engine (routines, scheduler, scenes) with the library's runtime.
class EngineTest : public ::testing::Test {
protected:
    engine::testkit::CoreEngine core;
    // Must stay below core: members are initialised in declaration order and this one dereferences
    // core.engine.
    Platform::WyvrelRuntime& runtime = Platform::WyvrelRuntime::install(*core.engine);
    engine::Engine& eng() { return *core.engine; }
    void tick(int n = 1) { core.tick(n); }
};

}  // namespace utiltest
