/*
 * Forwards lines and vertices to the engine and copies them to the most recent live DrawRecorder.
 * Recorders nest: each saves the previous one on construction and restores it on destruction, so
 * they must be destroyed in reverse order.
 */
#include "utility/Platform/DrawOutput.hpp"

#include "engine/render/debug_draw.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

namespace {
DrawRecorder*& current() {
    static DrawRecorder* recorder = nullptr;
    return recorder;
}
Vec2& pendingUv() {
    static Vec2 uv{0.f};
    return uv;
}
}  // namespace

DrawRecorder::DrawRecorder() : previous_(current()) {
    current() = this;
}

DrawRecorder::~DrawRecorder() {
    current() = previous_;
}

namespace DrawOutput {
void line(Vec3 from, Vec3 to, Color color, float duration) {
    engine::debug::drawLine(from, to, color, duration);
    if (DrawRecorder* r = current()) r->lines.push_back({from, to, color, duration});
}

void texCoord(Vec2 uv) {
    engine::Immediate::texCoord(uv);
    pendingUv() = uv;
}

void vertex(Vec3 position) {
    engine::Immediate::vertex(position);
    if (DrawRecorder* r = current()) r->vertices.push_back({position, pendingUv()});
    // A recorded coordinate belongs to one vertex; without this reset the next vertex would record
    // it again.
    pendingUv() = Vec2(0.f);
}
}  // namespace DrawOutput

}  // namespace Wyvrel::WyvrelCommon::Platform
