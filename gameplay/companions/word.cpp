/*
 * Draws a word, marks its letters as they are caught and plays the completion. onEnable empties
 * the old state and calls initword, cekgot marks one position per catch, and the last one starts
 * wordclear. g.theletters and letterstatus run in parallel, one entry per letter, so they must be
 * filled and cleared together. udaclear closes the word to catches from its completion until
 * initword opens the next; slowed records that this object holds time at 0.2.
 */
#include "gameplay/companions/word.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(word, "word") {
    t.field("txt", &word::txt);
    t.field("color1", &word::color1);
    t.method("initword", &word::initword);
}

namespace {

// The flashes come 0.01 s of game time apart; the burst of the left letters 0.2 s.
constexpr double kFlashWait = 0.01;
constexpr double kBurstWait = 0.2;
// Hits on the left letters, at most: each hit removes one, so a list that does not shrink
// (a member that ignores the hit) cannot hold the routine.
constexpr int kBurstBound = 400;

void settimescale(float s) {
    g.timeska = s;
    if (engine::Engine* e = engine::Engine::current()) e->time().setTimeScale(s);
}

// One draw of the bag, passing over words a letter cannot show.
std::string drawspellable(const std::vector<std::string>& list, const std::string& bag) {
    // Makes at most as many draws as the list has words, then gives up with an empty word, as it
    // does at once for an empty list.
    for (size_t i = 0; i < list.size(); ++i) {
        std::string w = zub::getrandom(list, bag);
        if (word::spellable(w)) return w;
    }
    zub::trace("word: no spellable word in " + bag);
    return {};
}

}  // namespace

bool word::spellable(const std::string& w) {
    if (w.empty()) return false;
    // Compares one byte at a time, so a character of several bytes is not matched as a whole.
    return std::all_of(w.begin(), w.end(), [](char c) {
        return std::find(g.alphabets.begin(), g.alphabets.end(), std::string(1, c)) !=
               g.alphabets.end();
    });
}

void word::onEnable() {
    color1 = "#FF8080";
    // initword only appends, so both lists must be empty before it runs or the old letters would
    // stay in front of the new ones.
    g.theletters.clear();
    letterstatus.clear();
    initword();
}

void word::started() {
    if (!udaclear) printword(color1);
}

void word::onDisable() {
    restoretime();
}

void word::removed() {
    restoretime();
}

void word::restoretime() {
    // Without this check, hiding the word at any other time would overwrite a time scale set
    // elsewhere.
    if (!slowed) return;
    slowed = false;
    settimescale(1);
}

void word::settxt(const std::string& text) {
    if (engine::RichTextLabel* l = txt.get()) l->setText(text);
}

void word::initword() {
    std::string chosen;
    if (g.wordcount <= 0)
        chosen = drawspellable(g.words4, "words4");
    else if (g.wordcount == 1)
        chosen = drawspellable(g.words5, "words5");
    else if (g.wordcount == 2)
        chosen = drawspellable(g.words6, "words6");
    else if (zub::random(100) > 50)
        chosen = drawspellable(g.words5, "words5");
    else
        chosen = drawspellable(g.words6, "words6");
    g.theword = chosen;
    for (char c : chosen) {
        g.theletters.push_back(std::string(1, c));
        letterstatus.push_back(false);
    }
    printword(color1);
    udaclear = false;
}

bool word::cekgot(const std::string& letter) {
    // all_of is true for an empty list, so without the second test a catch with no word open would
    // start the completion.
    if (udaclear || g.theletters.empty()) return false;
    bool got = false;
    // Lights only the first unlit match, so a double letter takes two catches: in BOOK the first O
    // lights index 1 and the next one index 2.
    for (size_t i = 0; i < g.theletters.size() && i < letterstatus.size(); ++i) {
        if (!letterstatus[i] && g.theletters[i] == letter) {
            letterstatus[i] = true;
            zub::playsound("zbonus", 1, 0);
            printword(color1);
            got = true;
            break;
        }
    }
    if (std::all_of(letterstatus.begin(), letterstatus.end(), [](bool b) { return b; }))
        engine::startRoutine(*this, wordclear());
    return got;
}

void word::printword(const std::string& colour) {
    std::string s;
    for (size_t i = 0; i < g.theletters.size(); ++i) {
        if (i < letterstatus.size() && letterstatus[i])
            s += "<" + colour + ">" + g.theletters[i] + "</color>";
        else
            s += g.theletters[i];
    }
    settxt(s);
}

engine::Routine word::wordclear() {
    udaclear = true;
    g.wordcount += 1;
    bool flip = true;
    d = 30;
    // A copy, so the flashes and the score keep to the completed word even if g.theword changes
    // during the waits.
    const std::string w = g.theword.value_or("");
    while (d > 0) {
        settxt((flip ? "<#FFFFFF>" : "<#FF0000>") + w);
        flip = !flip;
        // Lowered before the tests below, so 22 is the eighth flash and 20 the tenth.
        d -= 1;
        if (d == 22) zub::playsound("zfanfare", 1, 0);
        if (d == 20) {
            slowed = true;
            settimescale(0.2f);
        }
        // The wait runs on game time, so at scale 0.2 each flash lasts 0.05 s of real time.
        co_await engine::waitSeconds(kFlashWait);
    }
    slowed = false;
    settimescale(1);
    // Five per letter: a word of six gives 30.
    commonclass::popscoremessage(5 * static_cast<int>(w.size()), 3, 0, -0.3f);
    g.theletters.clear();
    letterstatus.clear();
    settxt("");
    // Moves the next placement far out of the runner's reach, which stops new letters.
    if (const player* pl = g.p.get()) g.nextperson = zub::x(&pl->gameObject()) + 99999;
    for (int n = 0; n < kBurstBound && !g.en.empty(); ++n) {
        // Entries whose actor is gone are dropped before each draw, so a hit is not spent on an
        // empty reference. The shuffle then makes the front entry a random one.
        std::erase_if(g.en, [](const engine::Ref<enemy>& r) { return !r; });
        if (g.en.empty()) break;
        zub::randomize(g.en);
        if (enemy* e = g.en.front().get()) e->hit();
        co_await engine::waitSeconds(kBurstWait);
    }
}
