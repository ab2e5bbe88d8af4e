/*
 * Records debug lines and immediate-mode shapes into the overlay store that
 * detail::currentOverlay() returns; nothing is drawn here. Each call fetches the store afresh and
 * does nothing without one. Colour, uv, matrix, texture and blend persist in the store between
 * calls, and vertices count only between begin() and end(), which turns them into a batch.
 */
#include "engine/render/debug_draw.hpp"

#include "engine/core/log.hpp"
#include "engine/render/overlay.hpp"

namespace engine {

namespace debug {
void drawLine(Vec3 from, Vec3 to, Color color, float durationSeconds) {
    detail::OverlayStore* o = detail::currentOverlay();
    if (!o) return;
    // Stored as an expiry time: at now = 12, a duration of 0.5 gives 12.5, while zero or a
    // negative one gives 12.
    o->lines.push_back({from, to, color, o->now + (durationSeconds > 0.f ? durationSeconds : 0.0)});
}

void drawRay(Vec3 start, Vec3 direction, Color color, float durationSeconds) {
    drawLine(start, start + direction, color, durationSeconds);
}
}  // namespace debug

void Immediate::begin(ImmediatePrimitive primitive) {
    detail::OverlayStore* o = detail::currentOverlay();
    if (!o) return;
    if (o->open) {
        logWarning(LogModule::Render, "Immediate: begin without end; closing the open primitive");
        end();
    }
    o->open = true;
    // Texture and blend are fixed here, so changing them before end() affects only the next
    // primitive; colour, uv and matrix are read at each vertex.
    o->current = {primitive, o->texture, o->blend, {}};
}

void Immediate::end() {
    detail::OverlayStore* o = detail::currentOverlay();
    if (!o || !o->open) return;
    o->open = false;
    if (!o->current.vertices.empty()) o->batches.push_back(std::move(o->current));
    o->current = {};
}

void Immediate::color(Color c) {
    if (detail::OverlayStore* o = detail::currentOverlay()) o->color = c;
}

void Immediate::texCoord(Vec2 uv) {
    if (detail::OverlayStore* o = detail::currentOverlay()) o->uv = uv;
}

void Immediate::vertex(Vec3 position) {
    detail::OverlayStore* o = detail::currentOverlay();
    if (!o || !o->open) return;
    // With w = 1 the matrix's translation applies; the resulting z and w are dropped, without a
    // perspective divide.
    const Vec4 p = o->matrix * Vec4(position, 1.f);
    o->current.vertices.push_back({Vec2(p.x, p.y), o->color, o->uv});
}

void Immediate::setTexture(const Texture* texture) {
    if (detail::OverlayStore* o = detail::currentOverlay()) o->texture = texture;
}

void Immediate::setBlend(BlendMode blend) {
    if (detail::OverlayStore* o = detail::currentOverlay()) o->blend = blend;
}

void Immediate::loadMatrix(const Mat4& m) {
    if (detail::OverlayStore* o = detail::currentOverlay()) o->matrix = m;
}

void Immediate::loadIdentity() {
    loadMatrix(Mat4(1.f));
}

int Immediate::pendingVertexCount() {
    detail::OverlayStore* o = detail::currentOverlay();
    if (!o) return 0;
    // The open primitive counts too, before its end().
    size_t n = o->current.vertices.size();
    for (auto& b : o->batches)
        n += b.vertices.size();
    return static_cast<int>(n);
}

}  // namespace engine
