#pragma once
// Icons for <sprite=N>: text/NAME.json maps indices to pictures of the sprite collections.
//
//   { "name": "default", "sprites": [ { "index": 1, "picture": "coin", "atlas": "optional",
//                                       "scale": 1.0 } ] }
//
// An icon is `scale` x the font size high (its width follows the picture's shape) and sits a
// little below the baseline like a capital letter with a descender's share.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteCollection;

class TextSpriteSet {
public:
    struct Entry {
        int index = 0;
        std::string picture;
        std::string atlas;
        float scale = 1.f;
    };

    /// Parses a sprite set; null (logged with `source` and the place) when malformed.
    static std::shared_ptr<TextSpriteSet> parse(std::string_view json, const std::string& source);
    /// The set at key ("text/spriteset"), loaded once; null when missing (logged once) or
    /// malformed.
    static std::shared_ptr<TextSpriteSet> get(const std::string& key);
    /// Forgets loaded sets (tests).
    static void clearCache();

    const std::string& name() const { return name_; }
    /// Entry of an index; null when the set has none.
    const Entry* entry(int index) const;
    /// The picture of an index in the registered collections; false when absent.
    bool resolve(int index, std::shared_ptr<SpriteCollection>& collection, int& spriteIndex) const;

private:
    std::string name_;
    std::vector<Entry> entries_;
};

}  // namespace engine
