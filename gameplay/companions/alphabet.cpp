/*
 * Runs a floating letter from its placing to its end. started launches begin, which enters the
 * letter in g.en, draws its letter and colour, sets the place of the next one and then polls
 * cekout on each unpaused frame. hit is the other way out: it pays, asks the word about the
 * letter, and either kills it at once or lets it grow first.
 */
#include "gameplay/companions/alphabet.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/text/rich_text_parser.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/companions/word.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(alphabet, "alphabet") {
    t.field("letter", &alphabet::letter);
    t.field("txt1", &alphabet::txt1);
    t.field("txt2", &alphabet::txt2);
    t.field("word", &alphabet::word);
    t.field("letterPicture", &alphabet::letterPicture);
}

namespace {
// The grow of a needed letter lasts 1 s; it goes at the latest a little later.
constexpr float kGrowSeconds = 1.f;
constexpr float kGrowBound = 1.2f;
}  // namespace

// Full size up to 20 letters, then a straight fall to a floor: 21 gives 0.9475, 100 gives 0.75,
// and from 224 on it stays at 0.44.
float alphabet::scalefor(int thingcount) {
    if (thingcount <= 20) return 1;
    return std::max(1 - 0.0025f * static_cast<float>(thingcount), 0.44f);
}

void alphabet::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine alphabet::begin() {
    // Listed once only, even if it is already in g.en.
    if (std::find(g.en.begin(), g.en.end(), engine::Ref<enemy>(this)) == g.en.end())
        g.en.emplace_back(this);
    sortinglayer = "m2";
    // Raised before the scale is worked out, so the letter counts itself.
    g.thingcount += 1;
    if (g.thingcount > 20) setscale(scalefor(g.thingcount), scalefor(g.thingcount));
    letter = zub::getrandom(g.alphabets, "alphabets");
    const std::string colour = zub::getrandom(g.alphabetcolors, "alphabetcolors");
    if (engine::RichTextLabel* l = txt1.get()) l->setText("<" + colour + ">" + letter);
    if (engine::RichTextLabel* l = txt2.get()) l->setText(letter);
    if (engine::Sprite* pic = letterPicture.get()) {
        zub::setpic(pic, letter);
        engine::Color tint;
        // A colour that does not parse leaves the picture's own colour alone.
        if (engine::parseRichTextColor(colour, tint)) pic->color = tint;
    }
    r(static_cast<float>(zub::random(40) - 20));
    y(g.ylandnormal + 0.6f + zub::randomf(2.4f));
    g.nextperson = x() + 1.5f + zub::randomf(2.5f);
    placednext = true;
    for (;;) {
        co_await engine::nextFrame();
        if (g.paused == 0) cekout();
        // cekout may just have killed the letter, and the loop must not run on for it.
        if (!gameObject().isAlive()) co_return;
    }
}

void alphabet::cekout() {
    if (g.bgnow > kBgEarthMax) {
        if (wx() < g.camxmin - 2) die();
    } else {
        die();
    }
}

void alphabet::hit() {
    if (uda) return;
    // Set before anything is paid: a needed letter stays for about a second while it grows, and a
    // second hit must not pay again.
    uda = true;
    zub::make("fxexplosion3", x(), y(), nullptr, "all", 0);
    commonclass::makecoins(&gameObject(), 3 * g.multiplier, 0.3f);
    // A paper world without its word needs no letter.
    engine::GameObject* holder = zub::find("word");
    ::word* w = holder ? holder->getComponent<::word>() : nullptr;
    const bool needed = w && w->cekgot(letter);
    if (!needed) {
        die();
        return;
    }
    zub::make("fxletter", x(), y(), nullptr, "all", 0);
    y(std::max(y(), g.ylandnormal + 1.2f));
    engine::tween::scaleTo(transform(), engine::Vec3(2, 2, 1), kGrowSeconds)
        .setEase(engine::Ease::OutElastic)
        .onComplete([this] { die(); }, this);
    // Backstop for the tween: the letter goes after 1.2 s even if the completion callback never
    // runs.
    zub::kill(&gameObject(), kGrowBound);
}
