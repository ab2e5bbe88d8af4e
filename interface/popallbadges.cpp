#include "interface/popallbadges.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "interface/achievementtext.hpp"
#include "interface/popachievementinfo.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(popallbadges, "popallbadges") {
    t.field("popinfo", &popallbadges::popinfo);
    t.field("clickidx", &popallbadges::clickidx);
    t.method("onclick", &popallbadges::onclick);
    t.method("close", &popallbadges::close);
    t.method("onscrolling", &popallbadges::onscrolling);
    t.method("select1", &popallbadges::select1);
    t.method("select2", &popallbadges::select2);
    t.method("select3", &popallbadges::select3);
    t.method("select4", &popallbadges::select4);
    t.method("select5", &popallbadges::select5);
    t.method("select6", &popallbadges::select6);
    t.method("select7", &popallbadges::select7);
    t.method("select8", &popallbadges::select8);
    t.method("select9", &popallbadges::select9);
    t.method("select10", &popallbadges::select10);
}

void popallbadges::started() {
    zub::disableallbuttons(2);
    zub::enablebuttonsinchildren(go);
    g.selecteditem = -1;
}

void popallbadges::onclick(int n) {
    if (engine::tween::isTweening(*tr) || closing_) return;
    if (!achievementindexok(n, "popallbadges")) return;
    g.selecteditem = n;
    if (popachievementinfo* info = popinfo.get()) {
        info->show(n);
        infoused_ = true;
    }
}

void popallbadges::close() {
    if (engine::tween::isTweening(*tr) || closing_) return;
    closing_ = true;
    engine::tween::playById(engine::TweenId{std::string("fadeoutpopallbadges")});
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, -5.f, 0.6f)
        .setRelative(true)
        .setEase(engine::Ease::InQuart)
        .onComplete([this] { die(); }, engine::Ref<engine::Object>(this));
}

void popallbadges::onscrolling() {
    clickidx = -1;
}

void popallbadges::removed() {
    // Closed with the panel perhaps still up (the back key): its level goes back first, so the
    // levels are restored in the reverse order of opening. Again after a normal close it only
    // repeats states that the list's own level then restores.
    if (infoused_) zub::enableallbuttons(5);
    zub::enableallbuttons(2);
}
