// zubmovieclip, its look: alpha, tint and shader, spread to the display objects below.
#include "engine/core/engine.hpp"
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

// Depth first, children in order; below an object with a zubmovieclip the clip spreads
// further itself. Recursive rather than with a stack of its own: this runs for every part whose
// alpha changes, every tick, and the hooks it calls never change the hierarchy.
template <class F>
void visitBelow(const engine::Transform& t, F& fn) {
    const auto& ch = t.children();
    for (size_t i = 0; i < ch.size(); ++i) {
        engine::GameObject& o = ch[i]->gameObject();
        if (!o.isAlive() || !o.activeInHierarchy()) continue;
        bool any = false;
        const auto& cs = o.components();
        for (size_t k = 0; k < cs.size(); ++k) {
            engine::Component* c = cs[k].get();
            if (!c->isAlive() || !c->type().isA(zubmovieclip::staticType())) continue;
            fn(*static_cast<zubmovieclip*>(c));
            any = true;
        }
        if (!any) visitBelow(*ch[i], fn);
    }
}

}  // namespace

template <class F>
void zubmovieclip::forBelow(F&& fn) {
    engine::Engine* e = engine::Engine::current();
    if (!e) {
        visitBelow(*tr, fn);
        return;
    }
    // Most display objects have no clip below and spread every frame their alpha changes:
    // the walk is remembered until the hierarchy changes.
    const uint64_t version = e->hierarchyVersion();
    if (belowVersion_ != version) {
        below_.clear();
        auto collect = [this](zubmovieclip& m) { below_.push_back(&m); };
        visitBelow(*tr, collect);
        belowVersion_ = version;
    }
    for (size_t i = 0; i < below_.size(); ++i) {
        fn(*below_[i]);
        if (e->hierarchyVersion() != version) {
            // A hook changed the hierarchy, so the list may hold the dead: walk it afresh.
            // Setting a look again to the same value does nothing.
            visitBelow(*tr, fn);
            return;
        }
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
