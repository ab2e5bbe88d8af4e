/*
 * Exercises part animations from XML to playback: the parser turns a named file into an entry of
 * g.zubani, initzubanidepth works out how many orders it takes, and attachani builds an object
 * whose zubanimation component creates and drives the parts. The tests keep that sequence and tick
 * before they ask getpart for a part, because the parts are set up on a tick. The tables in g and
 * the trace log are the state that the framework and the checks share. Expected numbers mirror the
 * XML fixtures, so a fixture and its numbers have to change together.
 */
#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/render/sorting_group.hpp"
#include "engine/render/texture.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubclip.hpp"
#include "fw_fixture.hpp"

namespace {

using ZubAnimation = fw::FrameworkTest;

// Reads one field of every frame through a member pointer, so a whole timeline compares with one
// literal vector and a failure prints all its frames.
std::vector<float> column(const ZubaniPart& p, float ZubaniFrame::*value) {
    std::vector<float> out;
    for (const ZubaniFrame& f : p.frames)
        out.push_back(f.*value);
    return out;
}

// Stored values differ from written ones: x is a hundredth of the written number and a rotation
// changes its sign, so a written 50 is stored as 0.5 and a written rotation of 30 as -30.
TEST_F(ZubAnimation, ParsingFillsGapsConvertsUnitsAndDefaults) {
    ASSERT_TRUE(zub::parseXMLzubanimation("walk"));
    const ZubaniData& d = *g.zubani.at("walk");
    // Compared as an ordered list, so a wrong depth order fails even when all three names are
    // present.
    EXPECT_EQ(d.zindex, (std::vector<std::string>{"leg", "head", "arm"}));
    const ZubaniPart& arm = *d.part("arm");
    EXPECT_EQ(arm.totalframes, 5);
    EXPECT_EQ(column(arm, &ZubaniFrame::alpha),
              (std::vector<float>{0, 0.5f, 0, 1, 0}));  // gaps hidden, alpha default 1
    // A gap has scale 0 as well as alpha 0. The 2 in frame 1 is the same value the playback test
    // later finds in the part's local scale.
    EXPECT_EQ(column(arm, &ZubaniFrame::xska), (std::vector<float>{0, 2, 0, 1, 0}));
    EXPECT_FLOAT_EQ(arm.frames[1].x, 0.5f);
    EXPECT_FLOAT_EQ(arm.frames[1].y, -0.2f);
    EXPECT_FLOAT_EQ(arm.frames[1].ro, -30);
    EXPECT_FLOAT_EQ(arm.frames[3].x, -1);
    EXPECT_FLOAT_EQ(arm.frames[3].y, 0.4f);
    EXPECT_FLOAT_EQ(arm.frames[3].ro, 90);
    EXPECT_FLOAT_EQ(arm.pivotx, 0.1f);
    EXPECT_FLOAT_EQ(arm.pivoty, -0.2f);
    const ZubaniPart& leg = *d.part("leg");  // index 2 twice: the second fills slot 3
    EXPECT_FLOAT_EQ(leg.frames[2].x, 0.1f);
    EXPECT_FLOAT_EQ(leg.frames[3].x, 0.3f);
    // Alpha 1 in slots 2 and 3 shows that the repeated index used up two slots instead of
    // overwriting the first; slots 0, 1 and 4 stay gaps.
    EXPECT_EQ(column(leg, &ZubaniFrame::alpha), (std::vector<float>{0, 0, 1, 1, 0}));
    // Child-element form reads the same.
    ASSERT_TRUE(zub::parseXMLzubanimation("walkelements"));
    // The references into "walk" are still read below, so parsing a second name must leave the
    // data of the first in place.
    const ZubaniPart& el = *g.zubani.at("walkelements")->part("arm");
    EXPECT_FLOAT_EQ(el.frames[1].x, arm.frames[1].x);
    EXPECT_FLOAT_EQ(el.frames[1].ro, arm.frames[1].ro);
    // This file shows the arm in frame 1 only, so slot 3 is a gap here although it is visible in
    // "walk".
    EXPECT_EQ(column(el, &ZubaniFrame::alpha), (std::vector<float>{0, 0.5f, 0, 0, 0}));
    // A backward index takes the next slot; a texture without zIndex sits at 0.
    ASSERT_TRUE(zub::parseXMLzubanimation("backward"));
    const ZubaniPart& dot = *g.zubani.at("backward")->part("dot");
    EXPECT_EQ(column(dot, &ZubaniFrame::alpha), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(dot.frames[3].x, 1);
}

// Compares bit patterns, not nearly equal values, so a number reader that rounds differently in
// the last bit fails here.
TEST_F(ZubAnimation, NumbersReadExactlyAsAFullReaderReadsThem) {
    ASSERT_TRUE(zub::parseXMLzubanimation("numbers"));
    const ZubaniPart& dot = *g.zubani.at("numbers")->part("dot");
    // As make_fixtures.py writes them, each as x and as rotation of one frame.
    const char* written[] = {"-61.17", ".5", "3.",  "1234567",   "12345678", "1.5e1",
                             " 2.25 ", "+4", "-0",  "0.0000001", "9999.999", "abc",
                             "7.5px",  "-",  "0.1", "1.3"};
    // Ties the fixture and the list together one to one. It has to stop the test on a mismatch,
    // because the loop indexes the frames by position in the list.
    ASSERT_EQ(dot.frames.size(), std::size(written));
    // Equal bits also tell -0 from 0, which a float comparison treats as the same value.
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (size_t i = 0; i < std::size(written); ++i) {
        SCOPED_TRACE(written[i]);
        // The leading value of the text without its spaces and a leading '+'; 0 without one.
        std::string_view s = written[i];
        // std::from_chars skips no white space and accepts no leading plus sign, so both are taken
        // off by hand. For "+4" it then reads 4, which gives x 0.04 and rotation -4.
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        // from_chars leaves its target untouched when it finds no number, so "abc" and "-" keep
        // this 0, while "7.5px" stops at the p and gives 7.5.
        float want = 0;
        std::from_chars(s.data(), s.data() + s.size(), want);
        EXPECT_EQ(bits(dot.frames[i].x), bits(want / 100.f));
        // The sign change applies to zero too: text without a number must give rotation -0, and
        // the text "-0" must give +0.
        EXPECT_EQ(bits(dot.frames[i].ro), bits(-want));
        // Each frame carries its rotation ready made as a quaternion about the z axis. It has to
        // match this glm expression exactly, including the conversion from degrees to radians.
        const engine::Quat turn = glm::angleAxis(glm::radians(-want), engine::Vec3(0, 0, 1));
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(bits(dot.frames[i].turn[c]), bits(turn[c])) << "component " << c;
    }
}

// A faulty file is rejected whole: the parser returns false, leaves no entry under that name and
// writes a trace line that says why.
TEST_F(ZubAnimation, FaultyFilesAreReportedAndSkipped) {
    struct Case {
        const char* name;
        const char* line;  // a piece of the expected trace line
    };
    // Frames count from 0, so with a frame count of 2 the last valid frame is 1 and frame 2 is
    // already past it. The part frame limit looks at the product: 20 times 100000 is 2000000,
    // above 1000000. Names with a slash are refused as names, with a different message from a file
    // that is not found.
    const Case cases[] = {
        {"bad_zrange", "ERROR! Zubanimation:bad_zrange Part:box. Make sure all parts are named"},
        {"bad_zneg", "ERROR! Zubanimation:bad_zneg Part:dot. Make sure"},
        {"bad_zdup", "ERROR! Zubanimation:bad_zdup Part:box. Make sure"},
        {"bad_zempty", "ERROR! Zubanimation:bad_zempty Part:dot. Make sure"},
        {"bad_frame", "frame 5 is past the frame count 2!"},
        {"bad_repeat", "frame 2 is past the frame count 2!"},
        {"bad_nopivot", "Part:box is missing from the pivot file!"},
        {"bad_dupname", "ERROR! Zubanimation:bad_dupname Part:dot. Make sure"},
        {"bad_framecount", "frameCount -3 is out of range!"},
        {"bad_partframes", "20 parts of 100000 frames are more than 1000000 part frames!"},
        {"missingfile", "file 'XML/zubani_missingfile' not found!"},
        {"../fixtures/XML/walk", "is not a valid animation name!"},
        {"sub/walk", "is not a valid animation name!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases expect the same text, so a line left from an earlier case could satisfy a
        // later one if the log were not cleared.
        log.clear();
        EXPECT_FALSE(zub::parseXMLzubanimation(c.name));
        EXPECT_EQ(g.zubani.count(c.name), 0u);
        EXPECT_TRUE(log.contains(c.line));
    }
    // Attaching a rejected animation gives a null pointer and a log line, so callers that may meet
    // a bad name have to check the result.
    EXPECT_EQ(zub::attachani("bad_zdup", 0, 0, nullptr, "m1", 0, false), nullptr);
    EXPECT_TRUE(logged("ERROR! attachani 'bad_zdup' not found!"));
}

// The depth of an animation is its number of parts plus the depths of the animations nested in it.
// For "nest" that is 4 parts plus 3 for "trio", so 7.
TEST_F(ZubAnimation, DepthRecursesAndCyclesAreDropped) {
    for (const char* n : {"trio", "nest", "walk", "loopa", "loopb", "selfish", "usesloop"})
        ASSERT_TRUE(zub::parseXMLzubanimation(n)) << n;
    EXPECT_EQ(zub::getzubanidepth("nest"), 4 + 3);
    // Fills the depth table for what has been parsed so far and drops animations that contain
    // themselves, so it has to run after all the parsing.
    zub::initzubanidepth();
    EXPECT_EQ(g.zubanidepth["trio"], 3);
    EXPECT_EQ(g.zubanidepth["nest"], 7);
    // Parsing accepted these three; the cycles, direct or through another animation, are found
    // only when the depths are worked out.
    for (const char* n : {"loopa", "loopb", "selfish"}) {
        EXPECT_EQ(g.zubani.count(n), 0u) << n;
        EXPECT_TRUE(logged(std::string("ERROR! Zubanimation:") + n +
                           " nests itself through its parts! Animation skipped."));
    }
    EXPECT_EQ(g.zubanidepth["usesloop"], 2);  // its nested part is no longer an animation
    EXPECT_EQ(zub::getzubanidepth("nosuch"), 0);
}

TEST_F(ZubAnimation, PartsTakeConsecutiveOrdersInsideASortingGroup) {
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    zub::initzubanidepth();
    // Holds the next order to hand out on the layer. Three parts starting at 10 take 10, 11 and
    // 12, which leaves 13 for the next object.
    g.sortingorders["m1"] = 10;
    engine::GameObject* o = zub::attachani("trio", 0, 0, nullptr, "m1", 0, false);
    EXPECT_EQ(o->name(), "zubanimation(Clone)");
    EXPECT_EQ(g.sortingorders["m1"], 13);
    tick();
    auto* ani = o->getComponent<zubanimation>();
    int want = 10;
    // The orders follow the sequence of mylist, so want rises by one with each part.
    for (const std::string& p : ani->mylist) {
        SCOPED_TRACE(p);
        EXPECT_EQ(ani->parttype[p], 3);
        EXPECT_EQ(zub::getzubmovieclip(ani->getpart(p))->sortingorder, want++);
    }
    auto* group = o->getComponent<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingLayerName, "m1");
    EXPECT_EQ(group->sortingOrder, 10);
    // Setting a new depth renumbers the parts from that base. The head is third in the list, so it
    // moves from 12 to 102.
    ani->depth(100);
    EXPECT_EQ(zub::getzubmovieclip(ani->getpart("head"))->sortingorder, 102);
}

TEST_F(ZubAnimation, PartKindsAndBaseNames) {
    for (const char* n : {"trio", "nest", "copies"})
        ASSERT_TRUE(zub::parseXMLzubanimation(n));
    zub::initzubanidepth();
    // A base name is what stands before "copy" and its trailing digits. Four digits still count as
    // a copy number and five do not, and a bare "copy" has nothing in front of it, so it stays
    // whole.
    EXPECT_EQ(zub::zubaniBaseName("legcopy1234"), "leg");
    EXPECT_EQ(zub::zubaniBaseName("legcopy12345"), "legcopy12345");
    EXPECT_EQ(zub::zubaniBaseName("copy"), "copy");
    EXPECT_EQ(zub::zubaniBaseName("xcopy"), "x");

    auto* nest =
        zub::attachani("nest", 0, 0, nullptr, "m1", 0, false)->getComponent<zubanimation>();
    auto* copies =
        zub::attachani("copies", 0, 0, nullptr, "m1", 0, false)->getComponent<zubanimation>();
    tick();
    // The kind is 1 for a clip, 2 for a nested animation and 3 for a picture.
    EXPECT_EQ(nest->parttype,
              (std::map<std::string, int>{{"trio", 2}, {"spin", 1}, {"partthing", 4}, {"box", 3}}));
    // Orders: trio takes 3 (its depth), the rest 1 each.
    const int base = nest->sortingorder;
    // The nested animation fills base to base + 2, so the next part starts at base + 3.
    EXPECT_EQ(zub::getzubmovieclip(nest->getpart("spin"))->sortingorder, base + 3);
    EXPECT_EQ(zub::getzubmovieclip(nest->getpart("partthing"))->sortingorder, base + 4);
    EXPECT_EQ(zub::getzubmovieclip(nest->getpart("partthing"))->sortinglayer, "m1");

    // Parts are looked up by their full name, but the objects carry the base name. Both copies are
    // therefore called "arm", and only the key given to getpart tells them apart.
    EXPECT_EQ(copies->partrealname["armcopy"], "arm");
    EXPECT_EQ(copies->partrealname["armcopy12"], "arm");
    EXPECT_EQ(copies->getpart("armcopy")->name(), "arm");
    EXPECT_EQ(copies->getpart("armcopy12")->name(), "arm");
    // With no base to fall back on, "copy" is searched for as it stands. The miss is logged and a
    // white square takes its place, so getpart still returns an object.
    EXPECT_EQ(copies->getpart("copy")->name(), "whitesquare");
    EXPECT_TRUE(logged("Error! Zubani zubanimation(Clone) : part 'copy' not found!"));
}

// A figure's act is made the tick it shows: its pictures, down through the parts of a part
// animation, are asked for ahead; a name that is no act asks for nothing, quietly.
TEST_F(ZubAnimation, AnActAskedForAheadAsksForThePicturesOfItsParts) {
    for (const char* n : {"trio", "nest"})
        ASSERT_TRUE(zub::parseXMLzubanimation(n));
    zub::initzubanidepth();
    const engine::Texture* page = g.allatlas.at("fw")->texture();
    // If an earlier step had already decoded the page, the checks below would prove nothing, so
    // the test stops here.
    ASSERT_FALSE(page->decoding() || page->decoded());
    engine::Texture::setDecodeAhead(true);
    log.clear();
    zub::warmact("nothing such");
    const bool askedForNone = page->decoding() || page->decoded();
    zub::warmact("nest");
    // The worker may finish before this line runs, so a page that is being decoded and one already
    // decoded both count as asked for.
    const bool asked = page->decoding() || page->decoded();
    EXPECT_NE(page->surface(), nullptr);  // the worker's pixels, waited for
    // The switch is static and outlives this test, so it goes back off before the results are
    // checked.
    engine::Texture::setDecodeAhead(false);
    EXPECT_FALSE(askedForNone);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ZubAnimation, PlaybackLoopsStopsAndDrawsFrames) {
    ASSERT_TRUE(zub::parseXMLzubanimation("walk"));
    ASSERT_TRUE(zub::parseXMLzubanimation("copies"));
    // A name on this list plays once and stops on its last frame instead of looping.
    g.nonloopingzubani.push_back("copies");
    auto* walk =
        zub::attachani("walk", 0, 0, nullptr, "m1", 0, false)->getComponent<zubanimation>();
    auto* once =
        zub::attachani("copies", 0, 0, nullptr, "m1", 0, false)->getComponent<zubanimation>();
    tick();  // set up at frame 0, then advanced to 1 in the same frame
    EXPECT_EQ(walk->currentframe(), 1);
    engine::GameObject* arm = walk->getpart("arm");
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-6);
    EXPECT_NEAR(arm->transform().localScale().x, 2, 1e-6);
    // The stored -30 degrees reads back as 330.
    EXPECT_NEAR(zub::r(arm), 330, 1e-3);
    EXPECT_FLOAT_EQ(zub::getzubmovieclip(arm)->alpha(), 0.5f);
    walk->alpha(0.5f);
    tick();  // frame 2: arm hidden
    EXPECT_FLOAT_EQ(zub::getzubmovieclip(arm)->alpha(), 0.f);
    tick();  // frame 3: arm alpha 1 times the animation's 0.5
    EXPECT_FLOAT_EQ(zub::getzubmovieclip(arm)->alpha(), 0.5f);
    // "walk" has five frames, 0 to 4, so two ticks from frame 3 pass through 4 and wrap to 0.
    tick(2);
    EXPECT_EQ(walk->currentframe(), 0);  // looped
    // Fifteen ticks have passed since both were attached. The looping one would keep going, while
    // this one holds at 9 and has cleared playing.
    tick(10);
    EXPECT_EQ(once->currentframe(), 9);
    EXPECT_FALSE(once->playing);
    once->gotoandplay(0);
    EXPECT_TRUE(once->playing);
    walk->gotoandstop(99);  // out of range: drawn as the last frame, no crash
    tick();
    // The frame number itself is not clamped, only the frame that gets drawn, so code that reads
    // currentframe can see a value past the end.
    EXPECT_EQ(walk->currentframe(), 99);
}

TEST_F(ZubAnimation, PauseStopsAnimationsUnlessTheyIgnoreTimeScale) {
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    auto* normal =
        zub::attachani("trio", 0, 0, nullptr, "m1", 0, false)->getComponent<zubanimation>();
    // Only the last argument differs from the call above; it lets an animation run on while the
    // game is paused.
    auto* ignoring =
        zub::attachani("trio", 0, 0, nullptr, "m1", 0, true)->getComponent<zubanimation>();
    tick();
    g.paused = 1;
    const int n = normal->currentframe(), i = ignoring->currentframe();
    tick();
    EXPECT_EQ(normal->currentframe(), n);
    EXPECT_EQ(ignoring->currentframe(), (i + 1) % 3);
}

TEST_F(ZubAnimation, HiddenPartsResetClipsAndSubAnimations) {
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    ASSERT_TRUE(zub::parseXMLzubanimation("hider"));
    zub::initzubanidepth();
    auto* ani =
        zub::attachani("hider", 0, 0, nullptr, "m1", 0, false)->getComponent<zubanimation>();
    // Paused so that the two ticks set up the parts without moving the parent on to the frame that
    // hides them.
    ani->pause();
    tick(2);  // parts set up and started
    auto* clip = ani->getpart("spin")->getComponent<zubclip>();
    auto* sub = ani->getpart("trio")->getComponent<zubanimation>();
    ASSERT_TRUE(clip->animator);
    // Both are moved away from their starting frames first, otherwise the reset below could not be
    // seen.
    sub->gotoandstop(2);
    clip->gotoandstop(3);
    ani->gotoandstop(1);  // both parts hidden with scale 0
    // No tick lies between, so the jump itself resets the hidden parts. A clip goes back to frame
    // 1, a nested animation to frame 0 and plays again.
    EXPECT_EQ(clip->currentframe(), 1);
    EXPECT_EQ(sub->currentframe(), 0);
    EXPECT_TRUE(sub->playing);
    EXPECT_FLOAT_EQ(sub->alpha(), 0.f);
}

TEST_F(ZubAnimation, SceneAnimationUsesItsEditorFields) {
    ASSERT_TRUE(zub::parseXMLzubanimation("trio"));
    // Built by hand instead of by attachani, so layer, order and name come from the component's
    // own fields, which are read by the first tick. The order given is that of the first part.
    engine::GameObject* o = engine::GameObject::create("placed");
    auto* ani = o->addComponent<zubanimation>();
    ani->animationName = "trio";
    ani->sorting_layer = "bg2";
    ani->sorting_order = 5;
    tick();
    EXPECT_EQ(ani->aniname, "trio");
    EXPECT_EQ(ani->sortinglayer, "bg2");
    EXPECT_EQ(zub::getzubmovieclip(ani->getpart("box"))->sortingorder, 5);
}

}  // namespace
