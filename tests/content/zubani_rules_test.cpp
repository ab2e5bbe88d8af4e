// Every part-animation pair is well-formed and obeys the loader's rules.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>

#include "content_fixture.hpp"
#include "state/g.hpp"

TEST(ZubaniRules_BaseName, CopySuffixRule) {
    // The cases sit on the limits of the rule: four characters after "copy" are still dropped,
    // five are not, and a bare "copy" stays whole because nothing would be left.
    struct Case {
        const char* part;
        const char* base;
    } cases[] = {{"armcopy", "arm"},
                 {"armcopy12", "arm"},
                 {"legcopy1234", "leg"},
                 {"copy", "copy"},
                 {"armcopy12345", "armcopy12345"},
                 {"xcopy", "x"},
                 {"head", "head"}};
    for (auto& c : cases)
        EXPECT_EQ(baseName(c.part), c.base) << c.part;
}

TEST(ZubaniRules_Files, WellFormedAndConsistent) {
    const auto& c = generated();
    const std::string xml = c.root + "/XML/";
    // A set of the animation names, so that each part's base name can be looked up quickly.
    std::set<std::string> animations(g.zubaninames.begin(), g.zubaninames.end());
    for (const std::string& name : g.zubaninames) {
        SCOPED_TRACE(name);
        pugi::xml_document ani, piv;
        // Each animation is a pair of files: this one holds the frames of each part, the next one
        // the texture and depth of each part.
        ASSERT_TRUE(ani.load_file((xml + "zubani_" + name + ".xml").c_str()));
        ASSERT_TRUE(piv.load_file((xml + "zubpivot_" + name + ".xml").c_str()));
        pugi::xml_node anim = ani.child("Animations").child("Animation");
        ASSERT_TRUE(anim);
        const int frames = anim.attribute("frameCount").as_int();
        ASSERT_GT(frames, 0);
        std::vector<std::string> parts;
        for (pugi::xml_node p : anim.children("Part")) {
            parts.push_back(p.attribute("name").as_string());
            int count = 0;
            for (pugi::xml_node f : p.children("Frame")) {
                // The default of -1 makes a missing index fail the range check instead of passing
                // as frame 0.
                int idx = f.attribute("index").as_int(-1);
                EXPECT_GE(idx, 0);
                EXPECT_LT(idx, frames) << parts.back();
                ++count;
            }
            EXPECT_GT(count, 0) << parts.back();
            // Parts resolve to pictures; a part named like an animation would nest it instead.
            std::string base = baseName(parts.back());
            EXPECT_TRUE(c.has(base)) << parts.back();
            EXPECT_FALSE(animations.count(base)) << parts.back();
            EXPECT_FALSE(c.clipNames.count(base)) << parts.back();
        }
        ASSERT_FALSE(parts.empty());
        const int P = int(parts.size());
        // P distinct values that all lie between 0 and P - 1 use each depth exactly once, so no
        // two parts compete for a layer.
        std::set<int> z;
        std::set<std::string> textured;
        int seen = 0;
        for (pugi::xml_node t : piv.child("Textures").child("TextureSheet").children("Texture")) {
            // The increment happens even when the loop breaks, so seen also exposes a surplus.
            // With P = 3, a fourth texture leaves seen at 4 and two textures leave it at 2; both
            // fail the comparison after the loop.
            if (seen++ >= P) break;  // the loader reads the first P textures only
            textured.insert(t.attribute("name").as_string());
            pugi::xml_attribute zi = t.attribute("zIndex");
            ASSERT_TRUE(zi) << t.attribute("name").as_string();
            EXPECT_GE(zi.as_int(-1), 0);
            EXPECT_LT(zi.as_int(), P);
            EXPECT_TRUE(z.insert(zi.as_int()).second) << "duplicate zIndex " << zi.as_int();
        }
        EXPECT_EQ(seen, P);
        // The counts may agree while the names do not, so each animated part is looked up among
        // the textures.
        for (const std::string& p : parts)
            EXPECT_TRUE(textured.count(p)) << "no texture for " << p;
    }
}
