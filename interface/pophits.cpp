/*
 * Writes a hit count and a score into two labels, pops the object in and schedules its removal.
 * started looks up only the children and labels that are still unset, so refs filled in beforehand
 * are kept.
 */
#include "interface/pophits.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_label.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zubcall.hpp"
#include "interface/popups.hpp"

ENGINE_DEFINE_TYPE(pophits, "pophits") {
    t.field("got", &pophits::got);
    t.field("skor", &pophits::skor);
    t.field("message", &pophits::message);
    t.field("hits", &pophits::hits);
    t.field("txt", &pophits::txt);
    t.field("tmphits", &pophits::tmphits);
    t.field("tmptxt", &pophits::tmptxt);
}

namespace {
engine::RichTextLabel* labelof(engine::GameObject* o) {
    return o ? o->getComponent<engine::RichTextLabel>() : nullptr;
}
}  // namespace

void pophits::awaken() {
    popups::noted("pophits", go);
}

void pophits::started() {
    if (!hits) hits = getchild("hits");
    if (!txt) txt = getchild("text");
    // The children must be looked up before their labels. labelof accepts null, so a missing child
    // just leaves its label unset and its text unwritten.
    if (!tmphits) tmphits = labelof(hits.get());
    if (!tmptxt) tmptxt = labelof(txt.get());
    if (engine::RichTextLabel* l = tmphits.get()) l->setText(std::to_string(got) + " Hits!");
    if (engine::RichTextLabel* l = tmptxt.get()) l->setText(std::to_string(skor));
    zub::jiggle(tr, 2.f, 1.f, 0.9f, 1, true, 0.f);
    // The delayed callback holds a ref instead of `this`, so nothing is called on the object if it
    // goes before the 0.8 s are over.
    engine::Ref<pophits> self(this);
    zub::coroutine(
        [self] {
            if (pophits* p = self.get()) p->die();
        },
        0.8f, false, engine::Ref<engine::Object>(go));
}
