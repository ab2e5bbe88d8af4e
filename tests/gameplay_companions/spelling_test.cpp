// The spelling world: the word's length by the words completed, the letters found (doubled
// letters in order, wrong and spent letters change nothing), the completion (flashes, time at
// 0.2 from the tenth flash, the burst of the left letters) and time put back when the world or
// the scene goes mid-flash; letters placing the next, shrinking, paying once.
#include <set>

#include "engine/text/rich_text_label.hpp"
#include "gameplay/companions/alphabet.hpp"
#include "gameplay/companions/word.hpp"
#include "tests/gameplay_companions/companion_fixture.hpp"

namespace companions {
namespace {

// Each test starts in world 13 with a runner at 0, but without the word object, so a test that
// needs it calls makeword() and then show(true). The tests then put their own word over the drawn
// one to know which letters are missing.
class SpellingTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        visit(13);
        runnerat(0);
    }
    /// The paper world's word object as the scene holds it (inactive until shown).
    word* makeword() {
        engine::GameObject* root = engine::GameObject::create("backgroundpaper");
        // The root goes inactive before the word is attached, so the word draws nothing until
        // show(true), by which time txt has been set.
        root->setActive(false);
        engine::GameObject* o = engine::GameObject::create("word");
        o->transform().setParent(&root->transform(), false);
        engine::GameObject* l = engine::GameObject::create("txt");
        l->transform().setParent(&o->transform(), false);
        auto* label = l->addComponent<engine::RichTextLabel>();
        w = o->addComponent<word>();
        w->txt = label;
        paper = root;
        return w;
    }
    // Each activation draws a fresh word from the current g.wordcount, which is why the length
    // test sets the count before every show(true).
    void show(bool on) { paper->setActive(on); }
    std::string text() const { return w->txt->text; }
    alphabet* letter(float x) {
        alphabet* a = made<alphabet>("alphabet", x);
        tick();
        return a;
    }
    engine::GameObject* paper = nullptr;
    word* w = nullptr;
};

TEST_F(SpellingTest, EveryListedWordIsSpellable) {
    for (const auto* list : {&g.words4, &g.words5, &g.words6})
        for (const std::string& s : *list) {
            SCOPED_TRACE(s);
            EXPECT_TRUE(word::spellable(s));
        }
    EXPECT_FALSE(word::spellable("QUIZ"));  // no Q among the letters
}

TEST_F(SpellingTest, WordLengthByWordsCompleted) {
    makeword();
    struct Case {
        int wordcount;
        // The lists are told apart by address, not by contents.
        std::set<const std::vector<std::string>*> from;
    } cases[] = {{0, {&g.words4}},
                 {1, {&g.words5}},
                 {2, {&g.words6}},
                 {3, {&g.words5, &g.words6}},
                 {5, {&g.words5, &g.words6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wordcount);
        std::set<const std::vector<std::string>*> seen;
        // Forty draws, because a mixed case passes only if both of its lists have come up at least
        // once.
        for (int i = 0; i < 40; ++i) {
            g.wordcount = c.wordcount;
            show(true);
            const std::string chosen = g.theword.value_or("");
            ASSERT_EQ(g.theletters.size(), chosen.size());
            ASSERT_EQ(w->letterstatus, std::vector<bool>(chosen.size(), false));
            EXPECT_EQ(text(), chosen);
            // A word held by two lists would be counted for both and could spoil the comparison
            // with c.from.
            for (const auto* l : {&g.words4, &g.words5, &g.words6})
                if (std::find(l->begin(), l->end(), chosen) != l->end()) seen.insert(l);
            show(false);
        }
        EXPECT_EQ(seen, c.from);
    }
}

TEST_F(SpellingTest, FoundLettersLightUpInOrderAndTheRestChangeNothing) {
    makeword();
    show(true);
    // Replaces the drawn word. The word, its letters and letterstatus have to agree, one entry per
    // letter.
    g.theword = "ZAPPA";
    g.theletters = {"Z", "A", "P", "P", "A"};
    w->letterstatus.assign(5, false);
    EXPECT_FALSE(w->cekgot("B"));
    EXPECT_TRUE(w->cekgot("P"));
    // The first P lights index 2, the next one index 3, and a third finds no unlit P and is
    // refused.
    EXPECT_EQ(w->letterstatus, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(text(), "ZA<#FF8080>P</color>PA");
    EXPECT_TRUE(w->cekgot("P"));
    EXPECT_FALSE(w->cekgot("P"));  // both found already
    EXPECT_EQ(w->letterstatus, (std::vector<bool>{false, false, true, true, false}));
    // Z and both A's are still missing.
    EXPECT_FALSE(w->udaclear);
}

TEST_F(SpellingTest, CompletionFlashesSlowsTimeScoresAndBurstsTheLeftLetters) {
    makeword();
    show(true);
    g.theword = "AB";
    g.theletters = {"A", "B"};
    w->letterstatus.assign(2, false);
    g.wordcount = 0;
    std::vector<engine::Ref<alphabet>> left;
    for (int i = 0; i < 3; ++i)
        left.emplace_back(letter(10 + 3.f * i));
    EXPECT_TRUE(w->cekgot("A"));
    EXPECT_TRUE(w->cekgot("B"));  // the last: the completion starts in this call
    EXPECT_TRUE(w->udaclear);
    EXPECT_EQ(g.wordcount, 1);
    EXPECT_EQ(text(), "<#FFFFFF>AB");
    EXPECT_FALSE(w->cekgot("A"));
    // Counting starts at 1 because the last cekgot has already written the first flash.
    int flashes = 1, slowfrom = 0;
    std::string last = text();
    for (int i = 0; i < 400 && flashes < 30; ++i) {
        tick();
        // A flash is counted when the text differs from the last one counted, so blanks are
        // skipped and two equal texts in a row would count once.
        if (text() != last && !text().empty()) {
            ++flashes;
            last = text();
            if (!slowfrom && timescale() < 1) slowfrom = flashes;
        }
    }
    EXPECT_EQ(flashes, 30);
    EXPECT_EQ(slowfrom, 10);
    EXPECT_FLOAT_EQ(timescale(), 0.2f);
    EXPECT_FLOAT_EQ(g.timeska, 0.2f);
    // The thirtieth flash is still showing here. Time returns to normal when the word empties, not
    // before.
    for (int i = 0; i < 20 && !text().empty(); ++i)
        tick();
    EXPECT_EQ(text(), "");
    EXPECT_FLOAT_EQ(timescale(), 1);
    EXPECT_FLOAT_EQ(g.timeska, 1);
    EXPECT_TRUE(g.theletters.empty());
    EXPECT_GT(g.nextperson, 99990);
    // The left letters burst one by one, 0.2 s apart, still paying.
    g.got = 0;
    // At 60 ticks a second, 0.2 s is 12 ticks, so the two remaining letters are gone well within
    // 60.
    tick(60);
    for (const auto& r : left)
        EXPECT_FALSE(r);
    EXPECT_EQ(g.got, 2 * 3 * g.multiplier);  // the first burst came with the empty word
}

TEST_F(SpellingTest, LeavingTheWorldOrTheSceneMidFlashPutsTimeBack) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "scene" : "world");
        makeword();
        show(true);
        g.theword = "A";
        g.theletters = {"A"};
        w->letterstatus.assign(1, false);
        w->cekgot("A");
        for (int i = 0; i < 100 && timescale() == 1; ++i)
            tick();
        ASSERT_FLOAT_EQ(timescale(), 0.2f);
        if (destroy)
            engine::destroy(paper);
        else
            show(false);
        // No tick runs in between, so hiding or destroying the word has to restore time within
        // that very call.
        EXPECT_FLOAT_EQ(timescale(), 1);
        EXPECT_FLOAT_EQ(g.timeska, 1);
        // Runs on long enough to show that no leftover flash slows time again.
        tick(100);
        EXPECT_FLOAT_EQ(timescale(), 1);
        if (!destroy) engine::destroy(paper);
        tick();
    }
}

TEST_F(SpellingTest, ALetterPlacesTheNextShrinksLateInAVisitAndPaysOnce) {
    makeword();
    show(true);
    alphabet* a = letter(10);
    EXPECT_EQ(g.thingcount, 1);
    // The next thing is placed 1.5 to 4 beyond this letter, which stands at 10.
    EXPECT_GE(g.nextperson, 11.5f);
    EXPECT_LE(g.nextperson, 14);
    EXPECT_GE(a->y(), g.ylandnormal + 0.6f - 1e-5f);
    EXPECT_LE(a->y(), g.ylandnormal + 3.0f + 1e-5f);
    EXPECT_LE(std::fabs(a->r()), 20.01f);
    EXPECT_EQ(a->letter.size(), 1u);
    EXPECT_NE(a->letter, "Q");
    // Full size up to 20. The later values fit 1 - 0.0025 * n: 21 gives 0.9475, and 224 gives
    // 0.44, where the shrinking stops.
    EXPECT_FLOAT_EQ(alphabet::scalefor(20), 1);
    EXPECT_FLOAT_EQ(alphabet::scalefor(21), 0.9475f);
    EXPECT_FLOAT_EQ(alphabet::scalefor(224), 0.44f);
    EXPECT_FLOAT_EQ(alphabet::scalefor(500), 0.44f);
    g.got = 0;
    g.theletters = {a->letter, "Q"};  // not the last letter: no completion
    w->letterstatus = {false, false};
    const engine::Ref<alphabet> ref = a;
    a->hit();
    // The second hit has to add nothing: the sum below is a single payment of 3 times the
    // multiplier.
    a->hit();
    EXPECT_EQ(g.got, 3 * g.multiplier);
    EXPECT_TRUE(ref);  // needed: it grows first
    tick(90);
    EXPECT_FALSE(ref);
}

TEST_F(SpellingTest, WithoutTheWordALetterIsNotNeededAndBackOnEarthItGoes) {
    alphabet* a = letter(10);
    const engine::Ref<alphabet> ref = a;
    a->hit();  // no "word" object: not needed, no crash
    // A letter that is not needed goes within hit() itself, with no tick, unlike a needed one,
    // which grows first.
    EXPECT_FALSE(ref);
    alphabet* b = letter(20);
    const engine::Ref<alphabet> bref = b;
    g.bgnow = 1;
    tick();
    EXPECT_FALSE(bref);
}

}  // namespace
}  // namespace companions
