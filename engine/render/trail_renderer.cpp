/*
 * Records where an object has been and draws that path as a strip. Trails join one shared list on
 * construction and leave it on destruction, which is how all() finds them. advance() drops aged
 * points from the front of points_ and appends new ones at the back; draw() and worldBounds() read
 * that list and add the object's current position while emitting.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/instance_list.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {
InstanceList<TrailRenderer>& trails() {
    static InstanceList<TrailRenderer> list;
    return list;
}
}  // namespace

TrailRenderer::TrailRenderer() {
    trails().add(this);
}
TrailRenderer::~TrailRenderer() {
    trails().remove(this);
}
std::vector<TrailRenderer*> TrailRenderer::all() {
    return trails().snapshot();
}

ENGINE_DEFINE_TYPE(TrailRenderer, "TrailRenderer") {
    t.field("time", &TrailRenderer::time);
    t.field("startWidth", &TrailRenderer::startWidth);
    t.field("endWidth", &TrailRenderer::endWidth);
    t.field("startColor", &TrailRenderer::startColor);
    t.field("endColor", &TrailRenderer::endColor);
    t.field("emitting", &TrailRenderer::emitting);
    t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.field("shaderName", &TrailRenderer::shaderName);
    t.method("clear", &TrailRenderer::clear);
}

void TrailRenderer::clear() {
    points_.clear();
}

Vec3 TrailRenderer::position(int i) const {
    if (i < 0 || i >= static_cast<int>(points_.size())) return Vec3(0.f);
    return points_[i].position;
}

void TrailRenderer::advance(double now) {
    now_ = now;
    // Points are in order of birth, so the expired ones form a prefix that one erase removes. With
    // time 5 and now 12, a point born at 7 goes (its age is not below 5) and one born at 7.5
    // stays.
    const auto expired = std::find_if(points_.begin(), points_.end(),
                                      [&](const Point& p) { return now - p.born < time; });
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    const Vec3 p = transform().position();
    // An empty list takes a point at any distance, so a still object gets a new one as soon as its
    // last expires.
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::draw(RenderContext& ctx) {
    scratchPts_.clear();
    // Newest first: the start width and colour sit at the object.
    if (emitting) scratchPts_.push_back(transform().position());
    // Consecutive equal positions are merged, as when the object still stands on its newest point,
    // so the strip gets no zero-length segment.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (scratchPts_.empty() || it->position != scratchPts_.back())
            scratchPts_.push_back(it->position);
    scratchVerts_.clear();
    scratchIdx_.clear();
    buildLineStrip(scratchPts_, startWidth, endWidth, startColor, endColor, scratchVerts_,
                   scratchIdx_);
    if (scratchIdx_.empty()) return;
    ctx.drawTriangles(texture.get(), scratchVerts_.data(), static_cast<int>(scratchVerts_.size()),
                      scratchIdx_.data(), static_cast<int>(scratchIdx_.size()),
                      ShaderRegistry::blendMode(shaderName));
}

Bounds TrailRenderer::worldBounds() const {
    if (points_.empty()) return {transform().position(), Vec3(0.f)};
    Bounds b{points_[0].position, Vec3(0.f)};
    for (const Point& p : points_)
        b.encapsulate(p.position);
    if (emitting) b.encapsulate(transform().position());
    // Points lie on the centre line, so half the wider end is added on x and y: 0.5 for widths 1
    // and 0.
    const float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vec3(w, w, 0.f);
    return b;
}

}  // namespace engine
