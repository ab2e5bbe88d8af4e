/*
 * Recolours sprites and rich text, and turns hexadecimal text or a point in time into a colour.
 * The setters write straight into the components they are given or find on an object. The hex
 * reader strips prefixes, then builds the colour from pairs of digits. The looping gradient turns
 * the engine's clock into a phase and leaves the blending to the plain evaluation.
 */
#include "framework/zub_color.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_internal.hpp"

// Keys must be in ascending time order, as the scan stops at the first key not below t. With keys
// at 0 and 0.5, t = 0.25 gives 0.25 / 0.5, an even blend.
engine::Color zub::Gradient::evaluate(float t) const {
    if (keys.empty()) return engine::Color::white();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, c1] = keys[i];
        if (t > t1) continue;
        const auto& [t0, c0] = keys[i - 1];
        const float span = t1 - t0;
        return span > 0.f ? engine::Color::lerpUnclamped(c0, c1, (t - t0) / span) : c1;
    }
    return keys.back().second;
}

void zub::tint(engine::SpriteBase* sprite, engine::Color c) {
    if (!sprite) return;
    sprite->color = engine::Color(c.r, c.g, c.b, c.a * sprite->alpha());
}

void zub::setalpha(engine::SpriteBase* sprite, float value) {
    if (sprite) sprite->setAlpha(value);
}

void zub::setalpha(engine::GameObject* o, float value) {
    zub::detail::forActiveTree(o, [value](engine::GameObject& obj) {
        for (engine::SpriteBase* s : obj.getComponents<engine::SpriteBase>())
            s->setAlpha(value);
        for (engine::RichTextLabel* l : obj.getComponents<engine::RichTextLabel>())
            l->setAlpha(value);
    });
}

void zub::setcolor(engine::GameObject* o, engine::Color c) {
    if (!o) return;
    if (engine::SpriteBase* s = o->getComponent<engine::SpriteBase>()) s->color = c;
}

void zub::setcolor(engine::Transform* t, engine::Color c) {
    setcolor(go(t), c);
}

engine::Color zub::alpha(float value) {
    return {1, 1, 1, value};
}

namespace {
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
// The caller must make sure that at + 1 is inside the text. "80" gives 8 * 16 + 0 = 128, so about
// 0.502.
bool hexByte(const std::string& s, size_t at, float& out) {
    const int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / 255.f;
    return true;
}
void eraseAll(std::string& s, std::string_view what) {
    // The search restarts from the front after each cut, so a match formed by the cut goes too:
    // "00xx" becomes "0x", then nothing.
    for (size_t p; (p = s.find(what)) != std::string::npos;)
        s.erase(p, what.size());
}
}  // namespace

engine::Color zub::hex2color(std::string_view text) {
    std::string s(text);
    eraseAll(s, "0x");
    eraseAll(s, "#");
    engine::Color c(1, 1, 1, 1);
    // The length test comes first, so no pair is read past the end.
    const bool ok = s.size() >= 6 && hexByte(s, 0, c.r) && hexByte(s, 2, c.g) &&
                    hexByte(s, 4, c.b) && (s.size() != 8 || hexByte(s, 6, c.a));
    if (!ok) {
        trace("zub.hex2color: '" + std::string(text) + "' is not a hexadecimal colour");
        return engine::Color::white();
    }
    if (s.size() != 8) c.a = 1.f;
    return c;
}

std::string zub::color2hex(Color32 c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

engine::Color zub::getgradientcolor(const Gradient& gradient, float duration) {
    // Written as a negation so that NaN also takes this way out.
    if (!(duration > 0.f)) return gradient.evaluate(0.f);
    engine::Engine* e = engine::Engine::current();
    const float now = e ? static_cast<float>(e->time().time()) : 0.f;
    // The phase jumps back to 0 after each duration: at 7 seconds with a duration of 2 it is 1 / 2
    // = 0.5.
    const float phase = std::clamp(std::fmod(now, duration) / duration, 0.f, 1.f);
    return gradient.evaluate(phase);
}

void zub::switchshader(engine::SpriteBase* sprite, std::string_view shadername) {
    if (!sprite || shadername.empty()) return;
    if (!engine::ShaderRegistry::contains(shadername)) {
        trace("zub.switchshader: shader '" + std::string(shadername) + "' not found");
        return;
    }
    sprite->shader = std::string(shadername);
}
