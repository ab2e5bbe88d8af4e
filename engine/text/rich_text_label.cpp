#include "engine/text/rich_text_label.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/template.hpp"
#include "engine/text/font_cache.hpp"
#include "engine/text/text_sprite_set.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(RichTextLabel, "RichTextLabel") {
    t.field("text", &RichTextLabel::text);
    t.field("font", &RichTextLabel::font);
    t.field("boldFont", &RichTextLabel::boldFont);
    t.field("fontSize", &RichTextLabel::fontSize);
    t.field("color", &RichTextLabel::color);
    t.field("alignment", &RichTextLabel::alignment);
    t.field("bold", &RichTextLabel::bold);
    t.field("rightToLeft", &RichTextLabel::rightToLeft);
    t.field("lineSpacing", &RichTextLabel::lineSpacing);
    t.field("maxWidth", &RichTextLabel::maxWidth);
    t.field("minFontSize", &RichTextLabel::minFontSize);
    t.field("wrap", &RichTextLabel::wrap);
    t.field("spriteSet", &RichTextLabel::spriteSet);
    t.field("shader", &RichTextLabel::shader);
    t.field("linkClicked", &RichTextLabel::linkClicked);
    t.method("setText", &RichTextLabel::setText);
}

namespace {
// Glyphs are rasterised at 200 pixels per world unit (the design's 640x1136 over 3.2x5.68),
// twice that with the 4x atlases.
float rasterScale() {
    return 100.f * static_cast<float>(std::max(2, SpriteCollection::variantScale()));
}
}  // namespace

void RichTextLabel::prepareFonts(const Template& tpl) {
    // Face and size, and whether its glyphs are laid out too or the face is only open.
    static std::map<std::pair<std::string, float>, bool> ready;
    // The fields a template leaves out; read once, since a label made here is a renderer of its
    // own (an id, a place in the renderer list).
    static const struct Defaults {
        std::string font, boldFont, spriteSet;
        float fontSize;
        bool bold;
    } defaults = [] {
        const RichTextLabel label;
        return Defaults{label.font, label.boldFont, label.spriteSet, label.fontSize, label.bold};
    }();
    tpl.forEachComponent([](const TypeInfo& type, const Template::FieldValues& fields) {
        if (!type.isA(RichTextLabel::staticType())) return;
        std::string face = defaults.font, boldFace = defaults.boldFont, set = defaults.spriteSet;
        float size = defaults.fontSize;
        bool isBold = defaults.bold;
        for (const auto& [field, value] : fields) {
            if (!field) continue;
            if (const auto* t = std::get_if<std::string>(&value.v)) {
                if (field->name == "font") face = *t;
                if (field->name == "boldFont") boldFace = *t;
                if (field->name == "spriteSet") set = *t;
            } else if (const auto* f = std::get_if<float>(&value.v)) {
                if (field->name == "fontSize") size = *f;
            } else if (const auto* b = std::get_if<bool>(&value.v)) {
                if (field->name == "bold") isBold = *b;
            }
        }
        auto prepare = [size](const std::string& f, bool glyphs) {
            auto [it, fresh] = ready.try_emplace({f, size}, glyphs);
            if (!fresh && (it->second || !glyphs)) return;
            it->second = glyphs;
            warmFont(f, size, rasterScale(), glyphs);
        };
        // Every layout opens the regular face for its line metrics; a bold label with a bold face
        // draws no glyph of it. One without a bold face draws the regular one emboldened, which
        // SDL_ttf does not keep: only real faces are worth laying out ahead.
        const bool boldFaced = isBold && text_detail::fontExists(boldFace);
        prepare(face, !boldFaced);
        if (boldFaced) prepare(boldFace, true);
        // Read and kept by the set cache; one that is missing is reported here, once.
        if (!set.empty()) TextSpriteSet::get(set);
    });
}

RichTextLabel::RichTextLabel() = default;
RichTextLabel::~RichTextLabel() = default;

const TextLayout& RichTextLabel::layout() const {
    // Asked for by every draw and bounds query: compared field by field, nothing built.
    const float scale = rasterScale();
    const size_t collections = SpriteCollection::registered().size();
    if (built_ && keyRasterScale_ == scale && keyCollections_ == collections && key_ == keyFields())
        return layout_;
    TextLayoutParams p;
    p.font = font;
    p.boldFont = boldFont;
    p.fontSize = fontSize;
    p.bold = bold;
    p.rightToLeft = rightToLeft;
    p.alignment = alignment;
    p.lineSpacing = lineSpacing;
    p.maxWidth = maxWidth;
    p.minFontSize = minFontSize;
    p.wrap = wrap;
    p.rasterScale = scale;
    auto set = spriteSet.empty() ? nullptr : TextSpriteSet::get(spriteSet);
    p.spriteSet = set.get();
    p.owner = name();
    // Bounds are asked for long before a first draw, and a headless run never draws.
    p.deferPixels = true;
    p.picturesNow = drawnSinceLayout_;
    drawnSinceLayout_ = false;
    layout_ = buildTextLayout(text, p);
    key_ = keyFields();
    keyRasterScale_ = scale;
    keyCollections_ = collections;
    built_ = true;
    ++builds_;
    return layout_;
}

const TextLayout& RichTextLabel::drawnLayout() const {
    layout();
    rasterise(layout_);
    return layout_;
}

void RichTextLabel::draw(RenderContext& ctx) {
    const TextLayout& l = drawnLayout();
    drawnSinceLayout_ = true;
    if (l.quads.empty()) return;
    const Mat4& m = transform().localToWorldMatrix();
    const BlendMode blend = ShaderRegistry::blendMode(shader);
    std::vector<RenderVertex> glyphs;
    std::vector<int> glyphIdx;
    auto quad = [&](std::vector<RenderVertex>& v, std::vector<int>& idx, const TextQuad& q,
                    Color c) {
        const int base = static_cast<int>(v.size());
        const Vec2 corners[4] = {{q.rect.xMin(), q.rect.yMin()},
                                 {q.rect.xMax(), q.rect.yMin()},
                                 {q.rect.xMax(), q.rect.yMax()},
                                 {q.rect.xMin(), q.rect.yMax()}};
        const Vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y},
                             {q.uvMax.x, q.uvMax.y},
                             {q.uvMax.x, q.uvMin.y},
                             {q.uvMin.x, q.uvMin.y}};
        for (int i = 0; i < 4; ++i) {
            const Vec4 p = m * Vec4(corners[i], 0.f, 1.f);
            v.push_back({Vec2(p.x, p.y), c, uvs[i]});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (const TextQuad& q : l.quads) {
        if (q.sprite) {
            if (!q.sprite->texture()) continue;
            std::vector<RenderVertex> v;
            std::vector<int> idx;
            quad(v, idx, q, Color(1, 1, 1, color.a));
            ctx.drawTriangles(q.sprite->texture(), v.data(), 4, idx.data(), 6, blend);
        } else {
            Color c =
                q.color ? Color(q.color->r, q.color->g, q.color->b, q.color->a * color.a) : color;
            quad(glyphs, glyphIdx, q, c);
        }
    }
    if (!glyphs.empty() && l.texture)
        ctx.drawTriangles(l.texture.get(), glyphs.data(), static_cast<int>(glyphs.size()),
                          glyphIdx.data(), static_cast<int>(glyphIdx.size()), blend);
}

bool RichTextLabel::hasBounds() const {
    return !layout().quads.empty();
}

Bounds RichTextLabel::worldBounds() const {
    const Rect r = layout().bounds;
    const Mat4& m = transform().localToWorldMatrix();
    Bounds b{Vec3(m * Vec4(r.xMin(), r.yMin(), 0.f, 1.f)), Vec3(0.f)};
    b.encapsulate(Vec3(m * Vec4(r.xMax(), r.yMin(), 0.f, 1.f)));
    b.encapsulate(Vec3(m * Vec4(r.xMax(), r.yMax(), 0.f, 1.f)));
    b.encapsulate(Vec3(m * Vec4(r.xMin(), r.yMax(), 0.f, 1.f)));
    return b;
}

Rect RichTextLabel::textBounds() const {
    const Bounds b = worldBounds();
    return {b.min().x, b.min().y, b.size().x, b.size().y};
}

std::string RichTextLabel::linkAt(Vec2 world) const {
    const Vec3 local = transform().inverseTransformPoint(Vec3(world, transform().position().z));
    for (const TextQuad& q : layout().quads) {
        if (q.link.empty()) continue;
        const Rect& r = q.rect;
        if (local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() &&
            local.y <= r.yMax())
            return q.link;
    }
    return {};
}

bool RichTextLabel::click(Vec2 world) {
    const std::string id = linkAt(world);
    if (id.empty()) return false;
    std::string linkText;
    for (const TextQuad& q : layout().quads)
        if (q.link == id) linkText += q.text;
    linkClicked.invoke(MessageArg{id});
    if (onLinkClicked) onLinkClicked(id, linkText);
    return true;
}

}  // namespace engine
