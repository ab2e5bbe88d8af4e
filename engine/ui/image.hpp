#pragma once
// Canvas graphics: a tinted rectangle over the element's RectTransform, optionally textured.
// Image is the plain coloured or textured panel; RawImage shows a texture through a uv
// rectangle (scrolling backgrounds). With `repeat`, a uv rectangle reaching past 0..1 tiles the
// texture instead of stretching its edge. The canvas group alpha above multiplies the colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/tintable.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Texture;

class Graphic : public Renderer, public Tintable {
    ENGINE_TYPE(Graphic, Renderer)

    Color color = Color::white();
    /// Catches the pointer (blocks what lies under it from the pointer).
    bool raycastTarget = true;
    /// Null draws the colour alone.
    std::shared_ptr<Texture> texture;
    /// Resource key of a PNG ("ui/panel"); loaded at the first draw when no texture is given.
    std::string textureKey;
    /// x, y, width, height over the texture (0..1 is the whole texture).
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
    bool repeat = false;

    Color tintColor() const override { return color; }
    void setTintColor(Color c) override { color = c; }

    void draw(RenderContext& ctx) override;

    /// The quads that draw the element: screen-pixel corners and their uvs, split per texture
    /// tile when repeating. Four vertices per quad (bl, tl, tr, br).
    struct Quad {
        Vec2 pos[4];
        Vec2 uv[4];
    };
    std::vector<Quad> quads() const;

private:
    bool triedKey_ = false;
};

class Image final : public Graphic {
    ENGINE_TYPE(Image, Graphic)
};

class RawImage final : public Graphic {
    ENGINE_TYPE(RawImage, Graphic)
};

}  // namespace engine
