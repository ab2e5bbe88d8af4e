#pragma once
// Common part of Sprite and SlicedSprite: which picture of which collection, a colour (tint and
// alpha, multiplied into every vertex), a scale of its own applied before the transform
// (negative components flip), and a shader name that picks the blend mode. Sorting layer and
// order come from Renderer.
//
// The fields `collection` and `picture` may be written directly (templates do); the picture is
// looked up again whenever either changes. An empty `collection` finds the picture in the first
// registered collection that has it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/tintable.hpp"
#include "engine/render/pixel_math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class SpriteCollection;
class Template;
struct SpriteDefinition;

/// Shader of the toolkit's sprites: alpha blending of the texture times the vertex colour.
inline constexpr std::string_view kBlendVertexColorShader = "BlendVertexColor";

class SpriteBase : public Renderer, public Tintable {
    ENGINE_TYPE(SpriteBase, Renderer)

    std::string collection;  // collection name; empty: any registered collection
    std::string picture;     // picture (sprite definition) name
    Color color = Color::white();
    Vec3 scale{1.f};
    std::string shader{kBlendVertexColorShader};

    /// Shows `picture` of the collection; false (logged) when it has no such picture or the
    /// collection is null; the sprite then draws nothing.
    bool setSprite(const std::shared_ptr<SpriteCollection>& c, std::string_view picture);
    /// Same with the collection found by name among the registered ones.
    bool setSprite(std::string_view collectionName, std::string_view picture);
    /// Shows definition `index` of the collection (clip frames); false when out of range.
    bool setSprite(const std::shared_ptr<SpriteCollection>& c, int index);
    /// Finds the picture in any registered collection; false (logged) when none has it.
    bool setPicture(std::string_view picture);

    /// The collection shown, or null.
    SpriteCollection* spriteCollection() const;
    /// The definition shown, or null when nothing valid is set.
    const SpriteDefinition* definition() const;

    float alpha() const { return color.a; }
    /// Keeps red, green and blue.
    void setAlpha(float a) { color.a = a; }
    Color tintColor() const override { return color; }
    void setTintColor(Color c) override { color = c; }
    /// Blend mode of `shader` (ShaderRegistry).
    BlendMode blendMode() const;

    bool hasBounds() const override { return definition() != nullptr; }
    void prefetchDrawData() const override;
    /// Starts its pixels decoding (windows, and headless drawing every tick) even while hidden,
    /// for a sprite about to show; quiet about a missing picture, which its draw reports.
    void prefetchPicture() const;

protected:
    /// What one lookup finds: a draw asks for both, and each lookup compares the names.
    struct Shown {
        SpriteCollection* collection = nullptr;
        const SpriteDefinition* definition = nullptr;  // null: nothing to draw
    };
    Shown shown() const;
    /// World matrix for vertices: the transform times `scale`.
    Mat4 vertexMatrix() const;
    /// Submits a grid of local-space quads of `c` (positions in world units before
    /// vertexMatrix). With `recording` the grid goes there instead, and only when a camera shows
    /// its box.
    void submitGrid(RenderContext& ctx, SpriteCollection& c, const float* xs, const float* us,
                    int nx, const float* ys, const float* vs, int ny,
                    FrameRecorder* recording = nullptr) const;
    /// World bounds of a local rectangle.
    Bounds boundsOf(Vec2 localMin, Vec2 localMax) const;

private:
    void resolve() const;
    void askForPicture() const;
    void showNothing(std::string_view collectionName, std::string_view picture);
    mutable std::shared_ptr<SpriteCollection> resolved_;
    mutable int resolvedIndex_ = -1;
    mutable std::string resolvedCollection_;
    mutable std::string resolvedPicture_;
    mutable bool resolvedOnce_ = false;
    mutable bool askedForPicture_ = false;  // its pixels were asked for before its first draw
    mutable uint64_t resolvedVersion_ = 0;
    mutable detail::TintBytes tint_;  // `color` as vertex bytes, kept from draw to draw
};

/// True when asking for pixels ahead does anything: a window decodes on workers, and so does
/// headless drawing every frame. Plain headless decodes at the draw.
bool picturesAskedAhead();
/// Asks for the pixels of a picture named as a sprite names it (an empty collection: the first
/// that has it), quietly; see Texture::prefetch.
void prefetchNamed(const std::string& collection, const std::string& picture);
/// prefetchPicture for every sprite under `root`, hidden ones too: a screen about to show. Its
/// enabled animators ask for the pages of their clips (SpriteAnimator::prefetchClip).
void prefetchPictures(const GameObject& root);
/// The same for the sprites and animators a template will make, before it is instantiated.
void prefetchPictures(const Template& tpl);

}  // namespace engine
