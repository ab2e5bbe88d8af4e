/*
 * Cycles without end through three pages of pop-ups filled with sample data. For each page the
 * routine clears what the last one left, sets the values in g that the pops read, makes the pops
 * and waits a number of frames. It overwrites g.bgnow, g.multiplier, g.pts and g.spaceclearbonus
 * and does not restore them.
 */
#include "interface/popupreview.hpp"

#include "engine/core/game_object.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/field_access.hpp"
#include "framework/zub.hpp"
#include "framework/zub_popups.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(PopupReview, "PopupReview") {
    t.field("pageFrames", &PopupReview::pageFrames);
}

namespace {

// Kills the parentless objects whose names end in "(Clone)". The suffix is 7 characters long, so
// the size test asks for at least one character before it.
void clearpops() {
    for (engine::GameObject* o : zub::findallgameobjects())
        if (o->name().size() > 7 && o->name().ends_with("(Clone)") && !o->transform().parent())
            zub::kill(o, 0);
}

}  // namespace

void PopupReview::started() {
    engine::startRoutine(*this, pages());
}

engine::Routine PopupReview::pages() {
    // This is a third of the page, whatever the name says: 120 frames give 40. The late pops of
    // pages two and three appear after those 40 frames and have the other 80 to show.
    const int quarter = pageFrames / 3;
    for (;;) {
        clearpops();
        g.bgnow = kBgStreet;
        // Set before the banners are made, since popmultiplier takes its number from g.multiplier
        // when it starts.
        g.multiplier = 3;
        g.pts = 10;
        zub::popmessage("Game reset.", 0, -1.2f, nullptr, "all", 0, 0, 10);
        commonclass::popcoins(4, 3.f, 2.6f);
        commonclass::popscoremessage(4, 10, 0, -0.1f);
        zub::make("popmultiplier", 0, 1.2f, nullptr, "all", 0);
        co_await engine::waitFrames(pageFrames);

        clearpops();
        zub::pophint(2, 0, 1.0f, nullptr, "all", 0, 0, 10);
        zub::popskor(250, -1.8f, -0.6f, nullptr, "all", 0, 0, 10);
        zub::popbonusname(engine::Localization::translate("$trampoline"), 1.6f, -0.6f, nullptr,
                          "all", 0, 0, 10);
        co_await engine::waitFrames(quarter);
        engine::GameObject* hits = zub::make("pophits", 0, -0.2f, nullptr, "all", 0);
        // The fields are filled right after make, so that they are in place when pophits::started
        // builds its labels from them.
        zub::setField(hits, "pophits", "got", 12);
        zub::setField(hits, "pophits", "skor", 360);
        co_await engine::waitFrames(pageFrames - quarter);

        clearpops();
        // Has to change before popstageclear is made: its loop calls die as soon as g.bgnow is at
        // or below kBgEarthMax. The default page of 120 frames also leaves room for the rain,
        // which needs 50.
        g.bgnow = kBgSpace;
        g.spaceclearbonus = 150;
        zub::make("popstageclear", 0, 0.4f, nullptr, "all", 0);
        engine::GameObject* info = zub::make("enemyinfo", 2.f, 2.6f, nullptr, "all", 0);
        zub::setField(info, "enemyinfo", "num", 3);
        zub::setField(info, "enemyinfo", "inline", engine::Value{true});
        zub::setField(info, "enemyinfo", "firstinline", engine::Value{true});
        zub::setField(info, "enemyinfo", "nama", std::string("en12"));
        co_await engine::waitFrames(quarter);
        engine::GameObject* earn = zub::make("popearning", 1.5f, -0.9f, nullptr, "all", 0);
        zub::setField(earn, "popearning", "skor", 420);
        zub::setField(earn, "popearning", "tips", 35);
        co_await engine::waitFrames(pageFrames - quarter);
    }
}
