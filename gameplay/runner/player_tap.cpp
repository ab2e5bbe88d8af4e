// The runner's tap and its casts, contacts, head landings, the bounce, the bumper person and
// the knock-down by a high obstacle.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/pendulum.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/player_internal.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {
constexpr float kHalfPi = 1.5707964f;
}

// --- Tap --------------------------------------------------------------------------------------

void player::cektap() {
    // One press acts once: pressing stays set until the button is up, even when the tap below
    // leads to nothing.
    if (pressing) {
        if (g.mousepress == 0) pressing = false;
        return;
    }
    // A crash inside this frame's motion already left the states that take taps.
    if (state != runningstate && state != fallstate && state != flyingstate) return;
    if (!g.mouseclick || nojump != 0 || commonclass::pressingpause()) return;
    pressing = true;
    g.headcount = 0;
    perfectstart = perfectend = false;

    if (state == flyingstate) {
        // One swoop per climb: flying() sets canswoop again only when the runner rises above 6.
        if (canswoop) {
            ys = -0.4f;
            if (pendulum* p = pend.get()) {
                p->startTime = 0;
                p->factor = 1;
                p->offset = kHalfPi;
            }
            canswoop = false;
        }
        return;
    }

    // A marked person is landed on directly, without a cast.
    if (enemy* marked = g.targeted.get()) {
        if (engine::GameObject* head = runner::headof(marked)) {
            setwpos(runner::px(marked), runner::py(marked) + marked->hei);
            hithead(head);
            return;
        }
        // A marked person without a head cannot be landed on: the tap dives as usual.
        engine::logWarning("player: the marked person '" + marked->gameObject().name() +
                           "' has no head collider; diving instead");
    }

    engine::PhysicsWorld* world = engine::findSystem<engine::PhysicsWorld>();
    if (!world) return;
    const uint32_t mask = engine::LayerMask::namedMask("dive");
    const engine::Vec2 origin{wx(), wy()};
    engine::RaycastHit2D chosen;
    bool onhead = false;
    // The order of g.direction is the priority: the first cast that meets a head wins, even if a
    // later one would meet a nearer head.
    for (const engine::Vec2& dir : g.direction) {
        hitinfo = world->circleCast(origin, rayradius, dir, engine::PhysicsWorld::kInfinity, mask);
        if (hitinfo && hitinfo.collider->gameObject().compareTag("head")) {
            chosen = hitinfo;
            onhead = true;
            break;
        }
    }
    // No head met: the last direction (-61 degrees) decides.
    if (!onhead) chosen = hitinfo;
    mainraycast = chosen;
    engine::Collider2D* met = chosen.collider.get();
    if (!met) return;
    engine::GameObject* metgo = &met->gameObject();
    const std::string tag = metgo->tag();

    if (tag == "head") {
        setwpos(chosen.point.x, chosen.point.y);
        hithead(metgo);
    } else if (tag == "ground") {
        // The street is ignored while the bonus4 object exists or afterflying runs, so such a dive
        // only uses up the tap.
        if (zub::find("bonus4fly(Clone)") || g.afterflying > 0) return;
        if (!g.uphigh || state == scrollstate) {
            setwpos(chosen.point.x, chosen.point.y);
            hitground();
        } else {
            // High up, a missed dive does not crash: a person is put where the cast met the ground
            // and the runner lands on them.
            run(makebumperperson(chosen.point));
        }
    } else if (tag == "enemyattack") {
        if (g.bgnow != kBgDrawing) return;
        setwpos(chosen.point.x, chosen.point.y);
        run(hithighobstacle());
    } else if (tag == "obstacle") {
        if (!runner::onearth()) return;
        hitobstacle(metgo, false);
    }
}

void player::hitobstacle(engine::GameObject* obstacleObject, bool bycontact) {
    engine::GameObject* can = runner::namedup(obstacleObject, "garbage");
    engine::GameObject* cop = can ? nullptr : runner::namedup(obstacleObject, "cop2");
    engine::GameObject* body = can ? can : cop ? cop : obstacleObject;
    setwpos(zub::wx(body), zub::wy(body));
    // Taken before the message, because "hit" may destroy the can; afterwards the raw pointer
    // serves only as a yes or no. back2life later uses crashedcan to burst this very can.
    engine::Ref<engine::GameObject> canref(can);
    obstacleObject->sendMessageUpwards("hit");
    if (can) {
        crashedcan = canref;
        hitlandobstacle();
    } else if (cop || bycontact) {
        // A dive onto any other obstacle only uses up the tap; touching one is a fall.
        hitground();
    }
}

// --- Contacts ---------------------------------------------------------------------------------

void player::onTriggerEnter2D(engine::Collider2D& other) {
    if (trampolining) return;
    engine::GameObject* o = &other.gameObject();
    if (o->compareTag("head")) {
        // The wait after a jump is waived high up, so heads there catch the runner at once.
        if ((nojump != 0 && !g.uphigh) || riding) return;
        // Rising through a head low over the street is no landing.
        if (y() < g.yland + 2 && ys > 0) return;
        // headcount is not reset here, so a stale perfectend would let the next bounce reward the
        // earlier run a second time.
        perfectstart = perfectend = false;
        hithead(o);
        return;
    }
    if (nojump != 0) return;
    if (o->compareTag("enemyattack")) {
        // hithighobstacle sets xs to 0, so a further contact during the knock-down does not start
        // another.
        if (state == runningstate && xs > 0) run(hithighobstacle());
    } else if (o->compareTag("obstacle")) {
        hitobstacle(o, true);
    }
}

// --- Head landing -----------------------------------------------------------------------------

void player::hithead(engine::GameObject* it) {
    engine::Ref<engine::GameObject> head(it);
    if (it && it->sendMessageUpwards("hit") == 0)
        engine::logWarning("player: 'hit' on '" + it->name() + "' has no receiver; skipped");
    // The person may have gone with its hit: from here on a dead head is no head.
    it = head.get();
    // Must come before the state tests below: it may switch the state and sets skipbounce for
    // bonuses that bring their own motion.
    cekspecials(it);
    // Landing low ends the high stretch, after which a dive that meets the street crashes again.
    if (g.uphigh && y() < g.yland + 2) {
        g.uphigh = false;
        g.linetotal = 0;
        g.nextline = 50 + zub::random(20);
    }
    // Infinity means no duck is scheduled; a landing sets the next one, counted in enemies from
    // now.
    if (std::isinf(g.nextduck) && g.nextduck > 0)
        g.nextduck = static_cast<float>(g.enemycount + g.duckspacing + zub::random(5));
    // The duck count lasts until a landing below yland + 2.5, and the achievement is judged only
    // at that moment.
    if (g.duckcount > 0 && y() < g.yland + 2.5f) {
        if (g.duckcount >= 7) commonclass::achievement(kAchievementDuckSeason);
        g.duckcount = 0;
    }
    // Also true when bonus3 has just started the flight in cekspecials. The flight keeps its own
    // motion, so there is no bounce.
    if (state == flyingstate) {
        zub::playsound(zub::getrandom(g.punchsfx, "punchsfx"));
        if (it) zub::make("fxbounce", zub::wx(it), zub::wy(it) + 0.1f, nullptr, "all", 0);
        return;
    }
    g.afterflying = 0;
    if (skipbounce) return;
    zub::make("fxbounce", wx(), wy(), nullptr, "all", 0);
    zub::playsound("zboing");
    nojump = jumpdelay;
    // These states and bonusbouncestate take off at once; otherwise the runner crouches first and
    // may start a head run.
    if (state >= 6 && state <= 14) {
        bounce(it, true);
    } else if (state == bonusbouncestate) {
        state = runningstate;
        bounce(it, true);
    } else {
        bounce(it, false);
    }
}

// --- Bounce -----------------------------------------------------------------------------------

void player::bounce(engine::GameObject* it, bool instantly) {
    // Used both for the crouch on a head (instantly false) and for the take-off (true). The
    // instant form leaves state alone, so callers must set the state they want first.
    xs = runspeed;
    // Past the earth worlds the jump weakens with height, which limits the climb: at y = 3.2 it
    // loses 0.01 * 2 = 0.02. Below 1.2 nothing is taken off.
    ys = g.bgnow > kBgWhiteWall ? jumpspeed - 0.01f * std::max(0.f, y() - 1.2f) : jumpspeed;
    zub::playsound("zbounce");
    if (zub::random(8) == 0 && !g.VOhappy.empty())
        commonclass::say(zub::getrandom(g.VOhappy, "VOhappy"), 0.3f, false);
    riding = false;
    grav = gravnormal;
    gdiv = 0.1f;
    g.jumpcount += 1;
    g.landingspot = x() + g.bouncerange;
    // Difficulty grows ever more slowly: on each bounce up to 30, on every second up to 50, on
    // every fifth up to 70, then no more. Crouch and take-off each count as a bounce.
    if (g.diff <= 30)
        g.diff += 1;
    else if (g.diff <= 50)
        g.diff += g.jumpcount % 2 == 1 ? 1 : 0;
    else if (g.diff <= 70)
        g.diff += g.jumpcount % 5 == 1 ? 1 : 0;

    const std::string name = g.playername.value_or("");
    if (instantly) {
        act(name + "jump");
        // Settles a head run on take-off: a perfect end earns the message and grows the beams, any
        // other end shrinks them.
        if (g.headcount >= 2) {
            if (!perfectend) {
                shrinkbeams();
            } else {
                commonclass::popscoremessage(g.headcount, g.bgnow == kBgDrawing ? 1.0f : 1.1f,
                                             g.bgnow == kBgPaper ? 0.5f : 0.f,
                                             g.bgnow == kBgPaper ? 0.f : -0.3f);
                growbeams();
            }
        }
        return;
    }
    act(name + "run");
    // Hands over to crouchrunonpeople, which eases towards nx, ny for these two calls before it
    // looks at the press.
    d = 2;
    nx = x() + 0.5f;
    ny = std::max(g.yland, y());
    ontop = nullptr;
    if (it && it->name() == "headcollider") {
        ontop = runner::ownerof(it);
        if (enemy* on = ontop.get()) ny = runner::py(on) + on->hei - 0.2f;
    }
    onlastinline = false;
    prevstate = state;
    state = headrunstate;
}

// --- Bumper person ----------------------------------------------------------------------------

engine::Routine player::makebumperperson(engine::Vec2 pos) {
    // The long nojump and scrollstate keep taps, obstacle contacts and hitground out while the new
    // person gets a frame to settle in.
    nojump = 9999;
    state = scrollstate;
    engine::Ref<engine::GameObject> made =
        zub::make(commonclass::getrandomperson(), pos.x, g.ylandnormal, nullptr, "all", 0);
    g.nextline = 5;
    g.linetotal = 0;
    // max only ever pushes an event later: with xnow 40, a helicopter due at 45 moves to 52 and
    // one due at 60 stays. A value of 0 or below is left alone.
    if (g.nexthelicopter > 0) g.nexthelicopter = std::max(g.nexthelicopter, g.xnow + 12);
    g.nextbonus = std::max(g.nextbonus, g.xnow + 20);
    g.nextmovingenemy = std::max(g.nextmovingenemy, g.enemycount + 10 + zub::random(10));
    co_await engine::nextFrame();

    g.mouseclick = true;
    pressing = false;
    nojump = 0;
    // Needed before the landing: hitground returns at once in scrollstate, and hithead picks its
    // bounce by state.
    state = runningstate;
    // The second dive lands on the person just made, whatever its width: a cast could miss a
    // narrow one, hit the street and make another bumper, for ever.
    enemy* person = made ? made->getComponent<enemy>() : nullptr;
    // Repeats the marked-person landing of cektap, including the reset of the run's counters. If
    // the person or head is gone, the dive ends as a crash.
    if (engine::GameObject* head = runner::headof(person)) {
        pressing = true;
        g.headcount = 0;
        perfectstart = perfectend = false;
        setwpos(runner::px(person), runner::py(person) + person->hei);
        hithead(head);
    } else {
        hitground();
    }
}

// --- Knock-down -------------------------------------------------------------------------------

engine::Routine player::hithighobstacle() {
    act(g.playername.value_or("") + "crash2");
    // With the colliders off and nojump high, the falling runner can neither land on a head nor
    // tap a way out.
    runner::setcolliders(coll.get(), false);
    runner::setcolliders(flycoll.get(), false);
    shakecamera(10);
    // An even number of yoyo loops brings x back to where it began; the shake lasts 20 * 0.08 =
    // 1.6 seconds unless hitground kills it earlier.
    engine::tween::localMoveAxisTo(*tr, engine::Axis::X, 0.25f, 0.08f)
        .setRelative(true)
        .setLoops(20, engine::LoopType::Yoyo)
        .setEase(engine::Ease::InOutSine);
    xs = 0;
    nojump = 9999;
    // On earth the fall is faster and gravity twice as strong as in the other worlds, 6 against 3
    // times normal.
    if (runner::onearth()) {
        ys = -0.08f;
        grav = 6 * gravnormal;
        zub::make("fxhit", 0, 0, tr, "all", 0);
    } else {
        ys = -0.03f;
        grav = 3 * gravnormal;
        zub::make("fxhitpencil", 0, 0, tr, "all", 0);
    }
    gdiv = 0.1f;
    zub::playsound("zpunch4");
    d = 30;
    while (d > 0) {
        co_await engine::nextFrame();
        d -= 1;
    }
}
