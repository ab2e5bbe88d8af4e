// Framework costs: reading the boot's 513 part animations (12 parts, 30 frames each), and one
// tick with 300 part animations of 12 picture parts on screen (goal: under 1 ms in Release).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"

namespace {

// Generates animation XML, display templates and a sprite atlas, then times parsing all of the
// animations and ticking a screen full of them. Both benchmarks call setUp first, because it
// points the resource root and the shared tables at this generated content. Names tie the pieces
// together: the part names in the XML are also the sprite names in the atlas, and the animation
// keys passed to the parser are the file name suffixes.
constexpr int kAnimations = 513, kParts = 12, kFrames = 30;

std::filesystem::path benchRoot() {
    return std::filesystem::temp_directory_path() / "framework_bench_resources";
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    // An ofstream does not create missing folders, so they have to exist before the file is
    // opened.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

/// Synthetic content: the animation pairs, the two display templates and a 12-picture atlas.
void writeContent() {
    const auto root = benchRoot();
    for (int a = 0; a < kAnimations; ++a) {
        // The literal 30 has to follow kFrames, as it is not built from it.
        std::string ani = "<?xml version=\"1.0\"?>\n<Animations><Animation frameCount=\"30\">";
        std::string piv = "<?xml version=\"1.0\"?>\n<Textures><TextureSheet>";
        for (int p = 0; p < kParts; ++p) {
            const std::string part = "part" + std::to_string(p);
            ani += "<Part name=\"" + part + "\">";
            // Every frame differs from the one before: part 2 at frame 9 gets x 20, y -3, rotation
            // 36 and alpha 0.5. Frames 9, 19 and 29 are the half-transparent ones.
            for (int f = 0; f < kFrames; ++f)
                ani += "<Frame index=\"" + std::to_string(f) + "\" x=\"" +
                       std::to_string(f * 2 + p) + "\" y=\"" + std::to_string(p * 3 - f) +
                       "\" rotation=\"" + std::to_string(f * 4) +
                       "\" scaleX=\"1.05\" scaleY=\"0.95\" alpha=\"" + (f % 10 == 9 ? "0.5" : "1") +
                       "\"/>";
            ani += "</Part>";
            // The zIndex runs against the file order: part0 gets 11 and part11 gets 0.
            piv += "<Texture name=\"" + part +
                   "\" registrationPointX=\"12.5\" registrationPointY=\"-7\" zIndex=\"" +
                   std::to_string(kParts - 1 - p) + "\"/>";
        }
        ani += "</Animation></Animations>\n";
        piv += "</TextureSheet></Textures>\n";
        writeFile(root / "XML" / ("zubani_a" + std::to_string(a) + ".xml"), ani);
        writeFile(root / "XML" / ("zubpivot_a" + std::to_string(a) + ".xml"), piv);
    }
    writeFile(root / "prefabs/zubpicture.json",
              R"({"name": "zubpicture", "components": [{"type": "zubpicture"}],
                  "children": [{"name": "a", "components": [{"type": "Sprite"}]}]})");
    writeFile(root / "prefabs/zubanimation.json",
              R"({"name": "zubanimation", "components": [{"type": "zubanimation"}]})");
}

void setUp() {
    // A function-local static is initialised once per process, so types are registered and files
    // written a single time, while the lines after it run on every call. The benchmark library may
    // call a benchmark function repeatedly while it settles on an iteration count.
    static bool once = [] {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::registerPhysicsTypes();
        registerFrameworkTypes();
        engine::setDebugLogging(false);
        writeContent();
        return true;
    }();
    (void)once;
    StateRecord::reset();
    engine::Resources::setRoot(benchRoot());
    std::string atlas =
        R"({"name": "bench", "pixelsPerUnit": 100, "size": [240, 20], "sprites": [)";
    // Sprites sit side by side, 20 pixels wide: part3 starts at x 60, and twelve of them fill the
    // 240 in the atlas size. Changing kParts means changing that width too.
    for (int p = 0; p < kParts; ++p)
        atlas += std::string(p ? "," : "") + "{\"name\": \"part" + std::to_string(p) +
                 "\", \"rect\": [" + std::to_string(p * 20) + ", 0, 20, 20]}";
    atlas += "]}";
    auto c = engine::SpriteCollection::parse(atlas, "bench atlas");
    engine::SpriteCollection::add(c);
    g.allatlas["bench"] = c;
    for (auto& d : c->definitions())
        g.zubpic[d.name] = "bench";
    zub::clearsortingorders();
}

void ParseAllPartAnimations(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        // Emptied in every iteration, so each one registers all animations anew; the clearing is
        // timed as well.
        g.zubani.clear();
        for (int a = 0; a < kAnimations; ++a)
            zub::parseXMLzubanimation(std::string("a").append(std::to_string(a)));
        zub::initzubanidepth();
    }
    // Entries are keyed by name, so a missing animation leaves the count short, and the run is
    // reported as an error instead of a misleading time.
    if (g.zubani.size() != kAnimations) state.SkipWithError("animations were not registered");
    state.SetLabel("513 animations x 12 parts x 30 frames");
}
BENCHMARK(ParseAllPartAnimations)->Unit(benchmark::kMillisecond);

void TickWith300PartAnimations(benchmark::State& state) {
    setUp();
    engine::testkit::CoreEngine core;
    core.engine->addSystem<engine::ToolkitSystem>();
    // Only a0 to a7 are parsed, which matches the i % 8 below; raising one number requires raising
    // the other.
    for (int a = 0; a < 8; ++a)
        zub::parseXMLzubanimation(std::string("a").append(std::to_string(a)));
    zub::initzubanidepth();
    // Spreads the animations over 20 columns and 15 rows: i = 47 uses a7 at column 7, row 2. The
    // division is done on integers before the cast, so rows stay whole.
    for (int i = 0; i < 300; ++i)
        zub::attachani(std::string("a").append(std::to_string(i % 8)), static_cast<float>(i % 20),
                       static_cast<float>(i / 20), nullptr, "m1", 0, false);
    core.tick(3);  // set up: parts made and started
    for (auto _ : state)
        core.engine->tick();
    // 3900 is 300 animation objects plus 12 picture parts for each.
    state.SetLabel("300 animations, 3900 display objects");
}
BENCHMARK(TickWith300PartAnimations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
