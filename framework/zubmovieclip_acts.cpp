// zubmovieclip, its acts: named sub-displays (clips, part animations, pictures) made on first
// use and switched by name.
#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubclip.hpp"
#include "framework/zubmovieclip.hpp"
#include "state/g.hpp"

void zubmovieclip::act(const std::string& newact) {
    if (newact.empty()) {
        disableacts();
    } else if (newact == _act) {
        // After resetact() _act is empty, so the same name gets past this test and switchact()
        // restarts the act.
        return;
    } else if (acttype.count(newact)) {
        switchact(newact);
    } else {
        setupact(newact);
    }
}

void zubmovieclip::setupact(const std::string& newact) {
    // Hidden before the lookup, so an unknown name leaves no act on show and _act empty.
    disableacts();
    engine::GameObject* made = nullptr;
    std::string kind;
    // The order settles duplicates: a name registered as both clip and picture becomes a clip.
    if (g.zubclips.count(newact)) {
        made = zub::attachmovie(newact, 0, 0, tr, sortinglayer, sortingorder);
        kind = "zubclip";
    } else if (g.zubani.count(newact)) {
        made = zub::attachani(newact, 0, 0, tr, sortinglayer, sortingorder, false);
        kind = "zubani";
    } else if (g.zubpic.count(newact)) {
        made = zub::attachpic(newact, 0, 0, tr, sortinglayer, sortingorder, 0, 0);
        kind = "zubpic";
    }
    if (!made) {
        zub::trace(go->name() + ": setup act failed! " + newact + " not found!");
        reapplyLook();
        return;
    }
    acttype[newact] = kind;
    actdict[newact] = made;
    _act = newact;
    actgo = made;
    reapplyLook();
}

void zubmovieclip::switchact(const std::string& newact) {
    auto it = newact.empty() ? actdict.end() : actdict.find(newact);
    engine::GameObject* target = it == actdict.end() ? nullptr : it->second.get();
    if (!target) {
        // An act destroyed from outside counts as missing rather than a dangling object.
        zub::trace("Switchact error! Act " + newact + " not found!");
        // Unlike a failed setupact(), this leaves the current act on show.
        return;
    }
    // Has to come before the activation and the assignments below, since it hides every act, the
    // target included, and clears actgo and _act.
    disableacts();
    target->setActive(true);
    actgo = target;
    if (auto* clip = target->getComponent<zubclip>()) clip->gotoandplay(1);
    if (auto* ani = target->getComponent<zubanimation>()) ani->gotoandplay(0);
    _act = newact;
    // Tint and shader skip inactive objects, so the act may have missed changes while hidden; it
    // must be active by now to receive them.
    reapplyLook();
}

void zubmovieclip::disableacts() {
    for (auto& [name, obj] : actdict)
        if (obj) obj->setActive(false);
    actgo = nullptr;
    _act.clear();
}
