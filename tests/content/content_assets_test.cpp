// Every name the tables give for generated kinds has its asset.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <pugixml.hpp>

#include "content_fixture.hpp"
#include "state/g.hpp"

namespace fs = std::filesystem;

TEST(ContentAssets_Atlases, ExistWithUniquePictureNamesAndNoAtSign) {
    const auto& c = generated();
    ASSERT_FALSE(c.atlases.empty()) << "no atlases under " << c.root;
    for (const auto& a : c.atlases) {
        ASSERT_TRUE(a.json.is_object()) << a.file;
        EXPECT_EQ(a.json["name"].get<std::string>().find('@'), std::string::npos) << a.file;
        EXPECT_EQ(fs::path(a.file).stem().string(), a.json["name"].get<std::string>());
    }
    for (const auto& [name, count] : c.pictureCount)
        EXPECT_EQ(count, 1) << name << " is in " << count << " atlases";
}

TEST(ContentAssets_Pictures, EveryTableNameHasItsPicture) {
    const auto& c = generated();
    std::vector<std::pair<const char*, const std::vector<std::string>*>> lists = {
        {"itempic", &g.itempic},
        {"bgslicestreet", &g.bgslicestreet},
        {"bgslicefence", &g.bgslicefence},
        {"bgsliceparkpath", &g.bgsliceparkpath},
        {"bgsliceparkgrass1", &g.bgsliceparkgrass1},
        {"bgsliceparkgrass2", &g.bgsliceparkgrass2},
        {"bgsliceparktrees1", &g.bgsliceparktrees1},
        {"bgsliceparktrees2", &g.bgsliceparktrees2},
        {"parkgrass1item", &g.parkgrass1item},
        {"bgslicedesertroad", &g.bgslicedesertroad},
        {"bgslicedesertland1", &g.bgslicedesertland1},
        {"bgslicedesertland2", &g.bgslicedesertland2},
        {"bgslicedeserthills", &g.bgslicedeserthills},
        {"bgslicedesertland2item", &g.bgslicedesertland2item},
        {"bgslicewhitewall", &g.bgslicewhitewall},
        {"bgslicefair1", &g.bgslicefair1},
        {"bgslicefair2", &g.bgslicefair2},
        {"bgslicevoid", &g.bgslicevoid},
        {"bgslicespace", &g.bgslicespace},
        {"bgslicedrawing", &g.bgslicedrawing},
        {"housetype", &g.housetype},
        {"treetype", &g.treetype},
        {"fairtreetype", &g.fairtreetype},
        {"cloudtype", &g.cloudtype},
        {"simplecloudtype", &g.simplecloudtype},
        {"planettype", &g.planettype},
        {"voidrocktype", &g.voidrocktype},
        {"alphabets", &g.alphabets}};
    for (auto& [field, list] : lists) {
        EXPECT_FALSE(list->empty()) << field;
        for (const std::string& name : *list)
            EXPECT_TRUE(c.has(name)) << field << ": " << name;
    }
    // Houses are multi-pictures: the solid sprite and the transparent one.
    for (const std::string& h : g.housetype)
        EXPECT_TRUE(c.has(h + " 1")) << h;
    std::vector<std::string> named = {"whitesquare",   "button_sound_on", "button_sound_off",
                                      "button_equipt", "button_equipt2",  "beam2",
                                      "speedsign"};
    for (int i = 1; i <= 10; ++i)
        named.push_back("badge" + std::to_string(i) + "a"),
            named.push_back("badge" + std::to_string(i) + "b");
    for (const std::string& n : named)
        EXPECT_TRUE(c.has(n)) << n;
}

TEST(ContentAssets_Animations, EveryListedAnimationHasBothFiles) {
    const std::string xml = generated().root + "/XML/";
    ASSERT_EQ(g.zubaninames.size(), 513u);
    for (const std::string& n : g.zubaninames) {
        EXPECT_TRUE(fs::exists(xml + "zubani_" + n + ".xml")) << n;
        EXPECT_TRUE(fs::exists(xml + "zubpivot_" + n + ".xml")) << n;
    }
}

TEST(ContentAssets_Clips, NamesUniqueFramesArePicturesAndTheCoinTurns) {
    const auto& c = generated();
    std::map<std::string, int> seen;
    int coinFrames = 0;
    for (const auto& lib : c.clipLibraries) {
        ASSERT_TRUE(lib.is_object());
        for (const auto& clip : lib["clips"]) {
            std::string name = clip["name"];
            seen[name]++;
            std::string wrap = clip["wrap"];
            EXPECT_TRUE(wrap == "loop" || wrap == "once" || wrap == "pingpong" ||
                        wrap == "loopsection")
                << name;
            EXPECT_GT(clip["fps"].get<int>(), 0) << name;
            ASSERT_FALSE(clip["frames"].empty()) << name;
            for (const auto& f : clip["frames"])
                EXPECT_TRUE(c.has(f.get<std::string>())) << name << ": " << f;
            if (name == "coinspin") coinFrames = int(clip["frames"].size());
        }
    }
    for (const auto& [name, n] : seen)
        EXPECT_EQ(n, 1) << name;
    // The coin starts at a random frame from 1 to 17, counted from 0.
    EXPECT_GE(coinFrames, 18);
}

namespace {

// The sprite entry of a picture, or null.
const nlohmann::json* sprite(const std::string& name) {
    for (const auto& a : generated().atlases)
        for (const auto& s : a.json["sprites"])
            if (s["name"] == name) return &s;
    return nullptr;
}

pugi::xml_node animationOf(pugi::xml_document& doc, const std::string& name) {
    doc.load_file((generated().root + "/XML/zubani_" + name + ".xml").c_str());
    return doc.child("Animations").child("Animation");
}

// y of one part at one frame (pixels, y down); NaN when absent.
float partY(pugi::xml_node anim, const char* part, int frame) {
    for (pugi::xml_node f : anim.find_child_by_attribute("Part", "name", part).children("Frame"))
        if (f.attribute("index").as_int() == frame) return f.attribute("y").as_float();
    return std::nanf("");
}

}  // namespace

// Pictures the run's bonuses, special worlds and screens set or attach by name.
TEST(ContentAssets_Pictures, WorldsScreensAndEffectsHaveTheirPictures) {
    const auto& c = generated();
    struct Group {
        const char* what;
        std::vector<std::string> names;
    };
    const Group groups[] = {
        {"special worlds and bonuses",
         {"bus", "voidportal", "voidportalring", "voidball1", "pencil2", "pencil1", "UFOray",
          "laser", "redbox", "redboxcorner", "bonus4", "bgpaper_01", "bgpaper_02",
          "bgbutterflies_01", "bgbutterflies_02"}},
        {"story screen", {"storystreet", "storyfence"}},
        {"effects",
         {"fxbounce", "fxbounce2", "fxhit", "fxhitpencil", "fxtrampoline", "fxrays", "fxheart",
          "fxletter", "fxboost", "fxflash", "fxglow", "fxburst", "fxsparkle", "fxconfetti",
          "instrail"}},
        {"title and menus",
         {"titlelogo", "titletext1", "titletext2", "buttonplaybig", "buttonstory", "buttonhome",
          "buttonreplay", "buttonnext", "patternrow"}},
        {"settings",
         {"buttonlanguage", "buttonachievements", "buttonrate", "buttoninfo", "buttonprivacy",
          "buttonterms", "buttonreset", "buttonclose", "button_sound_on", "button_sound_off"}},
        {"dialogs and panels",
         {"dialogpanel", "bannerbox", "paneldark", "ribbon", "buttonyes", "buttonno"}},
        {"shop, goal bar and instructions",
         {"shopbox", "shophighlight", "goalbar", "goalbarbg", "avoidmark"}},
    };
    for (const Group& gr : groups)
        for (const std::string& n : gr.names)
            EXPECT_TRUE(c.has(n)) << gr.what << ": " << n;
    for (int k = 1; k <= 4; ++k) {
        const std::string clip = "fxexplosion" + std::to_string(k);
        EXPECT_TRUE(c.clipNames.count(clip)) << clip;
    }
}

// Sizes that the run's own rules depend on.
TEST(ContentAssets_Pictures, SizesFitTheRulesThatPlaceThem) {
    auto size = [](const std::string& n, int& w, int& h, float& py) {
        const nlohmann::json* s = sprite(n);
        if (!s) return false;
        w = (*s)["rect"][2], h = (*s)["rect"][3], py = (*s)["pivot"][1];
        return true;
    };
    int w = 0, h = 0;
    float py = 0;
    // The story pieces place their successors exactly 14.2 and 7.11 units away.
    ASSERT_TRUE(size("storystreet", w, h, py));
    EXPECT_EQ(w, 1420);
    ASSERT_TRUE(size("storyfence", w, h, py));
    EXPECT_EQ(w, 711);
    // Line pencils stand 0.64 apart; the lowest rocking pencil (4.8 under the view's bottom
    // edge in the drawing world) still shows its top.
    for (const char* p : {"pencil2", "pencil1"}) {
        ASSERT_TRUE(size(p, w, h, py)) << p;
        EXPECT_EQ(w, 64) << p;
        EXPECT_GT(h * (1 - py), 480) << p;
    }
    // The laser is stretched by ten times its hit distance: 0.1 unit long at scale 1.
    ASSERT_TRUE(size("laser", w, h, py));
    EXPECT_EQ(w, 10);
    EXPECT_FLOAT_EQ((*sprite("laser"))["pivot"][0].get<float>(), 0.f);
    // The roof act stands 2.44 above the bus; the ray reaches from the saucer at 11 to the street.
    ASSERT_TRUE(size("bus", w, h, py));
    EXPECT_GE(h * (1 - py), 244);
    ASSERT_TRUE(size("UFOray", w, h, py));
    EXPECT_FLOAT_EQ(py, 1.f);
    EXPECT_GE(h, 1090);
    // Strips tile at 640 px; ground strips reach far under the ground line, and backdrops
    // cover the run camera's 8-unit view.
    struct Rows {
        const std::vector<std::string>* list;
        int minHeight;
    };
    static const std::vector<std::string> kBackdrops = {"bgpaper_01", "bgpaper_02",
                                                        "bgbutterflies_01", "bgbutterflies_02"};
    const Rows rows[] = {{&g.bgslicestreet, 300},  {&g.bgsliceparkpath, 300},
                         {&g.bgslicedesertroad, 300}, {&g.bgslicevoid, 800},
                         {&g.bgslicespace, 800},   {&g.bgslicedrawing, 800},
                         {&kBackdrops, 800},       {&g.bgslicewhitewall, 980}};
    for (const Rows& r : rows)
        for (const std::string& n : *r.list) {
            ASSERT_TRUE(size(n, w, h, py)) << n;
            EXPECT_EQ(w, 640) << n;
            EXPECT_GE(h, r.minHeight) << n;
        }
}

TEST(ContentAssets_Animations, RideStepsUfoHalvesAndDemonstrationTrails) {
    // The ride's footsteps sound on frames 16 and 36: the body is at its lowest there.
    pugi::xml_document ride;
    pugi::xml_node anim = animationOf(ride, "bonus5run");
    ASSERT_TRUE(anim);
    EXPECT_GE(anim.attribute("frameCount").as_int(), 40);
    for (int f : {16, 36}) {
        SCOPED_TRACE(f);
        float y = partY(anim, "grom_body", f);
        ASSERT_FALSE(std::isnan(y));
        EXPECT_GE(y, partY(anim, "grom_body", f - 1));
        EXPECT_GE(y, partY(anim, "grom_body", f + 1));
        EXPECT_GT(y, partY(anim, "grom_body", f - 10));
    }
    // The UFO is shown as two copies, one mirrored about x = 0: it draws the right half.
    pugi::xml_document ufo;
    for (pugi::xml_node part : animationOf(ufo, "UFO").children("Part"))
        for (pugi::xml_node f : part.children("Frame"))
            EXPECT_GE(f.attribute("x").as_float(), 0.f) << part.attribute("name").as_string();
    // The instructions make their trail under the part named "instrail".
    for (const char* name : {"instruction1", "instruction2"}) {
        pugi::xml_document doc;
        EXPECT_TRUE(animationOf(doc, name).find_child_by_attribute("Part", "name", "instrail"))
            << name;
    }
}
