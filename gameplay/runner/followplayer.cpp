/*
 * Eases the camera towards a spot behind and below the runner by covering a fraction of the
 * remaining distance each frame. The divisors xdiv and ydiv set that fraction and change with
 * jumps and height, so they carry over from frame to frame. A shake is laid over the result, its
 * sign taken from whether the counter is odd or even.
 */
#include "gameplay/runner/followplayer.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(followplayer, "followplayer") {
    t.field("pl", &followplayer::pl);
    t.field("cam2", &followplayer::cam2);
    t.field("xspace", &followplayer::xspace);
    t.field("xspacenormal", &followplayer::xspacenormal);
    t.field("xspacecenter", &followplayer::xspacecenter);
    t.field("yspace", &followplayer::yspace);
    t.field("shake", &followplayer::shake);
    t.method("shakecam", &followplayer::shakecam);
    t.method("swaycamera", &followplayer::swaycamera);
}

void followplayer::started() {
    xspace = 2.5f;
    xspacenormal = 2.5f;
    xspacecenter = 6.f;
    yspace = 6.f;
    jd = 20;
    jumpnow = 0;
    shake = 0;
}

void followplayer::lateUpdate() {
    if (!udastarted || g.stopfollow) return;
    follow();
}

void followplayer::follow() {
    player* p = g.p.get();
    if (!p && pl) p = pl->getComponent<player>();
    if (!p) return;
    const float px = p->wx();
    const float py = p->wy();

    // Before the first jump a divisor of 1 closes the whole distance at once, so the camera does
    // not lag at all.
    if (jumpnow == g.jumpcount) {
        if (jumpnow == 0)
            xdiv = 1;
        else if (py > 0.5f)
            xdiv = std::max(8.f, xdiv - 1);  // faster and faster while in the air
        else
            xdiv = 20;
    } else {
        // A new jump: lag for jd frames before catching up.
        xdiv = 20;
        jd -= 1;
        if (jd <= 0) {
            jd = 20;
            // Takes the current count, so further jumps made during the lag are covered by it and
            // do not start another.
            jumpnow = g.jumpcount;
        }
    }

    xspace = xspacenormal;
    if (p->state == pencilstate) xspace = xspacecenter;
    if (p->state == crashstate) xspace = xspacenormal + 0.4f;

    float camx = x();
    // With 10 units to go, a divisor of 20 moves 0.5 this frame and a divisor of 8 moves 1.25.
    camx += (px - xspace - camx) / xdiv;
    if (shake > 0) {
        const float jolt = 0.05f + zub::randomf(0.2f);
        camx += shake % 2 == 1 ? -jolt : jolt;
    }
    x(camx);

    if (g.bgnow > kBgEarthMax) {
        // Special worlds keep the camera on the ground line (and the shake is not counted down).
        y(0);
        return;
    }
    if (g.uphigh && p->ys > -0.3f) {
        ydiv = 10;
        ny = std::max(0.f, py - yspace);
    } else {
        ny = std::max(0.f, py - 6.5f);
        // Coming from the 10 of the high view, the divisor needs 16 frames to reach 2, which makes
        // the camera gather speed instead of jerking down.
        ydiv = std::max(2.f, ydiv - 0.5f);
    }
    float camy = y();
    camy += (ny - camy) / ydiv;
    // Replaces the eased height while shaking: odd counts sit on the target, even ones a little
    // above it.
    if (shake > 0) camy = shake % 2 == 1 ? ny : ny + 0.05f + zub::randomf(0.2f);
    y(camy);
    shake = std::max(0, shake - 1);
}

void followplayer::swaycamera() {
    // The same id is set below, so a second call replaces the endless tween instead of adding
    // another.
    engine::tween::killById(engine::TweenId(std::string("xspace")));
    xspace = 1;
    engine::tween::to([this] { return xspace; }, [this](float v) { xspace = v; }, 2, 1, this)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setId("xspace");
}
