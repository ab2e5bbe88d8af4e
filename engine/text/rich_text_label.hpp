#pragma once
// A rich-text label in world space (markup in rich_text_parser.hpp). The text is laid out and
// rasterised once and cached until the text or a layout setting changes; colour and alpha only
// change vertex colours. `fontSize` and <size=N> are world units (the em size). Alignment
// anchors the text block at the object's origin and aligns its lines. Tagged colours replace
// the label's red, green and blue; the label's alpha always applies.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/tintable.hpp"
#include "engine/core/value.hpp"
#include "engine/l10n/text_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/text_layout.hpp"

namespace engine {

class Template;

class RichTextLabel : public Renderer, public Tintable, public TextTarget {
    ENGINE_TYPE(RichTextLabel, Renderer)

    RichTextLabel();
    ~RichTextLabel() override;

    std::string text;
    std::string font = "fonts/DejaVuSans";
    std::string boldFont = "fonts/DejaVuSans-Bold";
    float fontSize = 0.3f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool rightToLeft = false;
    float lineSpacing = 1.f;
    /// A label with a fixed box: its width (world units; 0: no box), the least size the text
    /// shrinks to when it is wider (0: it does not shrink), and whether it then wraps at spaces.
    float maxWidth = 0.f;
    float minFontSize = 0.f;
    bool wrap = false;
    std::string spriteSet = "text/spriteset";
    std::string shader = "BlendVertexColor";
    /// Invoked with the link id (text argument) when a link is clicked.
    EventList linkClicked;
    /// Called with the link id and the link's text when a link is clicked.
    std::function<void(const std::string& id, const std::string& text)> onLinkClicked;

    /// Shows new markup; the layout is rebuilt on the next draw or query.
    void setText(const std::string& t) override { text = t; }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    Color tintColor() const override { return color; }
    void setTintColor(Color c) override { color = c; }

    /// The current layout (rebuilt here when stale); local units before the transform. Its
    /// glyph texture is only drawn once the label is: see drawnLayout().
    const TextLayout& layout() const;
    /// The current layout with its glyph texture, as draw() uses it.
    const TextLayout& drawnLayout() const;
    /// World rectangle of the text block (axis-aligned); zero size for empty text.
    Rect textBounds() const;
    /// Id of the link under a world point; empty when none.
    std::string linkAt(Vec2 world) const;
    /// Hit-tests a click in world space; on a link, invokes linkClicked and onLinkClicked and
    /// returns true.
    bool click(Vec2 world);
    /// Readies the fonts (each face and size once per process) and the sprite sets every label
    /// in `tpl` is drawn with, so that a label's first layout in play does not open, hint or
    /// read them.
    static void prepareFonts(const Template& tpl);

    /// Layouts built so far (the cache test watches it).
    int layoutBuilds() const { return builds_; }

    void draw(RenderContext& ctx) override;
    Bounds worldBounds() const override;
    bool hasBounds() const override;

private:
    // What a layout depends on besides the raster scale and the atlases registered.
    auto keyFields() const {
        return std::tie(text, font, boldFont, spriteSet, fontSize, lineSpacing, alignment, bold,
                        rightToLeft, maxWidth, minFontSize, wrap);
    }
    using LayoutKey = std::tuple<std::string, std::string, std::string, std::string, float, float,
                                 TextAlignment, bool, bool, float, float, bool>;
    mutable TextLayout layout_;
    mutable LayoutKey key_;
    mutable float keyRasterScale_ = 0;
    mutable size_t keyCollections_ = 0;
    mutable bool built_ = false;
    // Drawn since its last layout: the next one is likely drawn too, and makes its pictures as
    // it measures.
    mutable bool drawnSinceLayout_ = false;
    mutable int builds_ = 0;
};

}  // namespace engine
