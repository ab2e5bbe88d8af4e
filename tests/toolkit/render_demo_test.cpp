// Renders the demo scene headless for 60 ticks and checks pixels whose colour depends on draw
// order, tint, alpha, flip, slicing, clip playback, rich-text icons, a moving object's trail and
// a seeded particle burst.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/text_sprite_set.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "toolkit_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// One sample point: a world position and the colour its pixel must have. The label goes into the
// failure trace, so a miss names the drawing rule that broke.
struct Expect {
    const char* what;
    float x, y;  // world units; the camera shows 3.2 x 2.4 around (0, 0), 100 px per unit
    engine::Pixel colour;
};

int diff(int a, int b) {
    return a > b ? a - b : b - a;
}

TEST(RenderDemo, SixtyTicksGiveTheExpectedPixels) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("render_demo_" + std::to_string(::getpid()));
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "text");
    // Resources has a single root, so the atlases, clips, fonts, scene and sprite set are gathered
    // here from three source trees before setRoot.
    fs::copy(tk::fixtures() / "atlas", root / "atlas", opts);
    fs::copy(tk::fixtures() / "animations", root / "animations", opts);
    fs::copy(fs::path(TEST_RESOURCES_DIR) / "fonts", root / "fonts", opts);
    const fs::path content = fs::path(TEST_FIXTURES_DIR) / ".." / "content";
    fs::copy(content / "scenes" / "render_demo.json", root / "scenes" / "render_demo.json", opts);
    fs::copy(content / "text" / "spriteset.json", root / "text" / "spriteset.json", opts);

    engine::registerRenderTypes();
    engine::registerToolkitTypes();
    engine::registerTextTypes();
    engine::Resources::setRoot(root);
    // The registries and the text cache are static, so without these calls atlases and clips
    // loaded by an earlier test in the same process could answer the scene's lookups.
    engine::SpriteCollection::clearRegistry();
    engine::ClipLibrary::clearRegistry();
    engine::TextSpriteSet::clearCache();
    // The variant decides which texture a load picks, so it is set before loadAll.
    engine::SpriteCollection::setResolutionVariant("2x");

    engine::Engine eng;
    engine::RenderConfig cfg;
    cfg.width = 320;
    cfg.height = 240;
    auto& rs = eng.addSystem<engine::RenderSystem>(cfg);
    ASSERT_TRUE(rs.ok());
    auto& scenes = eng.addSystem<engine::SceneManager>();
    eng.addSystem<engine::ToolkitSystem>();
    // Atlases and clips must be registered before the scene runs, since its sprites and animators
    // find them by name. The counts match the copied fixture folders and change when a file is
    // added there.
    ASSERT_EQ(engine::SpriteCollection::loadAll("atlas").size(), 2u);
    ASSERT_EQ(engine::ClipLibrary::loadAll("animations").size(), 1u);

    engine::testkit::LogCapture log;
    ASSERT_TRUE(scenes.loadSceneNow("render_demo"));
    // The request is made after 59 ticks so that tick 60 writes the file. Sixty ticks are one
    // second.
    eng.runTicks(59);
    const fs::path shot = root / "render_demo.png";
    rs.requestScreenshot(shot);
    eng.tick();
    EXPECT_TRUE(fs::exists(shot));
    // The streamed message is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    engine::GameObject* burst = eng.find("burst");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getComponent<engine::ParticleSystem>()->particleCount(), 12);

    // The runner is at x -0.5 after one second and its trail reaches back to -1.0, so -0.75 is
    // covered and -1.3 is not. The panel samples at x -0.18 and -0.14 fall in columns 142 and 146,
    // either side of the border's inner edge.
    const Expect cases[] = {
        {"background", 0.f, 1.1f, {0, 0, 0, 255}},
        {"red alone on bg1", -1.3f, 0.5f, {255, 0, 0, 255}},
        {"later layer wins over higher order", -0.9f, 0.5f, {0, 0, 255, 255}},
        {"higher order wins on one layer", 0.3f, 0.5f, {0, 255, 0, 255}},
        {"lower order where alone", -0.1f, 0.5f, {255, 255, 0, 255}},
        {"tint with half alpha over black", 1.2f, 0.5f, {128, 0, 0, 255}},
        {"flipped: yellow half now left", -1.2f, -0.6f, {255, 255, 0, 255}},
        {"flipped: blue half now right", -0.8f, -0.6f, {0, 0, 255, 255}},
        {"panel centre", 0.4f, -0.6f, {128, 128, 128, 255}},
        {"panel left border keeps 4 px", -0.18f, -0.6f, {255, 0, 255, 255}},
        {"panel inside its border", -0.14f, -0.6f, {128, 128, 128, 255}},
        {"panel corner", -0.18f, -0.88f, {255, 0, 255, 255}},
        {"panel top border", 0.4f, -0.32f, {255, 0, 255, 255}},
        {"clip at frame 2 after 60 ticks at 30 fps", 1.2f, -0.6f, {0, 0, 255, 255}},
        {"coin icon of the rich text", -1.4f, 1.05f, {255, 128, 0, 255}},
        {"yellow block glyph after it", -1.23f, 1.03f, {255, 255, 0, 255}},
        // The runner moved from x -1.5 at 1 unit/s; its trail keeps the last 0.5 s.
        {"trail behind the runner", -0.75f, -0.04f, {0, 255, 255, 255}},
        {"trail aged out where the runner started", -1.3f, -0.04f, {0, 0, 0, 255}},
        // Seed 7 sends one particle of the burst at (1.3, 1.0) here.
        {"particle of the seeded burst", 1.42f, 1.02f, {255, 255, 255, 255}},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.what);
        // World (0, 0) is pixel (160, 120), so (1.2, 0.5) becomes (280, 170). Rows grow with world
        // y, so row 0 is the bottom of the view.
        const int px = static_cast<int>(160 + e.x * 100), py = static_cast<int>(120 + e.y * 100);
        const engine::Pixel p = rs.readPixel(px, py);
        // Blending rounds: half of 255 is 127.5, which may come out as 127 or 128. Alpha is left
        // out of the comparison.
        const int tol = 3;
        EXPECT_TRUE(diff(p.r, e.colour.r) <= tol && diff(p.g, e.colour.g) <= tol &&
                    diff(p.b, e.colour.b) <= tol)
            << "at (" << px << ", " << py << ") got " << int(p.r) << "," << int(p.g) << ","
            << int(p.b);
    }
    // Puts the static state back for tests that run later in this process.
    engine::SpriteCollection::setResolutionVariant("1x");
    engine::SpriteCollection::clearRegistry();
    engine::ClipLibrary::clearRegistry();
    // The copy must be made before remove_all deletes the screenshot with the rest of the folder.
    if (const char* keep = std::getenv("RENDER_DEMO_SCREENSHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    fs::remove_all(root);
}

}  // namespace
