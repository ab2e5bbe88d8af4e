/*
 * Turns atlas JSON into collections of named pictures, pairs each with the PNG of the current
 * resolution variant, and keeps them in one process-wide list. Loading reads the text, parses it,
 * attaches the texture and registers the result last; parsing alone touches neither the list nor
 * any texture. The variant is read during a load, so it has to be chosen beforehand. Lookups walk
 * the list in registration order, and a version counter tells callers when an earlier answer may
 * be out of date.
 */
#include "engine/toolkit/sprite_collection.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/toolkit/json_read.hpp"

namespace engine {
namespace {

using toolkit_detail::readNumbers;
using toolkit_detail::refuse;

constexpr std::string_view kWhat = "Atlas";
// Sides in 1x pixels; the 4x variant of the largest is still a texture size GPUs take.
constexpr float kMaxSide = 16384.f;

// Names in `list` are unique because add() replaces an entry of the same name. The list shares
// ownership, so a collection dropped from it lives on while somebody else holds it.
struct Registry {
    std::string variant = "1x";
    std::vector<std::shared_ptr<SpriteCollection>> list;
    uint64_t version = 1;  // bumped on every change, so sprites that failed can look again
};

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
Registry& registry() {
    static Registry r;
    return r;
}

// The name is later joined to the atlas's own folder, so separators and ".." are refused to keep
// it there. The test is plain text search: "a..b.png" is refused too.
bool isPlainFileName(const std::string& f) {
    return !f.empty() && f.find('/') == std::string::npos && f.find('\\') == std::string::npos &&
           f.find("..") == std::string::npos;
}

}  // namespace

const std::string& SpriteCollection::resolutionVariant() {
    return registry().variant;
}

// Collections already loaded keep the texture they have; only load() reads the variant.
bool SpriteCollection::setResolutionVariant(std::string_view variant) {
    for (std::string_view v : kVariants) {
        if (v == variant) {
            registry().variant = std::string(variant);
            return true;
        }
    }
    logError(LogModule::Toolkit, "SpriteCollection: unknown resolution variant '" +
                                     std::string(variant) + "' (expected 1x, 2x or 4x); keeping " +
                                     registry().variant);
    return false;
}

// Anything but "4x" and "2x" counts as 1, which can only be "1x" since the setter accepts no name
// outside kVariants.
int SpriteCollection::variantScale() {
    const std::string& v = registry().variant;
    return v == "4x" ? 4 : v == "2x" ? 2 : 1;
}

// The first error rejects the whole document: `return refuse(...), nullptr` reports the place and
// then yields null, and the half-filled collection is freed with `c`.
std::shared_ptr<SpriteCollection> SpriteCollection::parse(std::string_view json,
                                                          const std::string& source) {
    auto doc = toolkit_detail::parseJson(json, kWhat, source);
    if (!doc) return nullptr;
    const nlohmann::json& j = *doc;
    if (!j.is_object()) return refuse(kWhat, source, "root", "expected an object"), nullptr;

    auto c = std::make_shared<SpriteCollection>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return refuse(kWhat, source, "name", "expected a non-empty string"), nullptr;
    c->name_ = j["name"].get<std::string>();

    float ppu = 0.f;
    if (j.contains("pixelsPerUnit")) {
        // The single number is wrapped in a one-element array so that the array reader can check
        // it. Without the key the default of 100 stays.
        if (!readNumbers(nlohmann::json::array({j["pixelsPerUnit"]}), &ppu, 1) || ppu <= 0)
            return refuse(kWhat, source, "pixelsPerUnit", "expected a positive number"), nullptr;
        c->pixelsPerUnit_ = ppu;
    }
    float size[2];
    if (!j.contains("size") || !readNumbers(j["size"], size, 2) || size[0] <= 0 || size[1] <= 0 ||
        size[0] > kMaxSide || size[1] > kMaxSide)
        return refuse(kWhat, source, "size", "expected [width, height] in pixels, at most 16384"),
               nullptr;
    c->size_ = {size[0], size[1]};

    if (j.contains("variants")) {
        const auto& v = j["variants"];
        if (!v.is_object()) return refuse(kWhat, source, "variants", "expected an object"), nullptr;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!it.value().is_string() || !isPlainFileName(it.value().get<std::string>()))
                return refuse(kWhat, source, "variants." + it.key(), "expected a file name"),
                       nullptr;
            c->variants_[it.key()] = it.value().get<std::string>();
        }
    }

    if (!j.contains("sprites") || !j["sprites"].is_array())
        return refuse(kWhat, source, "sprites", "expected an array"), nullptr;
    const auto& sprites = j["sprites"];
    c->definitions_.reserve(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const std::string place = "sprites[" + std::to_string(i) + "]";
        const auto& s = sprites[i];
        if (!s.is_object()) return refuse(kWhat, source, place, "expected an object"), nullptr;
        SpriteDefinition d;
        if (!s.contains("name") || !s["name"].is_string())
            return refuse(kWhat, source, place + ".name", "expected a string"), nullptr;
        d.name = s["name"].get<std::string>();
        float r[4];
        if (!s.contains("rect") || !readNumbers(s["rect"], r, 4))
            return refuse(kWhat, source, place + ".rect", "expected [x, y, w, h]"), nullptr;
        // Touching the far edge is allowed: in an atlas 1024 wide, x 1000 with width 24 passes and
        // width 25 is refused. This also keeps the texture coordinates below within 0..1.
        if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > size[0] ||
            r[1] + r[3] > size[1])
            return refuse(kWhat, source, place + ".rect", "outside the atlas or empty"), nullptr;
        d.rect = {r[0], r[1], r[2], r[3]};
        if (s.contains("pivot")) {
            float p[2];
            if (!readNumbers(s["pivot"], p, 2))
                return refuse(kWhat, source, place + ".pivot", "expected [px, py]"), nullptr;
            d.pivot = {p[0], p[1]};
        }
        if (s.contains("border")) {
            float b[4];
            // The smallest of the four decides, so one negative side refuses the border.
            if (!readNumbers(s["border"], b, 4) || *std::min_element(b, b + 4) < 0)
                return refuse(kWhat, source, place + ".border", "expected [l, b, r, t] >= 0"),
                       nullptr;
            d.border = {b[0], b[1], b[2], b[3]};
        }
        // Dividing by the 1x size gives fractions that fit the 2x and 4x textures unchanged. Rect
        // [256, 128, 64, 32] in a 1024x512 atlas runs from (0.25, 0.25) to (0.3125, 0.3125).
        d.uvMin = {r[0] / size[0], r[1] / size[1]};
        d.uvMax = {(r[0] + r[2]) / size[0], (r[1] + r[3]) / size[1]};
        // Has to come before the push_back: the current size is the index this definition is about
        // to get, and the move may empty `d.name`.
        c->index_.emplace(d.name, static_cast<int>(c->definitions_.size()));  // first one wins
        c->definitions_.push_back(std::move(d));
    }
    return c;
}

// Every null return comes before add(), so a failed reload leaves a collection registered earlier
// under that name in place.
std::shared_ptr<SpriteCollection> SpriteCollection::load(const std::string& key) {
    std::filesystem::path file = Resources::resolve(key, {".json"});
    if (file.empty()) {
        logError(LogModule::Toolkit, "Atlas '" + key + "' not found");
        return nullptr;
    }
    auto text = Resources::loadText(key, {".json"});
    if (!text) {
        logError(LogModule::Toolkit, "Atlas '" + key + "' could not be read");
        return nullptr;
    }
    auto c = parse(*text, key + ".json");
    if (!c) return nullptr;

    const std::string& variant = resolutionVariant();
    std::string png = c->variantFile(variant);
    // An atlas that doesn't list the variant falls back to its own name: "people" at 2x looks for
    // "people_2x.png".
    if (png.empty()) png = c->name_ + "_" + variant + ".png";
    std::filesystem::path pngPath = file.parent_path() / png;
    // With an error code the check doesn't throw; a path that can't be examined is treated as a
    // missing texture.
    std::error_code ec;
    if (std::filesystem::exists(pngPath, ec)) {
        c->texture_ = Texture::load(pngPath);
    } else {
        logError(LogModule::Toolkit,
                 "Atlas " + key + ".json: variant " + variant + " texture '" + png + "' not found");
    }
    if (c->texture_) {
        // A 512x256 atlas at 4x should come with a 2048x1024 texture. A mismatch only warns and
        // the texture stays in use, since the coordinates are fractions.
        const int scale = variantScale();
        if (c->texture_->width() != static_cast<int>(c->size_.x) * scale ||
            c->texture_->height() != static_cast<int>(c->size_.y) * scale)
            logWarning(LogModule::Toolkit, "Atlas " + key + ".json: texture '" + png + "' is " +
                                               std::to_string(c->texture_->width()) + "x" +
                                               std::to_string(c->texture_->height()) +
                                               ", expected " + variant + " of the size");
    }
    // Registered even without a texture, so its pictures are still found by name and have their
    // sizes.
    add(c);
    return c;
}

// Loading order becomes registration order for new names, which decides the collection
// findPicture() picks when several hold the same picture.
std::vector<std::shared_ptr<SpriteCollection>> SpriteCollection::loadAll(
    const std::string& folderKey) {
    std::vector<std::shared_ptr<SpriteCollection>> out;
    for (const std::string& key : Resources::listFolder(folderKey, {".json"}))
        if (auto c = load(key)) out.push_back(std::move(c));
    return out;
}

std::shared_ptr<SpriteCollection> SpriteCollection::find(std::string_view name) {
    for (const auto& c : registry().list)
        if (c->name_ == name) return c;
    return nullptr;
}

// A replacement takes the old entry's position, so the search order of findPicture() doesn't
// shift. Null is ignored and leaves the version alone.
void SpriteCollection::add(std::shared_ptr<SpriteCollection> collection) {
    if (!collection) return;
    auto& list = registry().list;
    ++registry().version;
    for (auto& c : list) {
        if (c->name_ == collection->name_) {
            c = std::move(collection);
            return;
        }
    }
    list.push_back(std::move(collection));
}

// The version keeps counting instead of restarting, so a number remembered from before the clear
// can't match a later state.
void SpriteCollection::clearRegistry() {
    registry().list.clear();
    ++registry().version;
}

uint64_t SpriteCollection::registryVersion() {
    return registry().version;
}

const std::vector<std::shared_ptr<SpriteCollection>>& SpriteCollection::registered() {
    return registry().list;
}

// The pointer carries no ownership: it is good only while the registry or another holder keeps the
// collection. `indexOut` is left untouched when nothing is found.
SpriteCollection* SpriteCollection::findPicture(std::string_view picture, int* indexOut) {
    for (const auto& c : registry().list) {
        int i = c->indexOf(picture);
        if (i >= 0) {
            if (indexOut) *indexOut = i;
            return c.get();
        }
    }
    return nullptr;
}

int SpriteCollection::indexOf(std::string_view picture) const {
    auto it = index_.find(std::string(picture));
    return it == index_.end() ? -1 : it->second;
}

// Accepts the -1 of indexOf(), which is how the lookup by name turns an unknown picture into null.
// The pointer refers into the collection's own vector and must not outlive it.
const SpriteDefinition* SpriteCollection::definition(int index) const {
    if (index < 0 || index >= static_cast<int>(definitions_.size())) return nullptr;
    return &definitions_[index];
}

std::string SpriteCollection::variantFile(std::string_view variant) const {
    auto it = variants_.find(std::string(variant));
    return it == variants_.end() ? std::string() : it->second;
}

}  // namespace engine
