/*
 * Checks the debug and GL drawing helpers by looking at the exact lines and vertices they emit. In
 * most tests a local DrawRecorder collects the output, and clearing it between shapes makes the
 * indices start again at 0. One test has no recorder and confirms that the lines arrive in the
 * engine's render system instead. Many checks rely on the order of emission, so reordering the
 * lines of a shape breaks them even if the picture stays the same.
 */
#include <cmath>

#include "engine/render/render_system.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Platform/DrawOutput.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/DebugUtils.hpp"
#include "utility/Utils/GLUtils.hpp"
#include "utility/Utils/MeshUtils.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Platform::DrawRecorder;
using Wyvrel::WyvrelCommon::Utils::DebugUtils;
using Wyvrel::WyvrelCommon::Utils::GLUtils;
namespace Shapes = Wyvrel::WyvrelCommon::Utils::Shapes;

bool sameLine(const Platform::DrawnLine& l, Vec3 a, Vec3 b) {
    // Direction matters: the same segment with its ends swapped does not match.
    return glm::length(l.from - a) < 1e-4f && glm::length(l.to - b) < 1e-4f;
}

TEST(DebugUtils_Log, JoinsItsItemsOnOneLine) {
    engine::testkit::LogCapture log;
    const std::string* missing = nullptr;
    // A null pointer is printed as a word instead of being followed, and a call without items
    // still logs one empty line.
    DebugUtils::Log("a", missing, 3);
    DebugUtils::Log();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "a, null, 3");
    EXPECT_EQ(log.lines[1], "");
    const int seven = 7;
    EXPECT_EQ(DebugUtils::GetObjectString(&seven), "7");
    EXPECT_EQ(DebugUtils::GetObjectString(nullptr), "null");
}

TEST(DebugUtils_Lines, ShapesAsTimedLines) {
    DrawRecorder rec;
    DebugUtils::DrawRect(Rect{0, 0, 2, 3}, Color::white(), 1.5f);
    ASSERT_EQ(rec.lines.size(), 4u);
    EXPECT_TRUE(sameLine(rec.lines[0], {0, 0, 0}, {2, 0, 0}));  // top (minimum y)
    EXPECT_TRUE(sameLine(rec.lines[1], {0, 3, 0}, {2, 3, 0}));
    EXPECT_TRUE(sameLine(rec.lines[2], {0, 0, 0}, {0, 3, 0}));
    EXPECT_TRUE(sameLine(rec.lines[3], {2, 0, 0}, {2, 3, 0}));
    EXPECT_EQ(rec.lines[0].duration, 1.5f);
    rec.clear();
    // The second vector holds half sizes, so the box runs from (-1, -2, -3) to (1, 2, 3) and has
    // twelve edges.
    DebugUtils::DrawBounds(Bounds{{0, 0, 0}, {1, 2, 3}}, Color::white(), 0);
    ASSERT_EQ(rec.lines.size(), 12u);
    EXPECT_TRUE(sameLine(rec.lines[0], {-1, -2, -3}, {-1, -2, 3}));
    EXPECT_TRUE(sameLine(rec.lines[4], {-1, 2, -3}, {-1, 2, 3}));
    EXPECT_TRUE(sameLine(rec.lines[11], {1, -2, 3}, {1, 2, 3}));
    rec.clear();
    // The sizes are full lengths centred on the point. The x arm of 2 reaches 1 to each side, and
    // the turn of 90 degrees about z lays it along y, from 0 to 2.
    DebugUtils::DrawCross({1, 1, 1}, Platform::fromEuler({0, 0, 90}), {2, 4, 6}, Color::white(), 0);
    ASSERT_EQ(rec.lines.size(), 3u);
    EXPECT_TRUE(sameLine(rec.lines[0], {1, 0, 1}, {1, 2, 1}));  // x turned onto y
    EXPECT_TRUE(sameLine(rec.lines[2], {1, 1, -2}, {1, 1, 4}));
    rec.clear();
    DebugUtils::DrawTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Color::white(), 0);
    DebugUtils::DrawLine(Shapes::_2d::Line2d({1, 2}, {3, 4}), Color::white(), 0);
    ASSERT_EQ(rec.lines.size(), 4u);
    EXPECT_TRUE(sameLine(rec.lines[0], {1, 0, 0}, {0, 1, 0}));  // lineA first
    EXPECT_TRUE(sameLine(rec.lines[3], {1, 2, 0}, {3, 4, 0}));
    rec.clear();
    Platform::RaycastHit hit;
    hit.point = {0, 0, 0};
    hit.normal = {0, 1, 0};
    // The ray travels along (1, -1, 0). One line points back where it came from, (-1, 1, 0), and
    // one follows the reflection, which flips only the part along the normal.
    DebugUtils::RaycastHitLines(hit, {1, -1, 0}, true, 0);
    ASSERT_EQ(rec.lines.size(), 3u);
    EXPECT_EQ(rec.lines[0].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(sameLine(rec.lines[1], {0, 0, 0}, {-1, 1, 0}));
    EXPECT_TRUE(sameLine(rec.lines[2], {0, 0, 0}, {1, 1, 0}));  // reflected off the floor
    rec.clear();
    // One unit line for each of the quad's four vertices, pointing towards -z.
    DebugUtils::DrawNormals(Wyvrel::WyvrelCommon::Utils::MeshUtils::Billboard(), Color::white(), 0);
    ASSERT_EQ(rec.lines.size(), 4u);
    EXPECT_TRUE(sameLine(rec.lines[0], {-0.5f, -0.5f, 0}, {-0.5f, -0.5f, -1}));
}

TEST(DebugUtils_Lines, ReachTheRenderSystem) {
    // No recorder exists here, so the four edges go to the running engine.
    engine::testkit::CoreEngine core;
    auto& render = core.engine->addSystem<engine::RenderSystem>();
    DebugUtils::DrawRect(Rect{0, 0, 1, 1}, Color::white(), 2.f);
    EXPECT_EQ(render.debugLineCount(), 4);
}

TEST(GLUtils, QuadPolyLineArcAndCircle) {
    DrawRecorder rec;
    // The rectangle starts at (1, 2) and is 3 by 4, so xMax is 4 and yMax is 6. Larger y counts as
    // lower.
    GLUtils::DrawQuad(Rect{1, 2, 3, 4});
    ASSERT_EQ(rec.vertices.size(), 4u);
    EXPECT_TRUE(near3(rec.vertices[0].position, {1, 6, 0}));  // bottom-left = (xMin, yMax)
    EXPECT_TRUE(near2(rec.vertices[0].uv, {0, 1}));
    EXPECT_TRUE(near3(rec.vertices[1].position, {1, 2, 0}));  // minimum x and y ...
    EXPECT_TRUE(near2(rec.vertices[1].uv, {0, 0}));            // ... takes uv (0, 0)
    EXPECT_TRUE(near3(rec.vertices[3].position, {4, 6, 0}));
    rec.clear();
    GLUtils::DrawPolyLine({{0, 0, 0}});
    EXPECT_TRUE(rec.vertices.empty());
    // Each segment is emitted as its own vertex pair, later point first, so three points give four
    // vertices. A single point makes no segment and draws nothing.
    GLUtils::DrawPolyLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    ASSERT_EQ(rec.vertices.size(), 4u);
    EXPECT_TRUE(near3(rec.vertices[0].position, {1, 0, 0}));
    EXPECT_TRUE(near3(rec.vertices[1].position, {0, 0, 0}));
    rec.clear();
    GLUtils::DrawCircle({0, 0, 0}, {0, 1, 0}, 2);
    // 60 points make 59 segments of two vertices. As pairs run later point first, vertex 1 is the
    // start of the circle and vertex 116 its end.
    ASSERT_EQ(rec.vertices.size(), 118u);
    EXPECT_TRUE(near3(rec.vertices[1].position, {0, 0, -2}));  // from (0, 1, 0) × (1, 0, 0)
    EXPECT_TRUE(near3(rec.vertices[116].position, rec.vertices[1].position, 1e-4f));  // the last point closes it
    std::vector<Vec3> arc;
    GLUtils::SetDiscSectionPoints(arc, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 90, 1);
    ASSERT_EQ(arc.size(), 60u);
    // The 60 points include both ends of the arc, so one step is 90/59 degrees, not 90/60.
    EXPECT_NEAR(std::atan2(arc[1].y, arc[1].x), glm::radians(90.f / 59), 1e-5f);
    EXPECT_TRUE(near3(arc.back(), {0, 1, 0}, 1e-4f));
    // A zero normal cannot turn anything: every point stays at the start, never NaN.
    GLUtils::SetDiscSectionPoints(arc, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 90, 1);
    EXPECT_TRUE(near3(arc.back(), {1, 0, 0}));
}

}  // namespace
