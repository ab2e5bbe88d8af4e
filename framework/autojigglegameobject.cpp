/*
 * `awaken` stores the home position and prepares the jiggle; `update` waits out the delay, brings
 * the object back and then advances the scale each frame until it disables itself.
 */
#include "framework/autojigglegameobject.hpp"

#include "framework/zub_motion.hpp"
#include "framework/zub_sound.hpp"

ENGINE_DEFINE_TYPE(autojigglegameobject, "autojigglegameobject") {
    t.field("delay", &autojigglegameobject::delay);
    t.field("jiggleTime", &autojigglegameobject::jiggleTime);
    t.field("fromScale", &autojigglegameobject::fromScale);
    t.field("toScale", &autojigglegameobject::toScale);
    t.field("dv", &autojigglegameobject::dv);
    t.field("dvstep", &autojigglegameobject::dvstep);
    t.field("jellyMode", &autojigglegameobject::jellyMode);
    t.field("alwaysVisible", &autojigglegameobject::alwaysVisible);
    t.field("sfx", &autojigglegameobject::sfx);
}

void autojigglegameobject::awaken() {
    xx = x();
    yy = y();
    // Home must be read into `xx` and `yy` before this, or the parked position would be taken for
    // it.
    if (!alwaysVisible) setpos(-999, -999);
    zub::initjiggle(go, fromScale, toScale, 0, dv, dvstep, false);
    timestart = zub::detail::realTime();
}

void autojigglegameobject::update() {
    if (!begin) {
        if (zub::detail::realPassed(timestart, delay)) {
            if (!alwaysVisible) setpos(xx, yy);
            if (!sfx.empty()) zub::playsound(sfx, 1, 0);
            begin = true;
        }
        return;
    }
    zub::jiggling(go);
    // `timestart` is not reset when the delay ends, so the delay is added again here to leave five
    // seconds of movement.
    if (zub::detail::realPassed(timestart, delay + 5.f)) setEnabled(false);
}
