#pragma once
// Sprite collections (atlases): atlas/NAME.json plus one PNG per resolution variant.
//
//   { "name": "NAME", "pixelsPerUnit": 100, "size": [w1x, h1x],
//     "variants": { "1x": "NAME_1x.png", "2x": "NAME_2x.png", "4x": "NAME_4x.png" },
//     "sprites": [ { "name": "...", "rect": [x, y, w, h], "pivot": [px, py],
//                    "border": [l, b, r, t] } ] }
//
// Rects and borders are in 1x pixels (origin top-left, y down); pivots are normalised in the
// sprite with (0, 0) at its bottom-left. The 2x and 4x textures have the same layout scaled, so
// a sprite's world size is its 1x size / pixelsPerUnit whatever variant is loaded. The variant
// is process-wide and chosen before loading; loaded collections are kept in a registry by name
// so that pictures can be found by name alone.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Texture;

/// One picture of an atlas.
struct SpriteDefinition {
    std::string name;
    Rect rect;         // 1x pixels, origin top-left, y down
    Vec2 pivot{0.5f};  // normalised, (0, 0) bottom-left
    Vec4 border{0.f};  // left, bottom, right, top in 1x pixels
    Vec2 uvMin{0.f};   // texture coordinates (0..1, origin top-left) of the rect's top-left
    Vec2 uvMax{0.f};   // ... and of its bottom-right
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteCollection {
public:
    /// The three variants the atlases ship with.
    static constexpr std::string_view kVariants[] = {"1x", "2x", "4x"};

    /// Current resolution variant, "1x" by default.
    static const std::string& resolutionVariant();
    /// Chooses the variant for later loads; an unknown name is logged and ignored (false).
    static bool setResolutionVariant(std::string_view variant);
    /// 1, 2 or 4 for the current variant.
    static int variantScale();

    /// Parses an atlas document without loading a texture; null (logged with `source` and the
    /// place) when malformed.
    static std::shared_ptr<SpriteCollection> parse(std::string_view json,
                                                   const std::string& source);
    /// Loads atlas key ("atlas/people") with the current variant's PNG and registers it by name.
    /// Null when the JSON is missing or malformed; a missing PNG is logged and the collection
    /// loads without a texture (it draws nothing).
    static std::shared_ptr<SpriteCollection> load(const std::string& key);
    /// Loads every atlas under the folder key, in name order; broken ones are skipped.
    static std::vector<std::shared_ptr<SpriteCollection>> loadAll(const std::string& folderKey);

    /// Registered collection by name; null when none.
    static std::shared_ptr<SpriteCollection> find(std::string_view name);
    /// Registers (replacing one of the same name) so that lookups by name find it.
    static void add(std::shared_ptr<SpriteCollection> collection);
    /// Forgets every registered collection (tests, reloads).
    static void clearRegistry();
    /// Changes whenever a collection is registered or the registry is cleared.
    static uint64_t registryVersion();
    /// Every registered collection in registration order.
    static const std::vector<std::shared_ptr<SpriteCollection>>& registered();
    /// The first registered collection holding the picture; null when none.
    static SpriteCollection* findPicture(std::string_view picture, int* indexOut = nullptr);

    const std::string& name() const { return name_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size of the 1x texture in pixels.
    Vec2 size() const { return size_; }
    const std::vector<SpriteDefinition>& definitions() const { return definitions_; }
    /// Index of the first definition with that name; -1 when none.
    int indexOf(std::string_view picture) const;
    /// Definition by index; null when out of range.
    const SpriteDefinition* definition(int index) const;
    const SpriteDefinition* definition(std::string_view picture) const {
        return definition(indexOf(picture));
    }
    /// Texture of the loaded variant; null when it could not be loaded.
    const Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    /// File name of a variant as written in the atlas; empty when not listed.
    std::string variantFile(std::string_view variant) const;

private:
    std::string name_;
    float pixelsPerUnit_ = 100.f;
    Vec2 size_{0.f};
    std::unordered_map<std::string, std::string> variants_;
    std::vector<SpriteDefinition> definitions_;
    std::unordered_map<std::string, int> index_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
