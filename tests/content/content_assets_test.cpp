// Every name the tables give for generated kinds has its asset.
#include <gtest/gtest.h>

#include <filesystem>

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
