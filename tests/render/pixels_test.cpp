#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object_memory.hpp"
#include "engine/render/pixel_memory.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"
#include "render_fixture.hpp"

using namespace engine;
using rt::px;

namespace {

/// A 16 x 16 texture in quadrants: top-left red, top-right green, bottom-left blue, bottom-right
/// white. (The software renderer maps uvs to whole texels, so tiny textures would alias.)
std::shared_ptr<Texture> quadrants() {
    constexpr int kN = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kN, kN, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            const bool left = x < kN / 2, top = y < kN / 2;
            p[y * stride + x] = top ? (left ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                                            : SDL_MapRGBA(s->format, 0, 255, 0, 255))
                                    : (left ? SDL_MapRGBA(s->format, 0, 0, 255, 255)
                                            : SDL_MapRGBA(s->format, 255, 255, 255, 255));
        }
    return Texture::fromSurface(s, "quadrants");
}

class PixelsTest : public rt::RenderFixture {};

struct BlendCase {
    const char* name;
    Color under;
    Color over;
    const char* shader;
    engine::Pixel want;
};

const BlendCase kBlendCases[] = {
    {"opaque tint", {0, 0, 1, 1}, {1, 0.5f, 0, 1}, "BlendVertexColor", px(255, 128, 0)},
    {"half alpha over blue", {0, 0, 1, 1}, {1, 0, 0, 0.5f}, "BlendVertexColor", px(128, 0, 127)},
    {"zero alpha invisible", {0, 0, 1, 1}, {1, 0, 0, 0}, "BlendVertexColor", px(0, 0, 255)},
    {"additive", {0, 0, 1, 1}, {1, 0, 0, 1}, "Additive", px(255, 0, 255)},
    {"additive scaled by alpha", {0, 0, 0.5f, 1}, {1, 0, 0, 0.5f}, "Additive", px(128, 0, 128)},
    {"multiply", {1, 1, 0, 1}, {0.5f, 1, 1, 1}, "Multiply", px(128, 255, 0)},
    {"opaque ignores alpha", {0, 0, 1, 1}, {1, 0, 0, 0.25f}, "SolidVertexColor", px(255, 0, 0, 64)},
    {"unknown shader blends as alpha",
     {0, 0, 1, 1},
     {1, 0, 0, 0.5f},
     "NoSuchShader",
     px(128, 0, 127)},
};

TEST_F(PixelsTest, TintAndBlendTable) {
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        auto* under = quad("under", c.under);
        auto* over = quad("over", c.over);
        over->shaderName = c.shader;
        EXPECT_TRUE(rt::near(renderAt(16, 16), c.want, 3));
        destroy(&under->gameObject());
        destroy(&over->gameObject());
        eng.tick();
    }
}

TEST_F(PixelsTest, TextureTintAndFlip) {
    auto tex = quadrants();
    auto* m = quad("pic", Color::white(), 0, 0, 16);
    m->texture = tex;
    struct Probe {
        int x, y;
        engine::Pixel want;
    };
    // Quad spans pixels 8..24; sample well inside each quadrant (linear filtering blurs edges).
    const Probe upright[] = {{10, 22, px(255, 0, 0)},
                             {22, 22, px(0, 255, 0)},
                             {10, 10, px(0, 0, 255)},
                             {22, 10, px(255, 255, 255)}};
    rs->renderFrame(eng);
    for (const Probe& p : upright)
        EXPECT_TRUE(rt::near(rs->readPixel(p.x, p.y), p.want, 40)) << p.x << "," << p.y;

    // The other diagonal split draws the same picture.
    m->indices = {0, 1, 2, 0, 2, 3};
    rs->renderFrame(eng);
    for (const Probe& p : upright)
        EXPECT_TRUE(rt::near(rs->readPixel(p.x, p.y), p.want, 40)) << "split " << p.x << "," << p.y;

    m->gameObject().transform().setLocalScale({-1, 1, 1});  // flip x
    rs->renderFrame(eng);
    EXPECT_TRUE(rt::near(rs->readPixel(10, 22), px(0, 255, 0), 40));
    EXPECT_TRUE(rt::near(rs->readPixel(22, 10), px(0, 0, 255), 40));

    m->gameObject().transform().setLocalScale({1, -1, 1});  // flip y
    rs->renderFrame(eng);
    EXPECT_TRUE(rt::near(rs->readPixel(10, 22), px(0, 0, 255), 40));

    m->gameObject().transform().setLocalScale({1, 1, 1});
    m->gameObject().transform().setLocalEulerAngles({0, 0, 180});  // half turn = both flips
    m->color = {0.5f, 0.5f, 0.5f, 1};
    rs->renderFrame(eng);
    EXPECT_TRUE(rt::near(rs->readPixel(10, 22), px(128, 128, 128), 40));
    EXPECT_TRUE(rt::near(rs->readPixel(22, 10), px(128, 0, 0), 40));
}

TEST_F(PixelsTest, QuadsMeetingOffThePixelGridLeaveNoSeam) {
    // A strip of quads 10/3 px wide, like a trail's segments: their shared edges fall between
    // pixel centres.
    const float w = 10.f / 3.f;
    for (int i = 0; i < 6; ++i)
        quad("segment", Color::white(), -10.f + (i + 0.5f) * w, 0.3f, w);
    rs->renderFrame(eng);
    for (int x = 7; x < 25; ++x)
        EXPECT_TRUE(rt::near(rs->readPixel(x, 16), px(255, 255, 255))) << "x " << x;
}

TEST_F(PixelsTest, MissingTextureDrawsNothingAndLogsOnce) {
    std::vector<std::string> errors;
    auto sub = subscribeLog([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    auto* m = quad("broken", Color::white());
    m->texturePath = "no/such/texture.png";
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 0, 0)));
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 0, 0)));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no/such/texture.png"), std::string::npos);
    EXPECT_EQ(Texture::load("no/such/other.png"), nullptr);
}

TEST_F(PixelsTest, TextureLoadsFromPngAndScreenshotMatchesFrame) {
    const auto dir = std::filesystem::temp_directory_path() / "render_tests";
    std::filesystem::create_directories(dir);
    const auto png = dir / "quadrants.png";
    ASSERT_EQ(IMG_SavePNG(quadrants()->surface(), png.string().c_str()), 0);
    auto tex = Texture::load(png);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 16);
    EXPECT_EQ(tex->name(), "quadrants");

    auto* m = quad("pic", Color::white(), 0, 0, 16);
    m->texturePath = png.string();
    const auto shot = dir / "shot.png";
    std::filesystem::remove(shot);
    const int before = rs->renderedFrames();
    eng.tick();  // headless: no frame unless asked
    EXPECT_EQ(rs->renderedFrames(), before);
    rs->requestScreenshot(shot);
    eng.tick();
    EXPECT_EQ(rs->renderedFrames(), before + 1);
    ASSERT_TRUE(std::filesystem::exists(shot));
    SDL_Surface* img = IMG_Load(shot.string().c_str());
    ASSERT_NE(img, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(rgba->w, kW);
    // Row 9 from the top is screen y 22: the red quadrant; compare with the live frame.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + (kH - 1 - 22) * rgba->pitch + 10 * 4;
    EXPECT_TRUE(rt::near(px(p[0], p[1], p[2], p[3]), rs->readPixel(10, 22), 0));
    EXPECT_TRUE(rt::near(px(p[0], p[1], p[2], p[3]), px(255, 0, 0), 40));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(img);
}

// A PNG is measured at load and decoded on first use; a body that fails to decode is logged
// once and draws nothing, while the size from its header stays.
TEST_F(PixelsTest, PngPixelsAreDecodedOnFirstUse) {
    const auto dir = std::filesystem::temp_directory_path() / "render_tests";
    std::filesystem::create_directories(dir);
    const auto png = dir / "lazy.png";
    ASSERT_EQ(IMG_SavePNG(quadrants()->surface(), png.string().c_str()), 0);
    auto tex = Texture::load(png);
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(tex->decoded());
    EXPECT_EQ(tex->width(), 16);
    EXPECT_EQ(tex->height(), 16);
    ASSERT_NE(tex->surface(), nullptr);
    EXPECT_TRUE(tex->decoded());
    EXPECT_EQ(tex->surface()->w, 16);

    // The header of a real PNG, then garbage.
    std::string bytes;
    {
        std::ifstream in(png, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto broken = dir / "broken.png";
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 33) << "not the image data";
    std::vector<std::string> errors;
    auto sub = subscribeLog([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    auto bad = Texture::load(broken);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->width(), 16);
    EXPECT_EQ(bad->surface(), nullptr);
    EXPECT_EQ(bad->sdlTexture(rs->sdlRenderer()), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    std::ofstream(dir / "notpng.png") << "plain text";
    EXPECT_EQ(Texture::load(dir / "notpng.png"), nullptr);

    // A window decodes as it loads, and a broken file is refused at once.
    Texture::setDecodeAtLoad(true);
    auto eager = Texture::load(png);
    auto eagerBad = Texture::load(broken);
    Texture::setDecodeAtLoad(false);
    ASSERT_NE(eager, nullptr);
    EXPECT_TRUE(eager->decoded());
    EXPECT_EQ(eagerBad, nullptr);
}

TEST_F(PixelsTest, BadIndicesSkipTheMeshWithALog) {
    std::vector<std::string> errors;
    auto sub = subscribeLog([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    auto* m = quad("bad", Color::white());
    m->indices = {0, 1, 7};
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 0, 0)));
    EXPECT_EQ(errors.size(), 1u);
    // A stray index would have SDL refuse the whole batch: the good quad drawn with it too.
    quad("good", Color::white(), 10, 10, 4);
    m->indices = {1, 2, 3, 3, 0, 1, 2};
    EXPECT_TRUE(rt::near(renderAt(16, 16), px(0, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(26, 26), px(255, 255, 255)));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(PixelsTest, ShaderRegistryNames) {
    EXPECT_EQ(ShaderRegistry::blendMode("BlendVertexColor"), BlendMode::Alpha);
    EXPECT_EQ(ShaderRegistry::blendMode("Additive"), BlendMode::Additive);
    ShaderRegistry::add("Glow", BlendMode::Additive);
    EXPECT_TRUE(ShaderRegistry::contains("Glow"));
    EXPECT_EQ(ShaderRegistry::blendMode("Glow"), BlendMode::Additive);
}

}  // namespace

namespace {
std::filesystem::path savedQuadrants(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "render_tests";
    std::filesystem::create_directories(dir);
    const auto png = dir / (name + ".png");
    IMG_SavePNG(quadrants()->surface(), png.string().c_str());
    return png;
}
}  // namespace

// Once a PNG is on the GPU its CPU copy goes (a reader decodes it again); a texture made in
// memory keeps its pixels. A PNG not drawn for a while leaves the GPU and comes back, the same,
// on its next draw.
TEST_F(PixelsTest, UploadedPngsFreeTheirPixelsAndUnusedOnesAreReleased) {
    const auto png = savedQuadrants("freed");
    auto tex = Texture::load(png);
    ASSERT_NE(tex, nullptr);
    auto* m = quad("pic", Color::white(), 0, 0, 16);
    m->texture = tex;
    const size_t cpuBefore = Texture::cpuBytes();
    rs->renderFrame(eng);
    EXPECT_TRUE(tex->uploaded());
    EXPECT_FALSE(tex->decoded());
    EXPECT_EQ(Texture::cpuBytes(), cpuBefore);
    const engine::Pixel red = rs->readPixel(10, 22);
    EXPECT_TRUE(rt::near(red, px(255, 0, 0), 40));
    ASSERT_NE(tex->surface(), nullptr);  // decoded again for a reader
    EXPECT_EQ(tex->surface()->w, 16);

    auto made = quadrants();
    m->texture = made;
    rs->renderFrame(eng);
    EXPECT_TRUE(made->uploaded());
    EXPECT_TRUE(made->decoded());

    // The PNG is no longer drawn: released after the frames allowed, the made one never.
    EXPECT_EQ(Texture::releaseUnused(rs->sdlRenderer(), 1000), 0);
    for (int i = 0; i < 3; ++i)
        rs->renderFrame(eng);
    EXPECT_EQ(Texture::releaseUnused(rs->sdlRenderer(), 2), 1);
    EXPECT_FALSE(tex->uploaded());
    EXPECT_FALSE(tex->decoded());
    EXPECT_TRUE(made->uploaded());
    m->texture = tex;
    rs->renderFrame(eng);
    EXPECT_TRUE(tex->uploaded());
    EXPECT_TRUE(rt::near(rs->readPixel(10, 22), red, 0));
}

// Pictures left behind together go a few at a time, those unused longest first: freeing a page
// costs most of a millisecond, and a world left behind has a dozen.
TEST_F(PixelsTest, UnusedPicturesLeaveAFewAtATimeLongestUnusedFirst) {
    auto* m = quad("pic", Color::white(), 0, 0, 16);
    auto page = [&](const char* name) {
        auto tex = Texture::load(savedQuadrants(std::string("page_") + name));
        EXPECT_NE(tex, nullptr);
        m->texture = tex;
        rs->renderFrame(eng);
        return tex;
    };
    const auto b = page("b");
    const auto c = page("c");
    const auto a = page("a");
    m->texture = b;  // "b" drawn again, last
    rs->renderFrame(eng);
    m->texture = quadrants();  // made in memory: never released
    for (int i = 0; i < 3; ++i)
        rs->renderFrame(eng);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Texture::releaseUnused(rs->sdlRenderer(), 1, 1), 1);
    EXPECT_FALSE(c->uploaded());
    EXPECT_TRUE(a->uploaded() && b->uploaded());
    EXPECT_EQ(Texture::releaseUnused(rs->sdlRenderer(), 1, 1), 1);
    EXPECT_FALSE(a->uploaded());
    EXPECT_TRUE(b->uploaded());
    EXPECT_EQ(Texture::releaseUnused(rs->sdlRenderer(), 1, 5), 1);
    EXPECT_FALSE(b->uploaded());
    EXPECT_EQ(Texture::releaseUnused(rs->sdlRenderer(), 1, 5), 0);
}

// A window decodes on workers: a picture is left out of the frames before its pixels are
// ready, then drawn as headless draws it; a broken one is logged once and never drawn.
TEST_F(PixelsTest, AsyncDecodeDrawsAPictureOnceItsPixelsAreReady) {
    const auto png = savedQuadrants("async");
    std::string bytes;
    {
        std::ifstream in(png, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto broken = png.parent_path() / "async_broken.png";
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, 33) << "not the image data";
    std::vector<std::string> errors;
    auto sub = subscribeLog([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });

    Texture::setAsyncDecode(true);
    auto tex = Texture::load(png);
    auto bad = Texture::load(broken);
    ASSERT_NE(tex, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(tex->decoded());
    tex->prefetch();
    bad->prefetch();
    auto* m = quad("pic", Color::white(), 0, 0, 16);
    m->texture = tex;
    auto* b = quad("bad", Color::white(), 0, 0, 4);
    b->texture = bad;
    b->sortingOrder = 1;
    // The workers' time is their own: wait, bounded, for the upload and for the broken one's error.
    for (int i = 0; i < 5000 && (!tex->uploaded() || errors.empty()); ++i) {
        if (i > 0) SDL_Delay(1);
        rs->renderFrame(eng);
    }
    for (int i = 0; i < 5; ++i)
        rs->renderFrame(eng);
    Texture::setAsyncDecode(false);
    ASSERT_TRUE(tex->uploaded());
    EXPECT_FALSE(tex->decoded());
    EXPECT_FALSE(bad->uploaded());
    EXPECT_TRUE(rt::near(rs->readPixel(10, 22), px(255, 0, 0), 40));
    EXPECT_TRUE(rt::near(rs->readPixel(22, 10), px(255, 255, 255), 40));
    EXPECT_EQ(errors.size(), 1u);
}

namespace {
// The quadrants picture at w x h, saved as a PNG.
std::filesystem::path savedQuadrants(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const auto small = quadrants();
    SDL_BlitScaled(small->surface(), nullptr, s, nullptr);
    const auto dir = std::filesystem::temp_directory_path() / "render_tests";
    std::filesystem::create_directories(dir);
    const auto png = dir / (name + ".png");
    IMG_SavePNG(s, png.string().c_str());
    SDL_FreeSurface(s);
    return png;
}

// The picture loaded and decoded ahead of its first draw; null if its decode did not finish.
std::shared_ptr<Texture> decodedAhead(const std::filesystem::path& png) {
    auto tex = Texture::load(png);
    if (!tex) return nullptr;
    tex->prefetch();
    return Texture::waitForDecodes(5000) ? tex : nullptr;
}
}  // namespace

namespace {
// Takes a tick's time in its update while told to.
class BusyUpdate final : public Behaviour {
    ENGINE_TYPE(BusyUpdate, Behaviour)
public:
    bool busy = true;
    void update() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(1500);
        while (busy && std::chrono::steady_clock::now() < until) {
        }
    }
};
}  // namespace
ENGINE_DEFINE_TYPE(BusyUpdate, "PixelsTestBusyUpdate") {}

// Drawing every tick headless, a tick whose own work has taken its time already leaves the
// pictures decoded ahead to the lighter ticks after it.
TEST_F(PixelsTest, ABusyTickLeavesPicturesDecodedAheadToLighterOnes) {
    rs->setRenderEveryTick(true);
    eng.tick();  // past the scene's first frame, which takes them all
    auto tex = decodedAhead(savedQuadrants("ahead_busy"));
    ASSERT_NE(tex, nullptr);
    auto* busy = GameObject::create("busy")->addComponent<BusyUpdate>();
    for (int i = 0; i < 3; ++i)
        eng.tick();
    EXPECT_FALSE(tex->uploaded());
    busy->busy = false;
    for (int i = 0; i < 200 && !tex->uploaded(); ++i)
        eng.tick();
    EXPECT_TRUE(tex->uploaded());
    rs->setRenderEveryTick(false);
}

// Headless, making the texture of a picture that goes up in bands clears megabytes at once, and
// freeing a page costs most of a millisecond. Flat out, the ticks do both; in a loop that gives
// the time between ticks, a tick puts up only what it draws and takes nothing down: that time
// does both.
TEST_F(PixelsTest, WithTimeBetweenTicksTheTimeBetweenPutsPicturesUpAndTakesThemDown) {
    using clock = std::chrono::steady_clock;
    rs->setRenderEveryTick(true);
    eng.tick();  // past the scene's first frame, which takes them all
    // 3 MiB: six bands.
    auto flat = decodedAhead(savedQuadrants("ahead_flat_out", 1024, 768));
    ASSERT_NE(flat, nullptr);
    for (int i = 0; i < 100 && !flat->uploaded(); ++i)
        eng.tick();
    EXPECT_TRUE(flat->uploaded());

    rs->useIdleTime(clock::now());  // the loop gives time between ticks, none of it left now
    auto paced = decodedAhead(savedQuadrants("ahead_paced", 1024, 768));
    auto small = decodedAhead(savedQuadrants("between_small", 256, 256));  // one band
    ASSERT_NE(paced, nullptr);
    ASSERT_NE(small, nullptr);
    for (int i = 0; i < 100; ++i)
        eng.tick();
    EXPECT_FALSE(paced->uploaded());
    EXPECT_FALSE(small->uploaded());
    rs->useIdleTime(clock::now() + std::chrono::seconds(30));
    EXPECT_TRUE(paced->uploaded());
    EXPECT_TRUE(small->uploaded());
    // Not drawn since: the ticks leave it up past the frames allowed, the time after them takes
    // it down (one picture a tick, the oldest first).
    for (int i = 0; i < 300; ++i)
        eng.tick();
    EXPECT_TRUE(small->uploaded());
    for (int i = 0; i < 20 && small->uploaded(); ++i) {
        eng.tick();
        rs->useIdleTime(clock::now() + std::chrono::seconds(30));
    }
    EXPECT_FALSE(small->uploaded());
    rs->setRenderEveryTick(false);
}

// The first frame of a scene is the long one that made it: it takes every picture asked for
// with the scene, however busy its tick, and the ticks after are left only their own.
TEST_F(PixelsTest, AScenesFirstFrameTakesThePicturesAskedForWithIt) {
    rs->setRenderEveryTick(true);
    auto* busy = GameObject::create("busy")->addComponent<BusyUpdate>();
    eng.tick();  // the fixture's scene has had its first frame
    for (const char* scene : {"next", "after"}) {
        SCOPED_TRACE(scene);
        auto tex = decodedAhead(savedQuadrants(std::string("ahead_scene_") + scene, 1024, 1024));
        ASSERT_NE(tex, nullptr);
        eng.tick();
        EXPECT_FALSE(tex->uploaded());  // a busy tick of the same scene leaves it
        eng.createScene(scene);
        eng.tick();
        EXPECT_TRUE(tex->uploaded());
    }
    busy->busy = false;
    rs->setRenderEveryTick(false);
}

// Headless, a picture already in memory that goes up ahead, with no kept block to hold its
// texture, has a decoder map that block first: the frame that makes it faults nothing in.
TEST_F(PixelsTest, APictureInMemoryGoesUpAheadIntoABlockADecoderMapped) {
    if (detail::kHeapWatched) GTEST_SKIP() << "SDL allocates from the watched heap";
    reusePixelBlocks();
    Texture::setDecodeAtLoad(true);
    auto tex = Texture::load(savedQuadrants("ahead_block", 1536, 1024));  // 6 MiB
    Texture::setDecodeAtLoad(false);
    ASSERT_NE(tex, nullptr);
    ASSERT_TRUE(pixelBlockWorthPreparing(size_t{1536} * 1024 * 4));
    Texture::setDecodeAhead(true);
    tex->prefetch();
    Texture::beginFrame(rs->sdlRenderer(), 1e9);
    EXPECT_FALSE(tex->uploaded());  // waits for its block, whatever the budget
    ASSERT_TRUE(Texture::waitForDecodes(5000));
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    Texture::beginFrame(rs->sdlRenderer(), 1e9);
    getrusage(RUSAGE_THREAD, &after);
    Texture::setDecodeAhead(false);
    EXPECT_TRUE(tex->uploaded());
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 100);  // of 1,536 pages
}

// Headless, a picture decoded ahead whose texture block went to something else meanwhile waits
// for a decoder to map another, and still goes up ahead of its draw.
TEST_F(PixelsTest, APictureDecodedAheadThatWaitsForItsBlockStillGoesUpAhead) {
    if (detail::kHeapWatched) GTEST_SKIP() << "SDL allocates from the watched heap";
    reusePixelBlocks();
    constexpr size_t kBytes = size_t{1536} * 1024 * 4;  // 6 MiB
    Texture::setDecodeAhead(true);
    auto tex = Texture::load(savedQuadrants("ahead_block_taken", 1536, 1024));
    ASSERT_NE(tex, nullptr);
    tex->prefetch();
    ASSERT_TRUE(Texture::waitForDecodes(5000));
    void* taken = SDL_malloc(kBytes);  // the block its decoder mapped, if it mapped one
    ASSERT_NE(taken, nullptr);
    ASSERT_TRUE(pixelBlockWorthPreparing(kBytes));
    Texture::beginFrame(rs->sdlRenderer(), 1e9);
    EXPECT_FALSE(tex->uploaded());  // waits for its block
    ASSERT_TRUE(Texture::waitForDecodes(5000));
    Texture::beginFrame(rs->sdlRenderer(), 1e9);
    EXPECT_TRUE(tex->uploaded());
    SDL_free(taken);
    Texture::setDecodeAhead(false);
}

// Headless drawing every tick decodes ahead on workers, yet a draw never goes without its
// picture: drawn the frame after it was asked for, it is waited for (or decoded on the spot);
// asked for and not drawn, it goes up within the frames' budget, a big one in bands, and its
// first draw finishes what is left. A broken one is logged by its draw, once, as without workers.
TEST_F(PixelsTest, DecodeAheadGivesEveryDrawItsPicture) {
    std::vector<std::string> errors;
    auto sub = subscribeLog([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    const auto dir = savedQuadrants("ahead").parent_path();
    std::string bytes;
    {
        std::ifstream in(dir / "ahead.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir / "ahead_broken.png", std::ios::binary) << bytes.substr(0, 33) << "junk";
    Texture::setDecodeAhead(true);

    // More pictures than workers, each drawn at once: some waited for, some decoded here.
    std::vector<std::shared_ptr<Texture>> now;
    for (int i = 0; i < 8; ++i) {
        now.push_back(Texture::load(savedQuadrants("ahead_now" + std::to_string(i), 256, 256)));
        ASSERT_NE(now.back(), nullptr);
        now.back()->prefetch();
    }
    auto* m = quad("now", Color::white(), 0, 0, 16);
    for (const auto& t : now) {
        m->texture = t;
        rs->renderFrame(eng);
        EXPECT_TRUE(t->uploaded());
        EXPECT_TRUE(rt::near(rs->readPixel(10, 22), px(255, 0, 0), 40));
        EXPECT_TRUE(rt::near(rs->readPixel(22, 10), px(255, 255, 255), 40));
    }

    // Asked for, not drawn: up within the frames' budget, a band at a time for a big one.
    auto big = Texture::load(savedQuadrants("ahead_big", 1024, 768));
    auto bad = Texture::load(dir / "ahead_broken.png");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(bad, nullptr);
    big->prefetch();
    bad->prefetch();
    m->texture = now[0];
    for (int i = 0; i < 2000 && !big->decoded(); ++i) {
        SDL_Delay(1);
        Texture::beginFrame(rs->sdlRenderer(), 1e-9);
    }
    EXPECT_TRUE(big->decoded());
    EXPECT_FALSE(big->uploaded());  // one band of several
    rs->renderFrame(eng);
    EXPECT_TRUE(errors.empty());  // the broken one is nobody's draw yet
    m->texture = big;
    rs->renderFrame(eng);
    EXPECT_TRUE(big->uploaded());
    EXPECT_FALSE(big->decoded());
    EXPECT_TRUE(rt::near(rs->readPixel(10, 22), px(255, 0, 0), 40));
    EXPECT_TRUE(rt::near(rs->readPixel(22, 10), px(255, 255, 255), 40));

    auto* b = quad("bad", Color::white(), 0, 0, 4);
    b->sortingOrder = 1;
    b->texture = bad;
    rs->renderFrame(eng);
    rs->renderFrame(eng);
    Texture::setDecodeAhead(false);
    EXPECT_FALSE(bad->uploaded());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ahead_broken"), std::string::npos);
}

// The time between ticks puts pictures decoded ahead up, in a window and headless alike: it
// waits for the decoders, takes a big one band after band, and gives its time back once nothing
// is left to do. With the next tick due, it puts nothing up.
TEST_F(PixelsTest, TheTimeBetweenTicksPutsPicturesDecodedAheadUp) {
    using clock = std::chrono::steady_clock;
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        Texture::setAsyncDecode(window);
        Texture::setDecodeAhead(!window);
        const std::string mode = window ? "window" : "headless";
        auto small = Texture::load(savedQuadrants("idle_small_" + mode, 64, 64));
        auto big = Texture::load(savedQuadrants("idle_big_" + mode, 1024, 768));
        ASSERT_NE(small, nullptr);
        ASSERT_NE(big, nullptr);
        small->prefetch();
        big->prefetch();
        ASSERT_TRUE(Texture::waitForDecodes(5000));
        rs->useIdleTime(clock::now());
        EXPECT_FALSE(small->uploaded());
        EXPECT_FALSE(big->uploaded());

        auto later = Texture::load(savedQuadrants("idle_later_" + mode, 256, 256));
        ASSERT_NE(later, nullptr);
        later->prefetch();  // still decoding when the idle time begins
        const auto nextTick = clock::now() + std::chrono::seconds(30);
        rs->useIdleTime(nextTick);
        EXPECT_LT(clock::now(), nextTick - std::chrono::seconds(20));
        EXPECT_TRUE(small->uploaded());
        EXPECT_TRUE(big->uploaded());
        EXPECT_TRUE(later->uploaded());
    }
    Texture::setAsyncDecode(false);
    Texture::setDecodeAhead(false);
}
