/*
 * Moves an object home by one of two per-frame rules, chosen by bounceMode: accelerate towards
 * home and rebound there, or close a fixed fraction of the remaining distance. Both start from the
 * home position stored in `awaken`.
 */
#include "framework/automovegameobject.hpp"

#include <algorithm>

#include "framework/zub_motion.hpp"

ENGINE_DEFINE_TYPE(automovegameobject, "automovegameobject") {
    t.field("delay", &automovegameobject::delay);
    t.field("deltaX", &automovegameobject::deltaX);
    t.field("deltaY", &automovegameobject::deltaY);
    t.field("dv", &automovegameobject::dv);
    t.field("bounceMode", &automovegameobject::bounceMode);
    t.field("bouncediv", &automovegameobject::bouncediv);
    t.field("alwaysVisible", &automovegameobject::alwaysVisible);
}

void automovegameobject::awaken() {
    xx = x();
    yy = y();
    if (bounceMode) {
        // The minus sign aims speed and acceleration at home: deltaX 100 gives a speed of -20 and
        // an acceleration of -2 per frame.
        xs = deltaX / -5.f;
        ys = deltaY / -5.f;
        xgrav = xs / 10.f;
        ygrav = ys / 10.f;
    }
    if (!alwaysVisible) setpos(-999, -999);
    timestart = zub::detail::realTime();
}

void automovegameobject::update() {
    if (!begin) {
        if (zub::detail::realPassed(timestart, delay)) {
            if (!alwaysVisible) setpos(xx + deltaX, yy + deltaY);
            begin = true;
        }
        return;
    }
    if (bounceMode) {
        xs += xgrav;
        ys += ygrav;
        nx = x() + xs;
        ny = y() + ys;
        // The sign of deltaX tells which side the object came from, and so what counts as passing
        // home. It is put back on home and its reversed speed is cut by `bouncediv`.
        if ((deltaX < 0 && nx > xx) || (deltaX > 0 && nx < xx)) {
            nx = xx;
            xs = -(xs * bouncediv);
            // Only the first rebound on either axis changes the factor, for example from 0.3 to
            // 0.6.
            if (!uda) {
                uda = true;
                bouncediv = std::min(2.f * bouncediv, 0.7f);
            }
        }
        if ((deltaY < 0 && ny > yy) || (deltaY > 0 && ny < yy)) {
            ny = yy;
            ys = -(ys * bouncediv);
            if (!uda) {
                uda = true;
                bouncediv = std::min(2.f * bouncediv, 0.7f);
            }
        }
        setpos(nx, ny);
    } else if (dv != 0.f) {
        // With `dv` 3 an object 90 away has 60 left after one frame and 40 after two.
        x(x() + (xx - x()) / dv);
        y(y() + (yy - y()) / dv);
    }
    if (zub::detail::realPassed(timestart, delay + 5.f)) setEnabled(false);
}
