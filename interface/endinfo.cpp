/*
 * Writes the results of a finished run into the saved totals first and animates them second.
 * started() updates coins and best score in g and saves them before it starts countup(), so the
 * tweens only change labels, sounds, effects and phase. countup() waits, counts the score and,
 * from that tween's completion, hands over to countcoins(). The bank record belongs to the engine
 * rather than to a panel, so banking done before the panel appears and the panel's own call work
 * from the same amount.
 */
#include "interface/endinfo.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(endinfo, "endinfo") {
    t.field("txt1", &endinfo::txt1);
    t.field("txt2", &endinfo::txt2);
    t.field("txt3", &endinfo::txt3);
    t.field("newbestscore", &endinfo::newbestscore);
    t.field("confetti", &endinfo::confetti);
    t.field("newbest", &endinfo::newbest);
    t.field("startcoins", &endinfo::startcoins);
}

namespace {

// What the run of the runner `run` has banked so far.
struct Bank {
    engine::Ref<player> run;
    int banked = 0;
};
// The engine's own: a new engine starts with nothing banked.
Bank& bank() {
    return engine::engineLocal<Bank>();
}
// A new runner is a new run; so is a run whose coins went below what was banked.
Bank& currentbank() {
    Bank& b = bank();
    // The second test covers a counter that restarted under the same runner: with 12 banked and
    // g.got back at 3, banking starts again from 0 and adds 3 instead of taking 9 away.
    if (b.run != g.p || g.got < b.banked) {
        b.run = g.p;
        b.banked = 0;
    }
    return b;
}

void show(engine::RichTextLabel* label, int value) {
    if (label) label->setText(std::to_string(value));
}

}  // namespace

void endinfo::bankruncoins() {
    Bank& b = currentbank();
    // Only the difference is added, so repeated calls are harmless: with 12 banked and g.got at 20
    // this adds 8, and a second call finds 0 and returns without saving.
    const int add = g.got - b.banked;
    if (add == 0) return;
    // Summed in 64 bits because an int sum could overflow before the clamp had a chance to limit
    // it.
    const int64_t coins = static_cast<int64_t>(g.coins) + add;
    g.coins = static_cast<int>(std::clamp<int64_t>(coins, 0, std::numeric_limits<int>::max()));
    b.banked = g.got;
    commonclass::savehighscore();
}

int endinfo::bankedcoins() {
    return currentbank().banked;
}

void endinfo::resetbank() {
    bank() = Bank{};
}

float endinfo::countupduration(int n) {
    if (n <= 9) return 0.3f;
    if (n <= 29) return 0.8f;
    return 1.4f;
}

void endinfo::started() {
    popups::directlabels(go);
    show(txt1.get(), 0);
    show(txt2.get(), 0);
    // Read before the best score is raised below, so this label keeps showing the previous best.
    show(txt3.get(), g.highscore);
    // Taking off what was already banked gives the balance from before the run: 112 coins with 12
    // of them banked gives 100.
    startcoins = g.coins - bankedcoins();
    bankruncoins();
    // A score equal to the best changes nothing and is not celebrated.
    if (g.score > g.highscore) {
        // The first score ever recorded is no "new best".
        newbest = g.highscore >= 1;
        g.highscore = g.score;
    }
    // Needed even after bankruncoins(), which saves before the best score is raised and does not
    // save at all when there is nothing to add.
    commonclass::savehighscore();
    if (g.score >= 25000) commonclass::achievement(kAchievementOverachiever);
    phase = "banked";
    engine::startRoutine(*this, countup());
}

engine::Routine endinfo::countup() {
    if (engine::GameObject* stats = zub::find("statistics")) {
        zub::disablebuttonsinchildren(stats);
        engine::tween::localMoveAxisTo(stats->transform(), engine::Axis::Y, zub::y(stats) + 2.f,
                                       0.5f)
            .setEase(engine::Ease::InQuad);
    }
    co_await engine::waitSeconds(1.5);
    if (g.score < 1) {
        phase = "done";
        co_return;
    }
    phase = "score";
    // The callbacks hold a Ref and test it on each call, because the panel can be gone while the
    // tween still runs.
    engine::Ref<endinfo> self(this);
    engine::tween::value(
        0.f, static_cast<float>(g.score), countupduration(g.score),
        [self](float v) {
            if (endinfo* e = self.get()) {
                show(e->txt1.get(), static_cast<int>(std::lround(v)));
                zub::playsound("zcount", 1, 0);
            }
        },
        go)
        .onComplete(
            [self] {
                endinfo* e = self.get();
                if (!e) return;
                if (engine::RichTextLabel* l = e->txt1.get())
                    zub::jiggle(&l->transform(), 1.6f, 1.f, 0.8f, 1, true, 0.f);
                zub::playsound("ztink", 1, 0);
                if (e->newbest) {
                    if (engine::GameObject* o = e->newbestscore.get()) o->setActive(true);
                    if (engine::GameObject* o = e->confetti.get()) o->setActive(true);
                    zub::playsound("zfanfare", 1, 0);
                }
                // The coin count is started only from here, so the two counts never overlap and a
                // score below 1 skips both.
                e->countcoins();
            },
            go);
}

void endinfo::countcoins() {
    if (g.got < 1) {
        phase = "done";
        return;
    }
    phase = "coins";
    engine::Ref<endinfo> self(this);
    // Counts the whole of g.got, not just the part banked by this panel: with 12 of 20 coins
    // banked earlier, the label still runs to 20.
    engine::tween::value(
        0.f, static_cast<float>(g.got), countupduration(g.got),
        [self](float v) {
            if (endinfo* e = self.get()) {
                show(e->txt2.get(), static_cast<int>(std::lround(v)));
                zub::playsound("zcount", 1, 0);
            }
        },
        go)
        .setDelay(0.3f)
        .onComplete(
            [self] {
                endinfo* e = self.get();
                if (!e) return;
                if (engine::RichTextLabel* l = e->txt2.get())
                    zub::jiggle(&l->transform(), 1.6f, 1.f, 0.8f, 1, true, 0.f);
                zub::playsound("ztink", 1, 0);
                e->phase = "done";
            },
            go);
}
