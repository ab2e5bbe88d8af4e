#pragma once
// A poly-line drawn as one quad per segment, in world space or in the object's local space.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_TYPE(LineRenderer, Renderer)

    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    std::shared_ptr<Texture> texture;
    std::string shaderName = "BlendVertexColor";

    void setPosition(int index, Vec3 p);
    int positionCount() const { return static_cast<int>(positions.size()); }

    void draw(RenderContext& ctx) override;
    Bounds worldBounds() const override;
    bool hasBounds() const override { return positions.size() >= 2; }

private:
    std::vector<RenderVertex> scratchVerts_;
    std::vector<int> scratchIdx_;
};

/// Builds a strip of quads along world points with widths and colours lerped along the length
/// (t = 0 at the first point). Appends to verts/indices; fewer than two points adds nothing.
void buildLineStrip(const std::vector<Vec3>& points, float startWidth, float endWidth,
                    Color startColor, Color endColor, std::vector<RenderVertex>& verts,
                    std::vector<int>& indices);

}  // namespace engine
