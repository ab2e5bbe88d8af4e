/*
 * Puts up a text with an optional box, pops it in, waits and shrinks it away. runcycle does the
 * preparation: it finds the text, sets the draw orders, applies the term, removes the previous
 * pop, records itself in g.lastpopmessage and hides its children. The show routine then carries
 * the pop through its timed steps up to die. Subclasses change what appears through setall, and
 * the counters in g.sortingorders are shared by the pops of a layer.
 */
#include "interface/popmessage.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(popmessage, "popmessage") {
    t.field("delay", &popmessage::delay);
    t.field("waktu", &popmessage::waktu);
    t.field("message", &popmessage::message);
    t.field("txt", &popmessage::txt);
    t.field("tmp", &popmessage::tmp);
    t.field("fitBoxToText", &popmessage::fitBoxToText);
    t.field("fitBoxMargin", &popmessage::fitBoxMargin);
    t.method("setall", &popmessage::setall);
}

void popmessage::awaken() {
    popups::noted(kind(), go);
}

void popmessage::started() {
    runcycle();
}

void popmessage::runcycle() {
    popups::directlabels(go);
    if (engine::GameObject* text = getchild("text")) {
        txt = text;
        tmp = text->getComponent<engine::RichTextLabel>();
    }
    applydepth();
    if (!message.empty()) popups::showterm(txt.get(), message);
    fitBoxMargin = std::max(fitBoxMargin, 10);
    // The comparison with `go` keeps a pop from killing itself when it is already the recorded
    // one.
    if (engine::GameObject* previous = g.lastpopmessage.get(); previous && previous != go)
        zub::kill(previous, 0);
    g.lastpopmessage = go;
    // Hidden first: the show routine may resume at once when there is no delay.
    zub::setactivechildren(go, false);
    engine::startRoutine(*this, show());
}

void popmessage::applydepth() {
    const std::string layer = sortinglayer;
    if (layer.empty() || !zub::sortinglayeravailable(layer)) return;
    auto it = g.sortingorders.find(layer);
    // The first pop on a layer starts its counter at g.orderinlayermin. With a counter of 10 the
    // box gets 10 and the text 12, and the next pop starts at 13.
    if (it == g.sortingorders.end()) it = g.sortingorders.emplace(layer, g.orderinlayermin).first;
    const int counter = it->second;
    if (engine::RichTextLabel* label = tmp.get()) label->sortingOrder = counter + 2;
    if (engine::GameObject* box = getchild("box"))
        for (engine::Renderer* r : box->getComponents<engine::Renderer>())
            r->sortingOrder = counter;
    zub::updatedepth(layer, 3);
}

void popmessage::setall() {
    zub::setactivechildren(go, true);
}

engine::Routine popmessage::show() {
    co_await engine::waitSeconds(delay);
    setall();
    zub::playsound("zpop", 1, 0);
    // The box is fitted at the end of the frame in which setall activated the text, so it is
    // measured against a label that is already showing.
    co_await engine::endOfFrame();
    if (fitBoxToText)
        if (engine::GameObject* box = getchild("box"))
            zub::fitbox(box->getComponent<engine::SlicedSprite>(), tmp.get(),
                        static_cast<float>(fitBoxMargin));
    setscale(1.7f, 1.7f);
    engine::tween::scaleTo(*tr, 1.f, 0.7f).setEase(engine::Ease::OutElastic);
    // With `waktu` at 0 there is no wait here, so the pop-in is cut at once and the closing shrink
    // starts from near 1.7.
    if (waktu > 0) co_await engine::waitSeconds(waktu);
    // The close also cuts a pop-in still running.
    engine::tween::killTweensOf(*tr);
    engine::Ref<popmessage> self(this);
    engine::tween::scaleTo(*tr, 0.01f, 0.2f).onComplete(
        [self] {
            if (popmessage* p = self.get()) p->die();
        },
        go);
}
