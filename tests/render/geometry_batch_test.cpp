// Geometry far larger than the view: cut down to it before SDL sees it, and drawn as it was.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "render_fixture.hpp"

using namespace engine;
using rt::px;

namespace {

SDL_Surface* rgbaSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

void fill(SDL_Surface* s, SDL_Rect r, engine::Pixel c) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

/// n x n texels in a 4 x 4 grid of blocks, each block its own colour.
std::shared_ptr<Texture> blocks(int n) {
    SDL_Surface* s = rgbaSurface(n, n);
    const int b = n / 4;
    for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx)
            fill(s, {bx * b, by * b, b, b}, px(40 + 70 * bx, 30 + 60 * by, 255 - 50 * bx, 255));
    return Texture::fromSurface(s, "blocks");
}

class GeometryBatchTest : public rt::RenderFixture {
protected:
    /// A quad of side `size` centred at (x, y), its uvs spanning [u0, u1] x [v0, v1].
    MeshRenderer* picture(const std::shared_ptr<Texture>& tex, float size, float x, float y,
                          float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1) {
        MeshRenderer* m = quad("picture", Color::white(), x, y, size);
        for (MeshVertex& v : m->vertices)
            v.uv = {v.uv.x > 0.5f ? u1 : u0, v.uv.y > 0.5f ? v1 : v0};
        m->texture = tex;
        return m;
    }

    std::vector<engine::Pixel> frame() {
        rs->renderFrame(eng);
        std::vector<engine::Pixel> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out.push_back(rs->readPixel(x, y));
        return out;
    }
};

struct OversizedCase {
    const char* name;
    int texels;    // texture side
    float size;    // quad side, pixels
    float x, y;    // quad centre
    float sx, sy;  // scale signs: flips
};

// Upright quads, which SDL blits. Each view edge falls inside a block, so the reference's clamped
// edge texels match what the oversized quad blends there.
const OversizedCase kOversized[] = {
    {"off centre", 16, 128, 32, 32, 1, 1},
    {"centred", 16, 128, 0, 0, 1, 1},
    {"flipped across", 16, 128, 0, 0, -1, 1},
    {"flipped upside down", 16, 128, 0, 0, 1, -1},
    {"flipped both ways, off centre", 16, 128, 32, -32, -1, -1},
    {"minified", 256, 128, 0, 0, 1, 1},
    {"minified and flipped, off centre", 256, 128, -32, 32, -1, 1},
};

TEST_F(GeometryBatchTest, OversizedQuadDrawsWhatAViewSizedQuadOfItsVisiblePartDraws) {
    for (const OversizedCase& c : kOversized) {
        SCOPED_TRACE(c.name);
        auto tex = blocks(c.texels);
        // The reference: a quad exactly the view, flipped the same way, with the uvs of what the
        // view shows of the big one.
        const float q = c.size, sx = c.sx, sy = c.sy;
        const float ua = (q / 2 - 16 - c.x / sx) / q, va = (q / 2 + c.y / sy - 16) / q;
        ASSERT_EQ(ua * c.texels, std::round(ua * c.texels));  // whole texels: an exact reference
        ASSERT_EQ(va * c.texels, std::round(va * c.texels));
        MeshRenderer* ref = picture(tex, kW, 0, 0, ua, ua + kW / q, va, va + kH / q);
        ref->gameObject().transform().setLocalScale({sx, sy, 1});
        const std::vector<engine::Pixel> want = frame();
        destroy(&ref->gameObject());
        eng.tick();

        MeshRenderer* big = picture(tex, q, c.x, c.y);
        big->gameObject().transform().setLocalScale({sx, sy, 1});
        const std::vector<engine::Pixel> got = frame();
        int bad = 0;
        for (int i = 0; i < kW * kH; ++i)
            if (!rt::near(got[i], want[i], 3) && bad++ < 3)
                ADD_FAILURE() << "pixel " << i % kW << "," << i / kW << ": " << rt::str(got[i])
                              << " expected " << rt::str(want[i]);
        EXPECT_EQ(bad, 0);
        destroy(&big->gameObject());
        eng.tick();
    }
}

TEST_F(GeometryBatchTest, EdgeOffThePixelGridStaysWithinHalfAPixel) {
    // 64 texels over 997 pixels: no texel edge near the view falls on a pixel edge, so the cut
    // is rounded. The red/green border (texel 32) is at x = 15.5; a cut on fractional uvs would
    // move it by up to a texel (15 pixels).
    SDL_Surface* s = rgbaSurface(64, 1);
    fill(s, {0, 0, 32, 1}, px(255, 0, 0));
    fill(s, {32, 0, 32, 1}, px(0, 255, 0));
    auto tex = Texture::fromSurface(s, "halves");
    for (float flip : {1.f, -1.f}) {
        SCOPED_TRACE(flip > 0 ? "upright" : "flipped");
        MeshRenderer* m = quad("halves", Color::white(), -0.5f, 0, 1);
        m->setQuad({997, 40});
        m->texture = tex;
        m->gameObject().transform().setLocalScale({flip, 1, 1});
        rs->renderFrame(eng);
        // Linear filtering blends the halves over one texel (997 / 64 pixels) about the border.
        for (int x = 0; x < kW; ++x) {
            const float t = std::clamp((x + 0.5f - 15.5f) / (997.f / 64.f) + 0.5f, 0.f, 1.f);
            const float red = flip > 0 ? 1 - t : t;
            const engine::Pixel want = px(static_cast<int>(std::lround(255 * red)),
                                          static_cast<int>(std::lround(255 * (1 - red))), 0);
            EXPECT_TRUE(rt::near(rs->readPixel(x, 16), want, 12)) << "x " << x;
        }
        destroy(&m->gameObject());
        eng.tick();
    }
}

TEST_F(GeometryBatchTest, ACutOnAWholePixelLeavesWhatShowsExactlyAsItWas) {
    // 48 texels over 80 pixels: every third texel edge falls on a whole pixel (each 5 pixels).
    // Cut there, both edges of the view, the part in view is drawn as it would be uncut: moved
    // by 5 pixels, a quad shows the same pixels 5 pixels along, whichever texel edges the view
    // falls between.
    SDL_Surface* s = rgbaSurface(48, 1);
    for (int t = 0; t < 48; ++t)
        fill(s, {t, 0, 1, 1}, px(5 * t, 255 - 5 * t, (t % 2) * 200));
    auto tex = Texture::fromSurface(s, "ramp");
    for (float flip : {1.f, -1.f})
        for (int left = -34; left <= -25; ++left) {
            SCOPED_TRACE((flip > 0 ? "upright, left edge at " : "flipped, left edge at ") +
                         std::to_string(left));
            std::vector<engine::Pixel> rows[2];
            for (int k = 0; k < 2; ++k) {
                MeshRenderer* m = quad("ramp", Color::white(), left + 5 * k + 40 - kW / 2.f, 0, 1);
                m->setQuad({80, 4});
                m->texture = tex;
                m->gameObject().transform().setLocalScale({flip, 1, 1});
                rs->renderFrame(eng);
                for (int x = 0; x < kW; ++x)
                    rows[k].push_back(rs->readPixel(x, kH / 2));
                destroy(&m->gameObject());
                eng.tick();
            }
            for (int x = 0; x + 5 < kW; ++x)
                EXPECT_TRUE(rt::near(rows[1][static_cast<size_t>(x + 5)],
                                     rows[0][static_cast<size_t>(x)], 0))
                    << "x " << x << ": " << rt::str(rows[0][static_cast<size_t>(x)]) << ", then "
                    << rt::str(rows[1][static_cast<size_t>(x + 5)]);
        }
}

TEST_F(GeometryBatchTest, LargeTurnedQuadFarIntoItsTextureSamplesTheRightTexels) {
    // SDL's software rasteriser overflows on a triangle this large this far into its texture:
    // it drew the sheet's other colour, or crashed. Left half of the picture white, right red.
    SDL_Surface* s = rgbaSurface(2048, 64);
    fill(s, {0, 0, 2048, 64}, px(0, 0, 255));
    fill(s, {1024, 0, 100, 64}, px(255, 255, 255));
    fill(s, {1124, 0, 100, 64}, px(255, 0, 0));
    auto tex = Texture::fromSurface(s, "sheet");
    MeshRenderer* m = picture(tex, 1280, 0, 0, 1024.f / 2048, 1224.f / 2048);
    const float turn = 30.f;
    m->gameObject().transform().setLocalEulerAngles({0, 0, turn});
    rs->renderFrame(eng);
    const float c = std::cos(glm::radians(turn)), sn = std::sin(glm::radians(turn));
    int checked = 0;
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            // Distance from the picture's white/red border (its local x = 0), in pixels.
            const float wx = x + 0.5f - kW / 2.f, wy = y + 0.5f - kH / 2.f;
            const float local = c * wx + sn * wy;
            if (std::abs(local) < 2.f) continue;
            EXPECT_TRUE(
                rt::near(rs->readPixel(x, y), local < 0 ? px(255, 255, 255) : px(255, 0, 0), 3))
                << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 50);
}

// The largest single block SDL asks for while one frame is drawn.
struct AllocationWatch {
    static inline size_t largest = 0;
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static void* onMalloc(size_t n) {
        largest = std::max(largest, n);
        return malloc_(n);
    }
    static void* onCalloc(size_t n, size_t size) {
        largest = std::max(largest, n * size);
        return calloc_(n, size);
    }
    static void* onRealloc(void* p, size_t n) {
        largest = std::max(largest, n);
        return realloc_(p, n);
    }
    // Forwarding keeps blocks from before the watch and after it with one allocator.
    AllocationWatch() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest = 0;
        SDL_SetMemoryFunctions(onMalloc, onCalloc, onRealloc, free_);
    }
    ~AllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
};

TEST_F(GeometryBatchTest, CoverFortyTimesTheViewCostsNoBufferBeyondTheView) {
    // The scene fade's cover: one picture of a sheet at 40 times the view, half transparent.
    SDL_Surface* s = rgbaSurface(256, 256);
    fill(s, {0, 0, 256, 256}, px(0, 0, 255));
    fill(s, {100, 100, 100, 100}, px(255, 255, 255));
    auto tex = Texture::fromSurface(s, "sheet");
    struct Case {
        const char* name;
        float sx, turn;
    };
    for (const Case& c : {Case{"upright", 1, 0}, Case{"flipped", -1, 0}, Case{"turned", 1, 30}}) {
        SCOPED_TRACE(c.name);
        MeshRenderer* m =
            picture(tex, 40.f * kW, 3, -5, 100.f / 256, 200.f / 256, 100.f / 256, 200.f / 256);
        m->color = {1, 1, 1, 0.5f};
        m->gameObject().transform().setLocalScale({c.sx, 1, 1});
        m->gameObject().transform().setLocalEulerAngles({0, 0, c.turn});
        rs->renderFrame(eng);  // the texture's upload is not the frame's cost
        size_t largest = 0;
        {
            AllocationWatch watch;
            rs->renderFrame(eng);
            largest = AllocationWatch::largest;
        }
        // A buffer for the view with a margin of 48 pixels (the reach of an exact cut) all round.
        EXPECT_LE(largest, size_t{(kW + 96) * (kH + 96) * 4});
        for (int x : {0, 16, 31})
            for (int y : {0, 16, 31})
                EXPECT_TRUE(rt::near(rs->readPixel(x, y), px(128, 128, 128), 3)) << x << "," << y;
        destroy(&m->gameObject());
        eng.tick();
    }
}

TEST_F(GeometryBatchTest, AQuadOfFourCornersDrawsAsTheSameQuadWithASpareCornerDoes) {
    // Four corners take a shorter way than any other draw, shorter still in the orders sprites
    // and meshes list them; a fifth corner, never used, sends the same triangles the general
    // way. Both must give the same pixels.
    struct Case {
        const char* name;
        float size, x, y, turn, sx, sy;
        bool colours;  // a colour per corner
    };
    const Case cases[] = {
        {"upright, one colour", 12, 2, -3, 0, 1, 1, false},
        {"upright, off the pixel grid", 7.4f, 0.3f, 0.45f, 0, 1, 1, false},
        {"upright, mirrored", 12, -4, 4, 0, -1, 1, false},
        {"upright, upside down", 12, 3, 1, 0, 1, -1, false},
        {"upright, partly out of view", 24, 14, 9, 0, 1, 1, false},
        {"upright, a colour per corner", 12, 2, 2, 0, 1, 1, true},
        {"turned", 12, 0, 0, 30, 1, 1, false},
    };
    struct Order {
        const char* name;
        int corner[4];  // which corner of the mesh's quad comes k-th
    };
    const Order orders[] = {
        {"around", {0, 1, 2, 3}},
        {"row by row", {0, 1, 3, 2}},
        {"diagonal first", {0, 2, 1, 3}},
    };
    auto tex = blocks(16);
    for (const Case& c : cases)
        for (const Order& o : orders) {
            SCOPED_TRACE(std::string(c.name) + ", " + o.name);
            MeshRenderer* m = picture(tex, c.size, c.x, c.y);
            m->gameObject().transform().setLocalScale({c.sx, c.sy, 1});
            m->gameObject().transform().setLocalEulerAngles({0, 0, c.turn});
            if (c.colours)
                for (size_t i = 0; i < m->vertices.size(); ++i)
                    m->vertices[i].color = {1.f, 0.25f * static_cast<float>(i), 0.5f, 1.f};
            std::vector<engine::MeshVertex> reordered(4);
            int placeOf[4];
            for (int k = 0; k < 4; ++k) {
                reordered[static_cast<size_t>(k)] = m->vertices[static_cast<size_t>(o.corner[k])];
                placeOf[o.corner[k]] = k;
            }
            m->vertices = reordered;
            for (int& i : m->indices)
                i = placeOf[i];
            const std::vector<engine::Pixel> four = frame();
            m->vertices.push_back(m->vertices.front());
            const std::vector<engine::Pixel> five = frame();
            int bad = 0;
            for (int i = 0; i < kW * kH; ++i)
                if (!rt::near(five[i], four[i], 0) && bad++ < 3)
                    ADD_FAILURE() << "pixel " << i % kW << "," << i / kW << ": "
                                  << rt::str(five[i]) << " with a spare corner, "
                                  << rt::str(four[i]) << " without";
            EXPECT_EQ(bad, 0);
            EXPECT_NE(four, std::vector<engine::Pixel>(four.size(), px(0, 0, 0)));
            destroy(&m->gameObject());
            eng.tick();
        }
}

}  // namespace
