// The runner meets the ground: the trampoline save, the crash slide, the continue offer with
// its countdown, the end of the run, and the continue that brings the runner back.
#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/l10n/localized_label.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/continue_offer.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/player_internal.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {

// The countdown's text: a term with one number placeholder.
constexpr const char* kContinueTerm = "Run/ContinueCountdown";
// The trampoline zoom only approaches its end value; within this it counts as there.
constexpr float kZoomClose = 0.002f;

void showcountdown(engine::GameObject* text, engine::GameObject* term, int n) {
    const std::string digit = std::to_string(n);
    if (auto* label = term ? term->getComponent<engine::LocalizedLabel>() : nullptr) {
        label->setArguments({digit});
        return;
    }
    if (text) zub::settext(text, engine::Localization::translate(kContinueTerm, {digit}));
}

engine::TrailRenderer* trailof(engine::GameObject* t) {
    return t ? t->getComponent<engine::TrailRenderer>() : nullptr;
}

bool busy(int state) {
    return state == crashstate || state == scrollstate || state == respawnstate;
}

}  // namespace

// --- The ground -------------------------------------------------------------------------------

void player::hitground() {
    // A second call in the same frame (a cast and a contact, a trap and the street) starts
    // nothing: the first one already left the states that can meet the ground.
    if (busy(state) || trampolining) return;
    if (g.bgnow <= kBgWhiteWall && g.trampoline >= 1) {
        run(usetrampoline());
        return;
    }
    xs *= 0.5f;
    if (engine::GameObject* ground = groundcollider.get()) y(zub::wy(ground));
    xdiv = 0.99f;
    engine::tween::killTweensOf(*tr);
    if (engine::GameObject* t = trail.get()) {
        zub::y(t, zub::y(t) - 0.25f);
        if (auto* tr2 = trailof(t)) tr2->startWidth = 0.1f;
    }
    shakecamera(20);
    if (g.bgnow > kBgEarthMax) {
        state = scrollstate;
        zub::playsound("zback2earth");
        run(back2earth());
        return;
    }
    runner::setcolliders(coll.get(), false);
    runner::setcolliders(flycoll.get(), false);
    act(g.playername.value_or("") + "crash");
    zub::make("fxhit", 0, 0, tr, "all", 0);
    zub::playsound("zcrash");
    shrinkbeams();
    if (!g.VOlose.empty()) commonclass::say(zub::getrandom(g.VOlose, "VOlose"), 0.5f, true);
    if (udacontinue || !continueAdReady())
        run(skipcontinue());
    else
        run(showcontinue());
    d = 80;
    state = crashstate;
    crashzoom = takezoom();
    // Banked and saved now: a game killed during the continue offer keeps the run's coins.
    crashbank();
}

void player::hitlandobstacle() {
    if (busy(state) || trampolining) return;
    runner::show(trail, false);
    runner::setcolliders(coll.get(), false);
    runner::setcolliders(flycoll.get(), false);
    shakecamera(10);
    nojump = 9999;
    zub::make("fxhit", 0, 0, tr, "all", 0);
    act("");
    zub::playsound("zgarbage");
    if (!g.VOlose.empty()) commonclass::say(zub::getrandom(g.VOlose, "VOlose"), 0.5f, true);
    if (udacontinue || !continueAdReady())
        run(skipcontinue());
    else
        run(showcontinue());
    // No slide: the runner stays inside the can.
    xdiv = 0;
    d = 80;
    state = crashstate;
    crashzoom = takezoom();
    // Banked and saved now: a game killed during the continue offer keeps the run's coins.
    crashbank();
}

void player::crash() {
    x(x() + g.timeska * xs);
    xs *= xdiv;
    // The slide brakes ever harder, down to 0.92; a damping already below that stays.
    if (xdiv > 0.92f) xdiv = std::max(0.92f, xdiv - 0.01f);
    d -= 1;
    if (d == 0)
        if (engine::GameObject* t = trail.get()) t->transform().setParent(nullptr, true);
    if (d <= 49) setzoom(crashzoom, camzoom() + (1 - camzoom()) / 80);
}

// --- The continue offer -----------------------------------------------------------------------

engine::Routine player::showcontinue() {
    runner::show(popgoal, true);
    co_await engine::waitSeconds(1.5);
    showcountdown(continuetext.get(), continueterm.get(), 5);
    runner::show(buttoncontinue, true);
    bool clicked = false;
    while (d >= -269) {
        // The button destroys itself when pressed (and a granted continue removes it).
        if (!buttoncontinue) {
            clicked = true;
            break;
        }
        switch (d) {
            case -30:
                showcountdown(continuetext.get(), continueterm.get(), 4);
                break;
            case -90:
                showcountdown(continuetext.get(), continueterm.get(), 3);
                break;
            case -150:
                showcountdown(continuetext.get(), continueterm.get(), 2);
                break;
            case -210:
                showcountdown(continuetext.get(), continueterm.get(), 1);
                break;
            default:
                break;
        }
        co_await engine::nextFrame();
    }
    // A press in the very frame the countdown runs out still counts.
    if (!buttoncontinue) clicked = true;
    showcountdown(continuetext.get(), continueterm.get(), 0);
    if (!clicked) gameover();
}

engine::Routine player::skipcontinue() {
    co_await engine::waitSeconds(1.5);
    g.endgame = 1;
    runner::show(popend, true);
}

void player::gameover() {
    // The countdown, the ad closing without reward and a late second path all end here: once.
    if (gameoverdone) return;
    gameoverdone = true;
    run(showgameover());
}

engine::Routine player::showgameover() {
    g.endgame = 1;
    zub::disablebuttonsinchildren(buttoncontinue.get());
    if (zub::find("popgoal")) commonclass::removeobject("popgoal", 0);
    if (zub::find("buttoncontinue")) commonclass::removeobject("buttoncontinue", 0);
    co_await engine::waitSeconds(0.2);
    if (state == crashstate || g.adfail) runner::show(popend, true);
}

void player::respawn() {
    if (udacontinue || g.endgame != 0) return;
    udacontinue = true;
    if (engine::GameObject* o = popgoal.get()) zub::kill(o, 0);
    if (engine::GameObject* o = buttoncontinue.get()) zub::kill(o, 0);
    perfectstart = perfectend = false;
    state = respawnstate;
    run(back2life());
}

engine::Routine player::back2life() {
    co_await engine::nextFrame();
    if (engine::GameObject* t = trail.get()) {
        runner::show(t, true);
        t->transform().setParent(tr, false);
        zub::setpos(t, 0, trailypos);
        if (auto* tr2 = trailof(t)) {
            tr2->clear();
            tr2->startWidth = trailwid;
        }
    }
    runner::setcolliders(coll.get(), true);
    runner::setcolliders(flycoll.get(), false);
    state = runningstate;
    xs = runspeed;
    nojump = 2 * jumpdelay;
    if (act().empty()) {
        // Out of the can it was stuck in; not whichever can happens to be found first.
        engine::GameObject* can = crashedcan.get();
        if (!can) can = zub::find("garbage(Clone)");
        if (can) {
            y(g.yland + 1);
            can->sendMessageUpwards("hit");
            zub::playsound("zgarbageburst");
        }
    }
    bounce(nullptr, true);
    zub::playsound("zbonus");
    clearandmakecrowd();
    g.nextbonus = std::max(g.nextbonus, g.xnow + 15);
    g.nextbigcoin = std::max(g.nextbigcoin, g.enemycount + 10);
    g.nextmovingenemy = std::max(g.nextmovingenemy, g.enemycount + 12);
    run(zoomout());
}

void player::clearandmakecrowd() {
    commonclass::removepeopleafter(x() + 11);
    commonclass::setnextperson(x() + 12);
    const int r = zub::random(6);
    g.linetotal = 9 + r;
    g.nextline = r + zub::random(8) + 29;
    if (g.nexttrap > 0) g.nexttrap = std::max(g.nexttrap, g.xnow + 25);
    if (g.nexthelicopter > 0) g.nexthelicopter = std::max(g.nexthelicopter, g.xnow + 20);
}

// --- The trampoline ---------------------------------------------------------------------------

engine::Routine player::usetrampoline() {
    const std::string name = g.playername.value_or("");
    trampolining = true;
    zub::make("trampoline", x(), g.yland, nullptr, "all", 0);
    zub::make("fxtrampoline", x(), g.yland, nullptr, "all", 0);
    zub::playsound("zbonus");
    engine::tween::killTweensOf(*tr);
    act(name + "land");
    x(x() - 0.1f);
    y(g.yland + 0.1f);
    ys = 0;
    g.trampoline -= 1;
    co_await engine::nextFrame();

    // The world stands still (g.paused stops every display object's loop) while this routine,
    // which ignores g.paused, zooms the camera out.
    g.paused = 1;
    holdingpause = true;
    int token = takezoom();
    for (d = 60; d > 0; --d) {
        setzoom(token, camzoom() + (1 - camzoom()) / 40);
        co_await engine::nextFrame();
    }
    perfectstart = perfectend = false;
    setzoom(token, 1);
    if (!zub::find("pausescreen(Clone)")) {
        g.paused = 0;
    } else {
        // Opened meanwhile: the world stays still until the pause screen is closed.
        co_await engine::waitUntil(
            [] { return g.paused != 1 || !zub::find("pausescreen(Clone)"); });
        if (g.paused == 1) g.paused = 0;
    }
    holdingpause = false;

    y(g.yland + 0.3f);
    state = runningstate;
    bounce(nullptr, true);
    nojump = jumpdelay;
    act(name + "jump");
    zub::playsound("ztrampoline");
    runner::setcolliders(coll.get(), true);

    // The camera closes in as the runner climbs: 40 frames at most, and no longer than it takes
    // the zoom to come (close to) its run value, where it is then set exactly.
    token = takezoom();
    for (int frames = 0; frames < 40 && camzoom() > zoomvalue + kZoomClose; ++frames) {
        const float height = wy();
        float zoom = camzoom();
        if (height > 0) zoom += (std::min(zoom, 1.5f / height) - zoom) * 0.125f;
        if (!setzoom(token, zoom)) break;
        co_await engine::nextFrame();
    }
    setzoom(token, zoomvalue);
    trampolining = false;
}

engine::Routine player::shortpause(int delay) {
    zub::pausegame(true);
    co_await engine::waitFrames(delay);
    zub::pausegame(false);
}
