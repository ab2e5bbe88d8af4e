#include "engine/render/geometry_batch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/texture.hpp"

namespace engine::detail {

namespace {

// SDL's software triangle rasteriser works in int on doubled coordinates: it multiplies a
// triangle's area (4 per square pixel of the corners' cross product) by a corner's texel
// coordinate, and edge lengths by each other. Past these it samples the wrong texels or reads
// outside the texture.
constexpr double kRasterLimit = 1.8e9;  // under 2^31, with room for SDL truncating corners
constexpr float kCoordLimit = 8192.f;   // pixels either side of the target's origin

// The render target's rectangle. The clip rect is left to SDL, which clips in the same way for
// everything inside the target.
SDL_Rect viewOf(SDL_Renderer* r) {
    SDL_Rect vp{0, 0, 0, 0};
    SDL_RenderGetViewport(r, &vp);
    return {0, 0, std::max(vp.w, 0), std::max(vp.h, 0)};
}

// One axis of an upright blit as SDL's software renderer reads it: pixel edges d0 < d1 and the
// texel edges t0 (at d0) and t1 (at d1); t1 < t0 when the picture is flipped on this axis.
struct Span {
    int d0, d1, t0, t1;
};

// SDL takes the source rectangle from the top-left and bottom-right corners' uvs, truncated.
Span spanOf(int d0, int d1, float uv0, float uv1, int texels) {
    const float n = static_cast<float>(texels);
    const int t0 = static_cast<int>(uv0 * n);
    return {d0, d1, t0, t0 + static_cast<int>(uv1 * n - static_cast<float>(t0))};
}

// A uv that SDL reads back as texel edge k. It truncates, so the near edge and a forward far
// edge need uv * texels >= k; the far edge of a flipped span (truncated towards zero) <= k.
float uvOfEdge(int k, int texels, bool atMost) {
    const float n = static_cast<float>(texels), fk = static_cast<float>(k);
    float u = fk / n;
    while (!atMost && u * n < fk)
        u = std::nextafter(u, 2.f);
    while (atMost && u * n > fk)
        u = std::nextafter(u, -1.f);
    return std::clamp(u, 0.f, 1.f);
}

// Narrows a span to the view [v0, v1); false when none of it is in view. SDL blits whole
// texels, so a cut falls on a texel edge, at least half a texel outside the view (linear
// filtering blends an edge texel with its neighbour). Where a texel edge a little further out
// also falls on a pixel edge, the cut goes there and the visible part scales exactly as before;
// otherwise the pixel edge is rounded, which moves the picture by at most half a pixel. A span
// of one texel reads the same everywhere: it is cut exactly at the view.
bool clipSpan(Span& s, int v0, int v1) {
    if (s.d0 >= s.d1 || s.d1 <= v0 || s.d0 >= v1) return false;
    if (s.d0 >= v0 && s.d1 <= v1) return true;
    const long long w = s.d1 - s.d0, n = s.t1 - s.t0;  // n < 0 when flipped
    if (n >= -1 && n <= 1) {
        s.d0 = std::max(s.d0, v0);
        s.d1 = std::min(s.d1, v1);
        return true;
    }
    const int toward = n > 0 ? 1 : -1;  // from t0 towards t1
    const double perPixel = static_cast<double>(n) / static_cast<double>(w);
    auto texelAt = [&](int d) { return s.t0 + (d - s.d0) * perPixel; };
    // Pixel edge of texel edge k; exact when it falls on a whole pixel.
    auto pixelAt = [&](int k, bool& exact) {
        const long long num = static_cast<long long>(k - s.t0) * w;
        exact = num % n == 0;
        return s.d0 + static_cast<double>(num) / static_cast<double>(n);
    };
    // The texel edge to cut at and its pixel edge: the nearest far enough out (k), or one
    // further out (stepping by `away`, at most kMaxSteps) within kExactReach pixels that falls
    // on a whole pixel. Texel edge t falls on one when (t - t0) * w is a multiple of n, that is
    // every |n| / gcd(w, |n|) texels from t0: the first such edge out is found outright. It is
    // never past the span's own end (t0 or t1, on a whole pixel), and pixel edges only move
    // further from the view on the way out, so none before it is out of reach if it is not.
    constexpr double kExactReach = 48.0;
    constexpr long long kMaxSteps = 255;
    const long long every = (n < 0 ? -n : n) / std::gcd(w, n < 0 ? -n : n);
    auto cutAt = [&](int k, int away, int viewEdge) {
        bool exact = false;
        const long long r = ((k - s.t0) % every + every) % every;  // texels past the last on a pixel
        const long long steps = away < 0 ? r : (every - r) % every;
        if (steps <= kMaxSteps) {
            const int t = k + static_cast<int>(steps) * away;
            const double p = pixelAt(t, exact);
            if (exact && std::abs(p - viewEdge) <= kExactReach)
                return std::pair{t, static_cast<int>(std::llround(p))};
        }
        return std::pair{k, static_cast<int>(std::lround(pixelAt(k, exact)))};
    };
    Span out = s;
    if (s.d0 < v0) {
        const double t = texelAt(v0);
        const int k = toward > 0 ? std::max(s.t0, static_cast<int>(std::floor(t - 0.5)))
                                 : std::min(s.t0, static_cast<int>(std::ceil(t + 0.5)));
        const auto [kt, kd] = cutAt(k, -toward, v0);
        out.t0 = kt;
        out.d0 = std::min(v0, kd);
    }
    if (s.d1 > v1) {
        const double t = texelAt(v1);
        const int k = toward > 0 ? std::min(s.t1, static_cast<int>(std::ceil(t + 0.5)))
                                 : std::max(s.t1, static_cast<int>(std::floor(t - 0.5)));
        const auto [kt, kd] = cutAt(k, toward, v1);
        out.t1 = kt;
        out.d1 = std::max(v1, kd);
    }
    s = out;
    return true;
}

bool sameSdlColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct Point {
    double x, y;
};

// Where segment pq crosses x = at (axis 0) or y = at (axis 1). The ends are put in one order
// first, so triangles sharing an edge get the very same point and stay watertight.
Point crossing(Point p, Point q, int axis, double at) {
    if (q.x < p.x || (q.x == p.x && q.y < p.y)) std::swap(p, q);
    if (axis == 0) {
        const double t = (at - p.x) / (q.x - p.x);
        return {at, p.y + t * (q.y - p.y)};
    }
    const double t = (at - p.y) / (q.y - p.y);
    return {p.x + t * (q.x - p.x), at};
}

// Keeps the part of a convex polygon on one side of x = at or y = at (keepAbove: >= at).
int clipPolygon(const Point* in, int n, Point* out, int axis, double at, bool keepAbove) {
    auto inside = [&](const Point& p) {
        const double v = axis == 0 ? p.x : p.y;
        return keepAbove ? v >= at : v <= at;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& cur = in[i];
        const Point& prev = in[(i + n - 1) % n];
        if (inside(cur)) {
            if (!inside(prev)) out[m++] = crossing(prev, cur, axis, at);
            out[m++] = cur;
        } else if (inside(prev)) {
            out[m++] = crossing(prev, cur, axis, at);
        }
    }
    return m;
}

}  // namespace

SDL_BlendMode toSdlBlend(BlendMode mode, SDL_Renderer* renderer) {
    switch (mode) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Premultiplied: {
            const SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
            // The software renderer refuses custom modes; probing costs one call per batch.
            if (SDL_SetRenderDrawBlendMode(renderer, pm) == 0) return pm;
            return SDL_BLENDMODE_BLEND;
        }
    }
    return SDL_BLENDMODE_BLEND;
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, const Camera& camera, int targetHeight)
    : renderer_(renderer),
      camera_(&camera),
      perspective_(!camera.orthographic),
      view_(viewOf(renderer)) {
    const Transform& t = camera.transform();
    worldToLocal_ =
        glm::inverse(glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()));
    const Rect r = camera.localWorldRect();
    const Rect p = camera.pixelRect();
    ax_ = r.width != 0.f ? p.width / r.width : 0.f;
    bx_ = p.x - r.x * ax_;
    // Screen y grows up, SDL rows grow down.
    const float sy = r.height != 0.f ? p.height / r.height : 0.f;
    ay_ = -sy;
    by_ = static_cast<float>(targetHeight) - (p.y - r.y * sy);
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer)
    : renderer_(renderer),
      perspective_(false),
      worldToLocal_(1.f),
      ax_(1.f),
      bx_(0.f),
      ay_(1.f),
      by_(0.f),
      view_(viewOf(renderer)) {}

bool reportNotWholeTriangles(int vertexCount, const int* indices, int indexCount) {
    if (!indices) {
        logError(LogModule::Render, "" + std::to_string(vertexCount) +
                                        " vertices is not whole triangles; draw skipped");
    } else if (indexCount % 3 != 0) {
        logError(LogModule::Render, "" + std::to_string(indexCount) +
                                        " indices is not whole triangles; draw skipped");
    } else {
        const auto limit = static_cast<unsigned>(vertexCount);
        const int* wrong = std::find_if(indices, indices + indexCount, [&](int k) {
            return static_cast<unsigned>(k) >= limit;
        });
        logError(LogModule::Render, "index " + std::to_string(*wrong) + " out of range (" +
                                        std::to_string(vertexCount) + " vertices); draw skipped");
    }
    return false;
}

void GeometryBatch::switchTo(SDL_Texture* sdlTex, BlendMode blend) {
    flush();
    texture_ = sdlTex;
    blend_ = blend;
    if (SDL_QueryTexture(sdlTex, nullptr, nullptr, &texW_, &texH_) != 0 || texW_ < 1 || texH_ < 1)
        texW_ = texH_ = 1;
    const double texels = std::max(texW_, texH_) + 1.0;
    cell_ = static_cast<int>(std::clamp(std::sqrt(kRasterLimit / (4.0 * texels)), 16.0, 4096.0));
}

void GeometryBatch::drawTriangles(const Texture* texture, const RenderVertex* vertices,
                                  int vertexCount, const int* indices, int indexCount,
                                  BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    // Untextured draws go through the white texel: SDL's software renderer turns untextured
    // rectangles into fills that ignore the blend mode.
    if (!texture) texture = Texture::white().get();
    SDL_Texture* sdlTex = texture ? texture->sdlTexture(renderer_) : nullptr;
    if (!sdlTex || !wholeTriangles(vertexCount, indices, indexCount)) return;
    if (!use(sdlTex, blend)) return;  // nothing of it can show

    const int base = static_cast<int>(verts_.size());
    SDL_Vertex* out = verts_.grow(static_cast<size_t>(vertexCount));
    TintBytes tint;
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& v = vertices[i];
        uint8_t c[4];
        tint.put(v.color, c);
        out[i] = {project(v.position), {c[0], c[1], c[2], c[3]}, {v.uv.x, v.uv.y}};
    }
    emit(base, vertexCount, indices, indices ? indexCount : 0);
}

static_assert(sizeof(RecordedVertex) == sizeof(SDL_Vertex) &&
                  offsetof(RecordedVertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(RecordedVertex, uv) == offsetof(SDL_Vertex, tex_coord),
              "a recorded vertex is replayed as an SDL_Vertex");

void GeometryBatch::drawRecorded(const RecordedDraw& d, const RecordedVertex* vertices,
                                 const int* indices) {
    if (!use(d.texture, d.blend)) return;
    const int base = static_cast<int>(verts_.size());
    SDL_Vertex* out = verts_.grow(static_cast<size_t>(d.vertexCount));
    const RecordedVertex* v = vertices + d.firstVertex;
    for (int i = 0; i < d.vertexCount; ++i) {
        out[i].position = project(v[i].position);
        std::memcpy(&out[i].color, v[i].color, sizeof out[i].color);
        out[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    emit(base, d.vertexCount, d.indexCount ? indices + d.firstIndex : nullptr, d.indexCount);
}

GeometryBatch::Quad GeometryBatch::emitQuad(int base, const int* indices) {
    // The indices were checked against the four vertices (wholeTriangles) before they came here.
    unsigned used = 0;
    for (int i = 0; i < 6; ++i)
        used |= 1u << indices[i];
    if (used != 0xFu) return Quad::Other;
    const int corner[4] = {base, base + 1, base + 2, base + 3};
    Corners c{};
    if (!uprightInOrder(base, c) && !uprightCorners(corner, c)) return Quad::Turned;
    // In several colours it is rounded and drawn as triangles, by the general path.
    if (!oneColour(c)) return Quad::Other;
    snapCorners(c);
    emitBlit(c);
    return Quad::Drawn;
}

void GeometryBatch::emit(int base, int vertexCount, const int* indices, int indexCount) {
    // Most draws are one quad of four corners, and most of those an upright one in one colour:
    // a blit, without the general path's bookkeeping.
    bool turned = false;
    if (indices && vertexCount == 4 && indexCount == 6) {
        const Quad q = emitQuad(base, indices);
        if (q == Quad::Drawn) return;
        turned = q == Quad::Turned;
    }
    // Draws of one quad keep their triangles on the stack.
    const int n = indices ? indexCount : vertexCount;
    int local[6];
    int* tris = local;
    if (n > 6) {
        tris_.resize(static_cast<size_t>(n));
        tris = tris_.data();
    }
    if (indices) {
        for (int i = 0; i < n; ++i)
            tris[i] = base + indices[i];
    } else {
        for (int i = 0; i < n; ++i)
            tris[i] = base + i;
    }

    // SDL's software renderer blits a pair sharing the top-left/bottom-right diagonal, in one
    // colour, as one rectangle (fast); any other split is rasterised triangle by triangle. The
    // blit rounds each rectangle on its own, which can open one-pixel seams between neighbours
    // whose shared edge is off the pixel grid (trail segments, tiles); snapping the corners to
    // the grid first makes neighbours round a shared edge the same way.
    const int groups = n / 6;
    char oneGroup = 0;
    char* blit = &oneGroup;
    if (groups > 1) {
        blitGroup_.assign(static_cast<size_t>(groups), 0);
        blit = blitGroup_.data();
    }
    for (int g = 0; g < groups; ++g) {
        Corners c{};
        int* six = &tris[6 * g];
        if (turned || !uprightRectangle(six, c)) continue;
        snapCorners(c);
        // Split on the diagonal SDL blits, also when the colours make it triangles.
        const int split[6] = {c.br, c.tr, c.tl, c.tl, c.bl, c.br};
        std::copy(split, split + 6, six);
        blit[g] = oneColour(c);
    }
    auto blitted = [&](int i) { return i / 6 < groups && blit[i / 6]; };
    // One triangle SDL cannot rasterise as it is cuts all of this draw's triangles on one grid,
    // so that neighbours keep meeting at the same points.
    bool cut = false;
    for (int i = 0; i + 3 <= n && !cut; i += 3)
        cut = !blitted(i) && !fitsSoftwareRaster(&tris[i]);
    for (int i = 0; i + 3 <= n;) {
        if (blitted(i)) {
            const int* six = &tris[i];
            emitBlit({six[2], six[1], six[4], six[0]});
            i += 6;
        } else {
            emitTriangle(&tris[i], cut);
            i += 3;
        }
    }
}

inline void GeometryBatch::snapCorners(const Corners& c) {
    // The corners share two columns and two rows: four roundings, not eight.
    const float x0 = roundHalfAway(c.x0), x1 = roundHalfAway(c.x1);
    const float y0 = roundHalfAway(c.y0), y1 = roundHalfAway(c.y1);
    verts_[static_cast<size_t>(c.tl)].position = {x0, y0};
    verts_[static_cast<size_t>(c.tr)].position = {x1, y0};
    verts_[static_cast<size_t>(c.bl)].position = {x0, y1};
    verts_[static_cast<size_t>(c.br)].position = {x1, y1};
}

inline bool GeometryBatch::oneColour(const Corners& c) const {
    const SDL_Color& col = verts_[static_cast<size_t>(c.tl)].color;
    return sameSdlColor(col, verts_[static_cast<size_t>(c.tr)].color) &&
           sameSdlColor(col, verts_[static_cast<size_t>(c.bl)].color) &&
           sameSdlColor(col, verts_[static_cast<size_t>(c.br)].color);
}

inline bool GeometryBatch::uprightRectangle(const int* six, Corners& out) const {
    // Four distinct corners of an upright rectangle, whichever diagonal the caller split on.
    // Indices are never negative, so the unfilled slots match none.
    int corner[4] = {six[0], -1, -1, -1};
    int n = 1;
    for (int k = 1; k < 6; ++k) {
        const int v = six[k];
        if (v == corner[0] || v == corner[1] || v == corner[2] || v == corner[3]) continue;
        if (n == 4) return false;
        corner[n++] = v;
    }
    return n == 4 && uprightCorners(corner, out);
}

inline bool GeometryBatch::uprightInOrder(int base, Corners& out) const {
    // Sprites list a quad's corners row by row (a b / c d), meshes around it (a b c d): the
    // first two share a row either way, and so do the last two. Checked in that order, an
    // upright quad costs a few compares instead of the search for its corners.
    const SDL_FPoint a = verts_[static_cast<size_t>(base)].position;
    const SDL_FPoint b = verts_[static_cast<size_t>(base + 1)].position;
    const SDL_FPoint c = verts_[static_cast<size_t>(base + 2)].position;
    const SDL_FPoint d = verts_[static_cast<size_t>(base + 3)].position;
    if (!(a.y == b.y && c.y == d.y && a.x != b.x && a.y != c.y)) return false;
    int underA, underB;  // the corners below a and b, or above them
    if (c.x == a.x && d.x == b.x) {
        underA = base + 2, underB = base + 3;
    } else if (c.x == b.x && d.x == a.x) {
        underA = base + 3, underB = base + 2;
    } else {
        return false;
    }
    const bool aLeft = a.x < b.x, aTop = a.y < c.y;
    // Left and right in a's row, and in the other one.
    const int leftA = aLeft ? base : base + 1, rightA = aLeft ? base + 1 : base;
    const int leftOther = aLeft ? underA : underB, rightOther = aLeft ? underB : underA;
    // The edges' values as the search takes them: from the first corner in order on each.
    out = {aTop ? leftA : leftOther,  aTop ? rightA : rightOther,
           aTop ? leftOther : leftA,  aTop ? rightOther : rightA,
           aLeft ? a.x : b.x,         aLeft ? b.x : a.x,
           aTop ? a.y : c.y,          aTop ? c.y : a.y};
    return true;
}

inline bool GeometryBatch::uprightCorners(const int (&corner)[4], Corners& out) const {
    float x0 = verts_[corner[0]].position.x, x1 = x0, y0 = verts_[corner[0]].position.y, y1 = y0;
    for (int c : corner) {
        const SDL_FPoint p = verts_[c].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
    }
    if (x0 == x1 || y0 == y1) return false;
    // Each corner's place (bit 0: right, bit 1: bottom); the four places must all differ. No
    // branch per corner: which corner comes first is anybody's guess.
    int slot[4] = {-1, -1, -1, -1};
    unsigned places = 0;
    bool onEdges = true;
    for (int c : corner) {
        const SDL_FPoint p = verts_[static_cast<size_t>(c)].position;
        const bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
        onEdges = onEdges & (left | right) & (top | bottom);
        const unsigned place = (left ? 0u : 1u) | (top ? 0u : 2u);
        places |= 1u << place;
        slot[place] = c;
    }
    if (!onEdges || places != 0xFu) return false;
    out = {slot[0], slot[1], slot[2], slot[3], x0, x1, y0, y1};
    return true;
}

inline void GeometryBatch::emitBlit(const Corners& c) {
    // Copies: new corners go on the end of verts_.
    const SDL_Vertex tl = verts_[static_cast<size_t>(c.tl)];
    const SDL_Vertex br = verts_[static_cast<size_t>(c.br)];
    const int x0 = static_cast<int>(tl.position.x), x1 = static_cast<int>(br.position.x);
    const int y0 = static_cast<int>(tl.position.y), y1 = static_cast<int>(br.position.y);
    // Wholly in view, as nearly every sprite is: submitted as it is.
    if (x0 < x1 && y0 < y1 && x0 >= view_.x && x1 <= view_.x + view_.w && y0 >= view_.y &&
        y1 <= view_.y + view_.h) {
        pushIndices({c.br, c.tr, c.tl, c.tl, c.bl, c.br});
        return;
    }
    const Span ox = spanOf(x0, x1, tl.tex_coord.x, br.tex_coord.x, texW_);
    const Span oy = spanOf(y0, y1, tl.tex_coord.y, br.tex_coord.y, texH_);
    Span sx = ox, sy = oy;
    if (!clipSpan(sx, view_.x, view_.x + view_.w) || !clipSpan(sy, view_.y, view_.y + view_.h))
        return;
    if (sx.d0 == x0 && sx.d1 == x1 && sy.d0 == y0 && sy.d1 == y1) {
        pushIndices({c.br, c.tr, c.tl, c.tl, c.bl, c.br});
        return;
    }
    // Unmoved texel edges keep the caller's uvs: SDL then reads exactly what it read before.
    const float u0 = sx.t0 == ox.t0 ? tl.tex_coord.x : uvOfEdge(sx.t0, texW_, false);
    const float u1 = sx.t1 == ox.t1 ? br.tex_coord.x : uvOfEdge(sx.t1, texW_, sx.t1 < sx.t0);
    const float v0 = sy.t0 == oy.t0 ? tl.tex_coord.y : uvOfEdge(sy.t0, texH_, false);
    const float v1 = sy.t1 == oy.t1 ? br.tex_coord.y : uvOfEdge(sy.t1, texH_, sy.t1 < sy.t0);
    const int first = static_cast<int>(verts_.size());
    auto corner = [&](int x, int y, float u, float v) {
        verts_.push_back({{static_cast<float>(x), static_cast<float>(y)}, tl.color, {u, v}});
    };
    corner(sx.d0, sy.d0, u0, v0);
    corner(sx.d1, sy.d0, u1, v0);
    corner(sx.d0, sy.d1, u0, v1);
    corner(sx.d1, sy.d1, u1, v1);
    pushIndices({first + 3, first + 1, first, first, first + 2, first + 3});
}

bool GeometryBatch::fitsSoftwareRaster(const int* tri) const {
    const SDL_Vertex& a = verts_[static_cast<size_t>(tri[0])];
    const SDL_Vertex& b = verts_[static_cast<size_t>(tri[1])];
    const SDL_Vertex& c = verts_[static_cast<size_t>(tri[2])];
    double texel = 0.0;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        if (!(std::abs(v->position.x) <= kCoordLimit && std::abs(v->position.y) <= kCoordLimit))
            return false;
        texel = std::max({texel, static_cast<double>(v->tex_coord.x) * texW_,
                          static_cast<double>(v->tex_coord.y) * texH_});
    }
    const double cross = std::abs(
        (static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
        (static_cast<double>(b.position.y) - a.position.y) * (c.position.x - a.position.x));
    return 4.0 * cross * (texel + 1.0) < kRasterLimit;
}

void GeometryBatch::emitTriangle(const int* tri, bool cut) {
    float x0 = verts_[static_cast<size_t>(tri[0])].position.x, x1 = x0;
    float y0 = verts_[static_cast<size_t>(tri[0])].position.y, y1 = y0;
    for (int k = 1; k < 3; ++k) {
        const SDL_FPoint p = verts_[static_cast<size_t>(tri[k])].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
    }
    // A pixel of margin: SDL truncates corners before it rasterises.
    const float vx0 = static_cast<float>(view_.x) - 1.f, vy0 = static_cast<float>(view_.y) - 1.f;
    const float vx1 = static_cast<float>(view_.x + view_.w) + 1.f;
    const float vy1 = static_cast<float>(view_.y + view_.h) + 1.f;
    if (!(x1 >= vx0 && x0 <= vx1 && y1 >= vy0 && y0 <= vy1)) return;  // out of view (or NaN)
    if (!cut) {
        pushIndices({tri[0], tri[1], tri[2]});
        return;
    }
    // The grid squares that meet both the triangle and the view.
    const double g = cell_;
    auto cellOf = [g](double v) { return static_cast<int>(std::floor(v / g)); };
    const int cx0 = std::max(cellOf(x0), cellOf(view_.x));
    const int cx1 = std::min(cellOf(x1), cellOf(view_.x + view_.w - 1));
    const int cy0 = std::max(cellOf(y0), cellOf(view_.y));
    const int cy1 = std::min(cellOf(y1), cellOf(view_.y + view_.h - 1));
    if (cx0 > cx1 || cy0 > cy1) return;
    if (cellOf(x0) == cellOf(x1) && cellOf(y0) == cellOf(y1)) {
        pushIndices({tri[0], tri[1], tri[2]});  // inside one square already
        return;
    }
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
            emitCut(tri, {cx * cell_, cy * cell_, cell_, cell_});
}

void GeometryBatch::emitCut(const int* tri, const SDL_Rect& cell) {
    const SDL_Vertex a = verts_[static_cast<size_t>(tri[0])];
    const SDL_Vertex b = verts_[static_cast<size_t>(tri[1])];
    const SDL_Vertex c = verts_[static_cast<size_t>(tri[2])];
    Point poly[10] = {
        {a.position.x, a.position.y}, {b.position.x, b.position.y}, {c.position.x, c.position.y}};
    Point tmp[10];
    int n = 3;
    n = clipPolygon(poly, n, tmp, 0, cell.x, true);
    n = clipPolygon(tmp, n, poly, 0, cell.x + cell.w, false);
    n = clipPolygon(poly, n, tmp, 1, cell.y, true);
    n = clipPolygon(tmp, n, poly, 1, cell.y + cell.h, false);
    if (n < 3) return;

    // Uvs and colours from the whole triangle at each new corner, so a corner shared by two
    // pieces reads the same in both.
    const double ex = static_cast<double>(b.position.x) - a.position.x;
    const double ey = static_cast<double>(b.position.y) - a.position.y;
    const double fx = static_cast<double>(c.position.x) - a.position.x;
    const double fy = static_cast<double>(c.position.y) - a.position.y;
    const double det = ex * fy - ey * fx;
    if (det == 0.0) return;
    auto vertexAt = [&](const Point& p) {
        const double px = p.x - a.position.x, py = p.y - a.position.y;
        const double wb = (px * fy - py * fx) / det, wc = (ex * py - ey * px) / det;
        const double wa = 1.0 - wb - wc;
        auto mix = [&](double va, double vb, double vc) { return wa * va + wb * vb + wc * vc; };
        auto channel = [&](Uint8 va, Uint8 vb, Uint8 vc) {
            return static_cast<Uint8>(std::clamp(std::lround(mix(va, vb, vc)), 0L, 255L));
        };
        auto uv = [&](float va, float vb, float vc) {
            return static_cast<float>(std::clamp(mix(va, vb, vc), 0.0, 1.0));
        };
        return SDL_Vertex{
            {static_cast<float>(p.x), static_cast<float>(p.y)},
            {channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
             channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)},
            {uv(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
             uv(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
    };
    SDL_Vertex piece[10];
    for (int i = 0; i < n; ++i)
        piece[i] = vertexAt(poly[i]);
    // Three corners of its own per triangle: two in a row sharing corners could otherwise pass
    // SDL's rectangle test and be blitted as an upright picture, losing the turn.
    for (int i = 1; i + 1 < n; ++i) {
        const int first = static_cast<int>(verts_.size());
        verts_.push_back(piece[0]);
        verts_.push_back(piece[i]);
        verts_.push_back(piece[i + 1]);
        pushIndices({first, first + 1, first + 2});
    }
}

void GeometryBatch::flush() {
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    const SDL_BlendMode mode = toSdlBlend(blend_, renderer_);
    if (texture_)
        SDL_SetTextureBlendMode(texture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (capture_) {
        CapturedDraw& d = capture_->draws.emplace_back();
        d.clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer_, &d.clip);
        d.texture = texture_;
        d.blend = mode;
        d.vertices.assign(verts_.begin(), verts_.end());
        d.indices.assign(indices_.begin(), indices_.end());
    }
    SDL_RenderGeometry(renderer_, texture_, verts_.data(), static_cast<int>(verts_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
    verts_.clear();
    indices_.clear();
}

}  // namespace engine::detail
