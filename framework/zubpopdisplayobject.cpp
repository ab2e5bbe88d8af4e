/*
 * Shows named content for a limited time and then destroys itself. popdisplayobject() builds the
 * object from a template and fills in the fields, which started() reads on the first frame to
 * attach the content and choose the timing. In seconds mode a delayed call ends the object; in
 * frames mode loop() runs the fade-in, the countdown and the fade-out in turn, working on the
 * content's alpha.
 */
#include "framework/zubpopdisplayobject.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubcall.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(zubpopdisplayobject, "zubpopdisplayobject") {
    t.field("time", &zubpopdisplayobject::time);
    t.field("jiggle", &zubpopdisplayobject::jiggle);
    t.field("fadein", &zubpopdisplayobject::fadein);
    t.field("fadeout", &zubpopdisplayobject::fadeout);
    t.field("inFrames", &zubpopdisplayobject::inFrames);
}

void zubpopdisplayobject::started() {
    const std::string name = go->name();
    engine::GameObject* holder = getchild("a");
    engine::Transform* under = holder ? &holder->transform() : tr;
    engine::GameObject* content = nullptr;
    if (g.zubclips.count(name))
        content = zub::attachmovie(name, 0, 0, under, sortinglayer, sortingorder);
    else if (g.zubani.count(name))
        content = zub::attachani(name, 0, 0, under, sortinglayer, sortingorder, false);
    else if (g.zubpic.count(name))
        content = zub::attachpic(name, 0, 0, under, sortinglayer, sortingorder, 0, 0);
    if (!content) zub::trace("popdisplayobject error! " + name + " not found.");
    it = content;
    mc = content ? content->getComponent<zubmovieclip>() : nullptr;
    if (jiggle) zub::jiggle(tr, 1.6f, 1, 0.8f, 1, true, 0);
    if (fadein > 0)
        if (zubmovieclip* m = mc.get()) m->alpha(0);
    if (!inFrames) {
        // The object may be destroyed before the time is up, so the delayed call holds a Ref and
        // tests it.
        engine::Ref<zubpopdisplayobject> self(this);
        zub::coroutine(
            [self] {
                if (zubpopdisplayobject* p = self.get()) p->die();
            },
            time, false, self);
    } else {
        // The fraction is dropped: 2.9 counts as 2 frames.
        d = static_cast<int>(time);
    }
}

void zubpopdisplayobject::loop() {
    if (!inFrames) return;
    zubmovieclip* m = mc.get();
    if (fadein > 0) {
        // Without content there is nothing to fade in; the countdown starts at once.
        const float a = m ? m->alpha() + fadein : 1.f;
        if (a >= 1) {
            if (m) m->alpha(1);
            // Zero marks the fade-in as done, and the countdown starts on the next frame. With
            // fadein 0.25 the alpha goes 0.25, 0.5, 0.75, 1 in four frames.
            fadein = 0;
        } else {
            // m cannot be null here: without content a is 1 and the branch above is taken.
            m->alpha(a);
        }
        return;
    }
    // With time 3, d goes 2, 1, 0 and the third frame passes the test below. It keeps falling
    // afterwards, so each later frame of the fade-out passes too.
    d -= 1;
    if (d > 0) return;
    if (fadeout != 0 && m) {
        const float a = m->alpha() - fadeout;
        m->alpha(a);
        if (a <= 0) die();
    } else {
        die();
    }
}

engine::GameObject* zub::popdisplayobject(const std::string& name, float x, float y,
                                          engine::Transform* parent,
                                          const std::string& sortinglayer, int sortingorder,
                                          float time, bool jiggle, float fadein, float fadeout,
                                          bool inFrames) {
    engine::GameObject* o = make("zubpopdisplayobject", x, y, parent, sortinglayer, sortingorder);
    if (!o) return nullptr;
    // The name is the key started() looks up, so it must be set before the first frame.
    o->setName(name);
    if (auto* p = o->getComponent<zubpopdisplayobject>()) {
        p->time = time;
        p->fadein = fadein;
        p->fadeout = fadeout;
        p->jiggle = jiggle;
        p->inFrames = inFrames;
    }
    return o;
}
