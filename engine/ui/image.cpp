/*
 * Turns a canvas element into textured triangles. At each draw the layout rectangle is converted
 * to screen-pixel quads, cut at texture tile borders when the uv range repeats, and the camera
 * then converts the corners to world positions. Position and size are read anew from the
 * RectTransform at every call, so layout changes need no notification. An element without a
 * RectTransform yields no quads and draws nothing.
 */
#include "engine/ui/image.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(Graphic, "Graphic") {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
    t.field("textureKey", &Graphic::textureKey);
    t.field("repeat", &Graphic::repeat);
}
ENGINE_DEFINE_TYPE(Image, "Image") {}
ENGINE_DEFINE_TYPE(RawImage, "RawImage") {}

namespace {
// More tiles than this is a misconfigured uv rectangle; draw it stretched instead.
constexpr int kMaxTiles = 4096;
}  // namespace

std::vector<Graphic::Quad> Graphic::quads() const {
    std::vector<Quad> out;
    RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return out;
    Rect r = rt->rect();
    auto corner = [&](float fx, float fy) {
        return rt->toScreen({r.x + r.width * fx, r.y + r.height * fy});
    };
    auto addQuad = [&](float fx0, float fy0, float fx1, float fy1, Vec2 uv0, Vec2 uv1) {
        Quad q;
        q.pos[0] = corner(fx0, fy0);
        q.pos[1] = corner(fx0, fy1);
        q.pos[2] = corner(fx1, fy1);
        q.pos[3] = corner(fx1, fy0);
        // Texture rows run top-down: uv y = 0 is the top of the image.
        q.uv[0] = {uv0.x, 1.f - uv0.y};
        q.uv[1] = {uv0.x, 1.f - uv1.y};
        q.uv[2] = {uv1.x, 1.f - uv1.y};
        q.uv[3] = {uv1.x, 1.f - uv0.y};
        out.push_back(q);
    };
    const Rect& uv = uvRect;
    // A zero uv width or height must take the stretched path, because the tiled path divides by
    // both.
    bool tile = repeat && texture && uv.width != 0 && uv.height != 0;
    if (tile) {
        // Counts the tiles touched before any are built: uv x from 0.5 to 2.5 touches tiles 0, 1
        // and 2, so cx is 3.
        double x0 = uv.x, x1 = uv.x + uv.width, y0 = uv.y, y1 = uv.y + uv.height;
        double cx = std::ceil(std::max(x0, x1)) - std::floor(std::min(x0, x1));
        double cy = std::ceil(std::max(y0, y1)) - std::floor(std::min(y0, y1));
        tile = cx * cy <= kMaxTiles;
    }
    if (!tile) {
        addQuad(0, 0, 1, 1, {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height});
        return out;
    }
    // Split the uv range at whole numbers; each piece maps into 0..1 of one tile.
    auto cuts = [](float a, float b) {
        std::vector<float> c{a};
        float lo = std::min(a, b), hi = std::max(a, b);
        for (float k = std::floor(lo) + 1; k < hi; k += 1)
            c.push_back(k);
        c.push_back(b);
        // A negative width runs the range backwards, so the inner cuts must descend too: 2.5 to
        // 0.5 becomes 2.5, 2, 1, 0.5, which keeps the image mirrored.
        if (a > b) std::sort(c.begin() + 1, c.end() - 1, std::greater<float>());
        return c;
    };
    std::vector<float> xs = cuts(uv.x, uv.x + uv.width);
    std::vector<float> ys = cuts(uv.y, uv.y + uv.height);
    auto local = [](float a, float b) {
        // The base comes from the lower end, so a piece ending on a whole number keeps 1 instead
        // of wrapping to 0: 1 to 2 becomes 0 to 1.
        float base = std::floor(std::min(a, b));
        return std::pair<float, float>{a - base, b - base};
    };
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // Cut positions become fractions of the element: with uv x from 0.5 to 2.5, the cut at
            // 1 lies at 0.25 of the width.
            float fx0 = (xs[i] - uv.x) / uv.width, fx1 = (xs[i + 1] - uv.x) / uv.width;
            float fy0 = (ys[j] - uv.y) / uv.height, fy1 = (ys[j + 1] - uv.y) / uv.height;
            auto [u0, u1] = local(xs[i], xs[i + 1]);
            auto [v0, v1] = local(ys[j], ys[j + 1]);
            addQuad(fx0, fy0, fx1, fy1, {u0, v0}, {u1, v1});
        }
    }
    return out;
}

void Graphic::draw(RenderContext& ctx) {
    if (!texture && !textureKey.empty() && !triedKey_) {
        // Set before the lookup, so a missing file is not searched for again at every draw. A key
        // assigned after this one try is not loaded.
        triedKey_ = true;
        std::filesystem::path file = Resources::resolve(textureKey, {".png"});
        if (!file.empty()) texture = Texture::load(file);
    }
    Color c = color;
    c.a *= CanvasGroup::effectiveAlpha(gameObject());
    if (c.a <= 0.f) return;
    const Camera& cam = ctx.camera();
    float z = cam.nearClipPlane + 1.f;
    std::vector<RenderVertex> verts;
    std::vector<int> idx;
    for (const Quad& q : quads()) {
        int base = static_cast<int>(verts.size());
        for (int k = 0; k < 4; ++k) {
            Vec3 w = cam.screenToWorldPoint({q.pos[k].x, q.pos[k].y, z});
            verts.push_back({{w.x, w.y}, c, q.uv[k]});
        }
        // Two triangles share the diagonal from bottom-left to top-right; the second quad uses
        // vertices 4 to 7.
        for (int k : {0, 1, 2, 0, 2, 3})
            idx.push_back(base + k);
    }
    if (verts.empty()) return;
    ctx.drawTriangles(texture.get(), verts.data(), static_cast<int>(verts.size()), idx.data(),
                      static_cast<int>(idx.size()), BlendMode::Alpha);
}

}  // namespace engine
