#pragma once
// The runner. One per run; it publishes itself as g.p on its first frame and every other actor
// reads its position, speed and state there. The work is split by concern over several sources:
//   player.cpp          start values, the intro, the frame order, the state table, free flight,
//                       the distance counter and multiplier ladder, the scenery parallax
//   player_tap.cpp      the tap and its casts, contacts, head landings, the bounce, the bumper
//                       person and the knock-down by a high obstacle
//   player_headrun.cpp  runs along lines of heads and the light beams
//   player_crash.cpp    the ground, the trampoline, the crash and the continue
//   player_bonus.cpp    the bonuses a head can hold
//   player_worlds.cpp   the world changes and their transitions
// Speeds are world units per frame and counters count frames of the runner's own loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class enemy;
class beam;
class pendulum;

/// The runner's state numbers.
enum playerstate {
    introstate = 0,
    runningstate = 1,
    headrunstate = 2,
    fallstate = 3,
    flyingstate = 4,
    ridestate = 5,
    pencilstate = 6,
    abductionstate = 7,
    portalstate = 8,
    busstate = 9,
    butterflystate = 10,
    crashstate = 80,
    scrollstate = 99,
    respawnstate = 100,
    bonusbouncestate = 1111
};

class player : public zubmovieclip {
    ENGINE_TYPE(player, zubmovieclip)

    /// Listens to the ad's outcome from the start (an inactive runner too): the runner in g.p
    /// respawns or ends the game, while its object is active.
    player();
    /// Listens for a bonus's energy boost; `bar` is the runner's energy bar (the HUD above the
    /// runner connects).
    [[nodiscard]] static engine::Connection onEnergyBoost(std::function<void(engine::Transform* bar)> fn);
    /// Listens for a crash, at the moment the run's coins are to be banked and saved (before the
    /// continue offer, so a game killed during it keeps them).
    [[nodiscard]] static engine::Connection onCrashed(std::function<void()> fn);

    int state = introstate;
    int prevstate = introstate;
    int nojump = 0;
    int jumpdelay = 12;
    int nd = 0;
    float xs = 0, ys = 0;
    float runspeed = 0.12f;
    float jumpspeed = 0.155f;
    float grav = 0;
    float gravnormal = -0.003f;
    float gdiv = 0.1f;
    float xdiv = 0;
    float nx = 0, ny = 0;
    float oldx = 0, oldy = 0;
    float rayradius = 0.4f;
    float bgswitchx = 0;
    float trailwid = 0.3f, trailypos = 0.3f;
    float zoomvalue = 0.4f;
    float gap = 0;
    engine::RaycastHit2D hitinfo, mainraycast;
    bool skipbounce = false, canswoop = false, riding = false, onbus = false,
         enteringportal = false, abducted = false, udacontinue = false, pressing = false,
         onlastinline = false, perfectstart = false, perfectend = false, trampolining = false;
    /// The person stood on, the next of a head run, the one before the run's first head and
    /// the one after the next. Refs: any of them may die mid-hop.
    engine::Ref<enemy> ontop, closeby, prevperson, foo;
    std::vector<engine::Ref<beam>> beams;
    engine::Ref<pendulum> pend;
    engine::Ref<engine::Transform> energybar;
    engine::Ref<engine::GameObject> continuetext, continueterm;

    // Scene objects; the run scene sets them, or they are found by name on the first frame.
    engine::Ref<engine::GameObject> popgoal, buttoncontinue, popend, spaceray;
    engine::Ref<engine::GameObject> coll, flycoll, groundcollider, trail;
    engine::Ref<engine::GameObject> background, background1, background2, background3,
        background4, background5, backgroundvoid, backgroundspace, backgroundpaper,
        backgrounddrawing, backgroundbutterflies;
    engine::Ref<engine::GameObject> clouds1, clouds2, houses, fences, trees1, trees2, parkgrass1,
        parkgrass2, parktrees1, parktrees2, parkclouds1, parkclouds2, desertroad, desertland1,
        desertland2, deserthills, desertclouds1, desertclouds2, fair1, fairtree1, fairtree2,
        fairclouds1, fairclouds2, void1, space, drawings;
    engine::Ref<engine::GameObject> NoAds, NoInternet;

    // Hooks.
    void started() override;
    void loop() override;
    void removed() override;

    // Frame work and motion.
    void cekstate();
    void move();
    using zubmovieclip::move;
    void movebg();
    engine::Routine begin();
    engine::Routine zoomout();

    // Tap, dive and landing.
    void cektap();
    void hithead(engine::GameObject* it);
    void bounce(engine::GameObject* it, bool instantly);
    engine::Routine makebumperperson(engine::Vec2 pos);
    engine::Routine hithighobstacle();
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Head runs.
    void crouchrunonpeople();
    void fall2ground();
    enemy* incomingperson(float xx);
    enemy* passedperson();
    void makebeam(enemy* it);
    void growbeams();
    void shrinkbeams();

    // Bonuses.
    void cekspecials(engine::GameObject* it);
    void hang2tuvo();
    void flying();
    void cekstopflying();
    void ride();

    // World changes.
    void prepare2switch();
    void switchbackground(int idx);
    /// The pictures of a world about to show start decoding while its transition plays.
    void warmworld(int idx);
    void penciltransition();
    void UFOabduction();
    void enterportal();
    void hitchbus();
    void butterflytransition();
    engine::Routine appearinspace();
    engine::Routine back2earth();
    /// Frames of the UFO pick-up since the lift began; it ends by this count even without its
    /// tween.
    int abductframes = 0;
    /// The space arrival's own countdown (the runner's d later runs the crash countdown).
    int arrivald = 0;
    /// The space arrival is waiting for the runner's first landing there.
    bool arriving = false;
    /// A return to earth is under way; another start during it does nothing.
    bool returning = false;

    // Ground, crash and continue.
    void hitground();
    void hitlandobstacle();
    void crash();
    engine::Routine usetrampoline();
    engine::Routine showcontinue();
    engine::Routine skipcontinue();
    engine::Routine showgameover();
    engine::Routine back2life();
    void respawn();
    void gameover();
    engine::Routine shortpause(int delay);
    /// Sends everyone beyond x + 11 off and starts a fresh line 12 ahead (a continue, a ride's
    /// end).
    void clearandmakecrowd();

private:
    /// Scene refs the scene left unset, found by name (inactive objects too).
    void findscenerefs();
    /// Runs a routine of the runner on the scheduler, after the runner's own loop of the frame;
    /// it ends with the runner's object. Routines ignore g.paused.
    engine::RoutineHandle run(engine::Routine routine);
    /// Starts a camera shake of that many frames.
    void shakecamera(int frames);
    /// The run camera's zoom; 1 without a camera.
    float camzoom() const;
    // The intro zoom, the crash zoom, the trampoline zoom and the continue zoom each write the
    // camera zoom; the newest writer owns it and the one before stops writing.
    int takezoom() { return ++zoomtoken; }
    /// Writes the zoom when `token` still owns it; false once a newer writer took over.
    bool setzoom(int token, float zoom);
    int zoomtoken = 0;
    int crashzoom = -1;
    /// gameover has run (the countdown, the ad and a skipped continue may all end the offer).
    bool gameoverdone = false;
    /// The trampoline routine holds g.paused and gives it back if the runner goes first.
    bool holdingpause = false;
    /// The garbage can of the last dive into one (bursts on the continue).
    engine::Ref<engine::GameObject> crashedcan;
    /// An obstacle met by the dive or by contact: "hit" to it, then the can or the ground.
    void hitobstacle(engine::GameObject* obstacleObject, bool bycontact);
    engine::Connection adoutcome_;
    /// Raise the energy boost (to the runner's bar) and the crash.
    void boostenergy();
    void crashbank();
};
