// The scenery roots of the run scene, drawn: every world holds the layers the runner moves with
// their first pieces, and a long drive under the real parallax (the runner's movebg) keeps the
// ground band (earth) or the whole backdrop (special worlds) covered, with a bounded number of
// pieces that stops growing once the camera stands still. With SCENERY_SHOTS=DIR set, each
// world's picture is written there (scenery_ID.png) for looking at.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/render_system.hpp"
#include "gameplay/scenery/house.hpp"
#include "tests/gameplay_scenery/scenery_fixture.hpp"

namespace scenerytest {
namespace {

class Worlds : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        engine::RenderConfig rc;
        rc.width = 960;
        rc.height = 540;
        render = &core.engine->addSystem<engine::RenderSystem>(rc);
        worlds();
    }
    static bool sky(const engine::Pixel& p) {
        return std::abs(p.r - 0x8F) < 4 && std::abs(p.g - 0xD3) < 4 && std::abs(p.b - 0xF4) < 4;
    }
    /// Screen row (from the bottom) of a world y in the run camera's view.
    int row(float y) const {
        const float perunit = 540.f / (3.2f / runcam->zoom);
        return std::clamp(int((y - runcam->transform().localPosition().y) * perunit), 0, 540);
    }
    /// Pixels of the sky colour (the backdrop camera's clear colour) in the rows of world y
    /// [lo, hi] of the last frame, every second pixel; lo > hi means the whole view.
    int skypixels(float lo, float hi) {
        const int r0 = lo > hi ? 0 : row(lo), r1 = lo > hi ? 540 : row(hi);
        int n = 0;
        for (int y = r0; y < r1; y += 2)
            for (int x = 0; x < 960; x += 2)
                n += sky(render->readPixel(x, y)) ? 1 : 0;
        return n;
    }
    /// The widest stretch (world units) of columns showing only sky in the rows of [lo, hi].
    float widestgap(float lo, float hi) {
        const float perunit = 540.f / (3.2f / runcam->zoom);
        int widest = 0, run = 0;
        for (int x = 0; x < 960; ++x) {
            bool open = true;
            for (int y = row(lo); y < row(hi) && open; y += 2)
                open = sky(render->readPixel(x, y));
            run = open ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        return widest / perunit;
    }
    void shot(int id, int tick) {
        const char* dir = std::getenv("SCENERY_SHOTS");
        if (!dir) return;
        render->renderFrame(*core.engine);
        render->saveScreenshot(std::filesystem::path(dir) /
                               ("scenery_" + std::to_string(id) + "_" + std::to_string(tick) + ".png"));
    }
    engine::RenderSystem* render = nullptr;
};

struct RootLayers {
    const char* root;
    std::vector<const char*> layers;
    const char* sky;  // the child holding the screen-fixed layers, or null
};

// Each root holds the parallax layers the runner moves (and the still ones of its world), each
// with the first piece of its chain; screen-fixed layers sit under a child named with "sky" on
// the backdrop camera's render layer, their pieces tagged "sky".
TEST_F(Worlds, EveryRootHoldsItsLayersWithTheirFirstPieces) {
    const RootLayers roots[] = {
        {"background1", {"clouds1", "clouds2", "trees2", "trees1", "houses", "fences", "street"}, nullptr},
        {"background2", {"parkclouds1", "parkclouds2", "parktrees2", "parktrees1", "parkgrass2",
                         "parkgrass1", "parkground"}, nullptr},
        {"background3", {"desertclouds1", "desertclouds2", "deserthills", "desertland2",
                         "desertland1", "desertroad"}, nullptr},
        {"background4", {"fairclouds1", "fairclouds2", "fair1", "fairtree2", "fairtree1",
                         "fairground"}, nullptr},
        {"background5", {"whitewalls"}, nullptr},
        {"backgroundvoid", {"void1"}, "skyvoid"},
        {"backgroundspace", {"space"}, "skyspace"},
        {"backgroundpaper", {"paper"}, "skypaper"},
        {"backgrounddrawing", {"drawings"}, "skydrawing"},
        {"backgroundbutterflies", {"meadow", "butterflyclouds"}, "skybutterflies"},
    };
    int layersfound = 0;
    for (const RootLayers& r : roots) {
        SCOPED_TRACE(r.root);
        auto found = named(r.root);
        ASSERT_EQ(found.size(), 1u);
        engine::Transform& root = found.front()->transform();
        EXPECT_FALSE(found.front()->activeSelf());
        for (const char* l : r.layers) {
            SCOPED_TRACE(l);
            engine::Transform* t = root.find(l);
            if (!t && r.sky) t = root.find(std::string(r.sky) + "/" + l);
            ASSERT_NE(t, nullptr);
            ASSERT_FALSE(t->children().empty());
            for (const char* name : kLayers)
                if (std::string(name) == l) ++layersfound;
            const bool skylayer = t->parent() != &root;
            for (engine::Transform* piece : t->children()) {
                EXPECT_EQ(piece->gameObject().compareTag("sky"), skylayer);
                EXPECT_EQ(piece->gameObject().renderLayer(), skylayer ? kSkyRenderLayer : 0);
            }
        }
        if (r.sky) {
            engine::Transform* sky = root.find(r.sky);
            ASSERT_NE(sky, nullptr);
            EXPECT_EQ(sky->parent(), &root);
        }
    }
    EXPECT_EQ(layersfound, 26);
    for (const char* name : kLayers)
        EXPECT_EQ(named(name).size(), 1u) << name;
}

struct Band {
    float lo, hi;  // world y; lo > hi: the whole view
};
struct World {
    int id;
    const char* name;
    std::vector<Band> covered;  // bands that never show the sky colour
};
const Band kWhole{1, 0};
// The street and the fence's two rails; the park's path and near grass; the desert's road and
// near land; the fair's path. Walls and backdrops cover the whole view.
const Band kStreet[] = {{0, 0.5f}, {0.63f, 0.72f}, {1.03f, 1.12f}};

// A long drive at the runner's speed under the real parallax: the ground band (or the whole
// backdrop) never shows the sky colour, the pieces stay bounded, and with the camera still the
// count does not grow. On the street the first seven houses come in list order.
TEST_F(Worlds, ALongDriveStaysCoveredAndBounded) {
    const World worlds[] = {
        {1, "street", {std::begin(kStreet), std::end(kStreet)}},
        {2, "park", {{0, 1.1f}}},
        {3, "desert", {{0, 1.2f}}},
        {4, "fair", {{0, 0.45f}}},
        {5, "white wall", {kWhole}},
        {11, "void", {kWhole}},
        {12, "space", {kWhole}},
        {13, "paper", {kWhole}},
        {14, "drawing", {kWhole}},
        {15, "butterflies", {kWhole}},
    };
    drive(0.12f);
    for (const World& w : worlds) {
        SCOPED_TRACE(w.name);
        g.housecount = 0;
        const float start = runcam->transform().localPosition().x;
        show(w.id);
        std::vector<std::string> houses;
        std::set<engine::GameObject*> seen;
        const int before = sceneryPiecesAlive(*core.engine);
        int most = 0;
        auto covered = [&] {
            render->renderFrame(*core.engine);
            for (const Band& b : w.covered)
                EXPECT_EQ(skypixels(b.lo, b.hi), 0) << b.lo << ".." << b.hi;
            // Houses stand 1 to 2 apart, with trees behind: no wider stretch of open sky.
            if (w.id == 1) {
                EXPECT_LT(widestgap(1.6f, 2.6f), 2.3f);
            }
        };
        for (int t = 1; t <= 1800; ++t) {
            tick();
            if (w.id == 1 && houses.size() < 7)
                for (engine::Transform* c : stand->houses->transform().children())
                    if (seen.insert(&c->gameObject()).second)
                        houses.push_back(c->gameObject().getComponent<house>()
                                             ? picture(&c->find("solid")->gameObject())
                                             : "");
            most = std::max(most, sceneryPiecesAlive(*core.engine) - before);
            if (t % 300 == 0) {
                SCOPED_TRACE(t);
                covered();
                if (t == 600) shot(w.id, t);
            }
        }
        EXPECT_GT(runcam->transform().localPosition().x, start + 200);
        EXPECT_LT(most, 200);
        if (w.id == 1) {
            ASSERT_EQ(houses.size(), 7u);
            for (int i = 0; i < 7; ++i)
                EXPECT_EQ(houses[i], g.housetype[i]);
        }
        driver->speed = 0;
        tick(60);
        const int settled = sceneryPiecesAlive(*core.engine);
        tick(600);
        EXPECT_LE(sceneryPiecesAlive(*core.engine), settled);
        covered();
        if (w.id == 5) {
            // The wall goes on above its picture: a risen camera sees no sky either.
            runcam->transform().setLocalPosition(runcam->transform().localPosition() + engine::Vec3(0, 10, 0));
            covered();
            runcam->transform().setLocalPosition(runcam->transform().localPosition() - engine::Vec3(0, 10, 0));
        }
        driver->speed = 0.12f;
    }
}

}  // namespace
}  // namespace scenerytest
