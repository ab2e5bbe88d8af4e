// zubmovieclip, its look: alpha, tint and shader, spread to the display objects below.
#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zubmovieclip.hpp"

namespace {
float sq(float v) {
    return v * v;
}
float colorDistance(const engine::Color& a, const engine::Color& b) {
    return sq(a.r - b.r) + sq(a.g - b.g) + sq(a.b - b.b) + sq(a.a - b.a);
}
constexpr float kTintEpsilon = 1e-10f;
}  // namespace

template <class F>
void zubmovieclip::forBelow(F&& fn) {
    std::vector<engine::Transform*> stack(tr->children().rbegin(), tr->children().rend());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::GameObject& o = t->gameObject();
        if (!o.isAlive() || !o.activeInHierarchy()) continue;
        auto mcs = o.getComponents<zubmovieclip>();
        if (!mcs.empty()) {
            for (zubmovieclip* m : mcs)
                fn(*m);  // each spreads further itself
            continue;
        }
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(*it);
    }
}

float zubmovieclip::shownAlpha() const {
    return _alpha * _tint.a;
}

void zubmovieclip::alpha(float value) {
    if (value == _alpha) return;
    spreadAlpha(value);
}

void zubmovieclip::spreadAlpha(float value) {
    _alpha = value;
    if (engine::SpriteBase* s = sprite.get()) s->setAlpha(shownAlpha());
    forBelow([value](zubmovieclip& m) { m.alpha(value); });
    for (auto& [name, obj] : actdict)
        if (obj)
            if (auto* m = obj->getComponent<zubmovieclip>()) m->alpha(value);
}

void zubmovieclip::tint(engine::Color value) {
    if (colorDistance(_tint, value) < kTintEpsilon) return;
    spreadTint(value);
}

void zubmovieclip::spreadTint(engine::Color value) {
    _tint = value;
    // The object's alpha, not the sprite's current one, so that re-tinting never compounds.
    if (engine::SpriteBase* s = sprite.get())
        s->color = engine::Color(value.r, value.g, value.b, shownAlpha());
    forBelow([value](zubmovieclip& m) { m.tint(value); });
}

void zubmovieclip::shader(const std::string& value) {
    if (value == _shader) return;
    spreadShader(value);
}

void zubmovieclip::spreadShader(const std::string& value) {
    _shader = value;
    if (engine::SpriteBase* s = sprite.get(); s && !value.empty()) s->shader = value;
    forBelow([&value](zubmovieclip& m) { m.shader(value); });
}

void zubmovieclip::reapplyLook() {
    // Forced: the stored values are the object's look, and the act may not have it yet.
    spreadTint(_tint);
    spreadShader(_shader);
    // Acts are made at alpha 1 and take every alpha change while hidden, so 1 is not spread.
    if (_alpha != 1) spreadAlpha(_alpha);
}
