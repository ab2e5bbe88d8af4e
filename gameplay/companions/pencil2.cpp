/*
 * Lays pencils as a chain: at birth each one reads the line state in g, takes its height and
 * writes g.nextperson, the x of its successor. While g.linetotal is above 0 a line is being laid;
 * otherwise g.nextline counts single pencils down to the next line. After its birth the routine
 * watches for the runner to stop or the pencil to leave play, and hit pays independently of it.
 */
#include "gameplay/companions/pencil2.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(pencil2, "pencil2") {
    t.field("udahit", &pencil2::udahit);
    t.field("pencillinespacing", &pencil2::pencillinespacing);
}

namespace {
// A slide that its tween never finishes still ends this long after its own end.
constexpr float kSlideSlack = 0.25f;
}  // namespace

void slidepencilout(zubmovieclip& pencil, float dy, float seconds) {
    // Ends a running dip first, which would otherwise move the same y as the slide.
    engine::tween::killTweensOf(pencil.transform());
    const float delay = zub::randomf(0.5f);
    engine::tween::localMoveAxisTo(pencil.transform(), engine::Axis::Y, pencil.y() + dy, seconds)
        .setEase(engine::Ease::InQuad)
        .setDelay(delay)
        .onComplete([&pencil] { pencil.die(); }, &pencil);
    // Backstop for a slide whose tween is stopped: 0.4 s with a drawn delay of 0.3 s gives a kill
    // after 0.95 s.
    zub::kill(&pencil.gameObject(), delay + seconds + kSlideSlack);
}

void pencil2::started() {
    pencillinespacing = 0.64f;
    engine::startRoutine(*this, begin());
}

engine::Routine pencil2::begin() {
    if (std::find(g.en.begin(), g.en.end(), engine::Ref<enemy>(this)) == g.en.end())
        g.en.emplace_back(this);
    g.thingcount += 1;
    // The height was drawn when the line was set up, so all pencils of a line stand level. A
    // rocking single pencil replaces it below.
    y(g.pencily);
    if (g.linetotal >= 1) {
        zub::make("pencil1", x(), y() + 8, nullptr, "all", 0);
        g.nextperson = x() + pencillinespacing;
        g.linetotal -= 1;
        // The last pencil of a line leaves a gap of at least 7 and starts the count of single
        // pencils.
        if (g.linetotal <= 0) {
            g.nextperson = x() + 7 + zub::randomf(3);
            g.nextline = zub::random(5) + 5;
        }
    } else {
        g.nextperson = x() + 2.5f + zub::randomf(4);
        g.nextline -= 1;
        if (g.thingcount > 20) {
            y(g.yland - 1.8f + static_cast<float>(zub::random(9)) * 0.25f);
            const float swing = static_cast<float>(zub::random(8) + 8);
            // Starts at one end of the swing, so the yoyo tween rocks evenly between -swing and
            // swing.
            r(-swing);
            const float seconds = (g.thingcount > 80 ? 0.4f : 0.7f) + zub::randomf(0.5f);
            engine::tween::rotateZTo(transform(), swing, seconds)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setEase(engine::Ease::InOutSine);
        }
        // This pencil still stands alone; setting linetotal makes the next one born take the line
        // branch, at the height drawn here.
        if (g.nextline <= 0) {
            g.linetotal = zub::random(10) + 5;
            g.nextperson = x() + 6 + zub::randomf(2);
            g.pencily = g.yland - 1.5f + static_cast<float>(zub::random(10)) * 0.2f;
        }
    }
    placednext = true;
    for (;;) {
        co_await engine::nextFrame();
        if (g.paused != 0) continue;
        cekend();
        if (!gameObject().isAlive()) co_return;
        cekout();
        if (!gameObject().isAlive()) co_return;
    }
}

void pencil2::hit() {
    if (udahit) return;
    udahit = true;
    player* pl = g.p.get();
    engine::GameObject* from = pl ? &pl->gameObject() : &gameObject();
    commonclass::makecoins(from, 4 * g.multiplier, 0.3f);
    // g.pflip alternates on each payout, so two in a row pop 0.8 apart in height.
    const float offset = g.pflip ? 0.35f : 1.15f;
    g.pflip = !g.pflip;
    commonclass::popcoins(4 * g.multiplier, zub::x(from), zub::y(from) + offset);
    // Two yoyo loops go down and back up, so the pencil ends at the height it started from.
    engine::tween::localMoveAxisTo(transform(), engine::Axis::Y, y() - 0.35f, 0.12f)
        .setLoops(2, engine::LoopType::Yoyo)
        .setEase(engine::Ease::InOutQuad);
}

void pencil2::cekend() {
    const player* pl = g.p.get();
    if (uda || !pl || pl->xs != 0) return;
    uda = true;
    slidepencilout(*this, -6, 0.4f);
}

void pencil2::cekout() {
    if (g.bgnow > kBgEarthMax) {
        if (wx() < g.camxmin - 4) die();
    } else {
        die();
    }
}
