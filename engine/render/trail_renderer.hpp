#pragma once
// A trail: the world positions its object passed through during the last `time` seconds of
// scaled time, drawn as a strip from the newest point (start width and colour, at the object)
// to the oldest (end width and colour). Points are world space, so re-parenting the object or
// detaching it keeps the trail where it lies.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_TYPE(TrailRenderer, Renderer)

    TrailRenderer();
    ~TrailRenderer() override;
    /// Every live trail in creation order (a copy: safe to make or destroy meanwhile).
    static std::vector<TrailRenderer*> all();

    /// Seconds a point lives.
    float time = 5.f;
    float startWidth = 1.f;
    float endWidth = 0.f;
    Color startColor;
    Color endColor{1.f, 1.f, 1.f, 0.f};
    /// New points are added only while emitting; old points still age out.
    bool emitting = true;
    /// A new point is added once the object moved this far from the last one.
    float minVertexDistance = 0.1f;
    std::shared_ptr<Texture> texture;
    std::string shaderName = "BlendVertexColor";

    /// Removes every point.
    void clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Point i, oldest first.
    Vec3 position(int i) const;
    /// Ages points and adds the object's position; the render system calls it once per tick
    /// with the scaled time. Inactive or disabled trails are not advanced.
    void advance(double now);

    void draw(RenderContext& ctx) override;
    Bounds worldBounds() const override;
    bool hasBounds() const override { return !points_.empty(); }

private:
    struct Point {
        Vec3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first
    double now_ = 0;
    std::vector<Vec3> scratchPts_;
    std::vector<RenderVertex> scratchVerts_;
    std::vector<int> scratchIdx_;
};

}  // namespace engine
