/*
 * Ties one badge object to one achievement and animates it as the selection changes. At the start
 * the number is read from the object's name and checked, then the matching picture is attached;
 * after that each loop compares g.selecteditem with the number. A badge that fails either check
 * keeps idx 0 and stays inert.
 */
#include "interface/badgebox.hpp"

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "interface/achievementtext.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(badgebox, "badgebox") {
    t.field("idx", &badgebox::idx);
    t.field("sizebig", &badgebox::sizebig);
    t.field("sizenormal", &badgebox::sizenormal);
    t.field("uda", &badgebox::uda);
}

namespace {

// Attached pictures come from a plain template; they are drawn by the cameras that draw the
// badge.
void takerenderlayer(engine::GameObject* o, int layer) {
    if (!o) return;
    // An explicit stack walks the whole tree below the picture, so nested children get the layer
    // as well.
    std::vector<engine::Transform*> stack{&o->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().setRenderLayer(layer);
        for (engine::Transform* c : t->children())
            stack.push_back(c);
    }
}

}  // namespace

// The clone suffix is cut first, then the digits are joined: "badge10(Clone)" gives 10, and
// "badge1_2" would give 12. On failure `out` is left untouched.
bool badgebox::indexfromname(std::string_view name, int& out) {
    constexpr std::string_view kClone = "(Clone)";
    if (size_t at = name.find(kClone); at != std::string_view::npos)
        name = std::string_view(name).substr(0, at);
    std::string digits;
    for (char c : name)
        if (c >= '0' && c <= '9') digits += c;
    // Six digits reach at most 999999, which fits an int, so stoi cannot overflow.
    if (digits.empty() || digits.size() > 6) return false;
    out = std::stoi(digits);
    return true;
}

std::string badgebox::picturefor(int n) {
    const bool unlocked =
        n >= 0 && static_cast<size_t>(n) < g.achievements.size() && g.achievements[n] != 0;
    return "badge" + std::to_string(n) + (unlocked ? "b" : "a");
}

void badgebox::started() {
    idx = 0;
    uda = 0;
    int n = 0;
    if (!indexfromname(go->name(), n)) {
        zub::trace("badgebox: '" + go->name() + "' holds no badge number; skipped");
        return;
    }
    if (!achievementindexok(n, "badgebox '" + go->name() + "'")) return;
    // Set only after both checks, because loop() takes any nonzero idx as valid.
    idx = n;
    engine::GameObject* p = zub::attachpic(picturefor(idx), 0, 0, tr, "stats", 400);
    takerenderlayer(p, go->renderLayer());
    zub::setscale(go, 1, 1);
}

void badgebox::loop() {
    if (idx == 0) return;
    // uda lets each change of selection start one tween instead of a new one on every loop.
    if (g.selecteditem == idx && uda == 0) {
        engine::tween::scaleTo(*tr, sizebig, 0.7f).setEase(engine::Ease::InOutBack);
        uda = 1;
    } else if (g.selecteditem != idx && uda == 1) {
        engine::tween::scaleTo(*tr, sizenormal, 0.5f).setEase(engine::Ease::InOutBack);
        uda = 0;
    }
}
