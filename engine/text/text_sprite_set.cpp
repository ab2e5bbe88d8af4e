/*
 * Turns JSON sprite sets into index-to-picture tables and caches them by resource key. A lookup by
 * key takes a cached set or loads the text and parses it; the parser checks each field before
 * reading it and gives back a whole set or null. Entries hold only names, so a picture is looked
 * up in the registered collections each time an index is resolved, not when the set is loaded.
 */
#include "engine/text/text_sprite_set.hpp"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {
namespace {

// `sets` also holds null for a file that failed to parse. `missing` only silences repeated log
// lines: a key in it is still looked for on each call, so a file that turns up later gets loaded.
struct Cache {
    std::map<std::string, std::shared_ptr<TextSpriteSet>> sets;
    std::set<std::string> missing;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Returns nullptr_t so that the parser can log and leave with a null set in one return statement.
std::nullptr_t refuse(const std::string& source, const std::string& place, const char* problem) {
    logError(LogModule::Text, "Text sprite set " + source + ": " + place + ": " + problem);
    return nullptr;
}

}  // namespace

std::shared_ptr<TextSpriteSet> TextSpriteSet::parse(std::string_view json,
                                                    const std::string& source) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        return refuse(source, "byte " + std::to_string(e.byte), "invalid JSON");
    }
    if (!j.is_object()) return refuse(source, "root", "expected an object");
    // Filled locally and returned only at the end, so one bad entry drops the whole set.
    auto set = std::make_shared<TextSpriteSet>();
    if (j.contains("name") && j["name"].is_string()) set->name_ = j["name"].get<std::string>();
    if (!j.contains("sprites") || !j["sprites"].is_array())
        return refuse(source, "sprites", "expected an array");
    for (size_t i = 0; i < j["sprites"].size(); ++i) {
        const auto& e = j["sprites"][i];
        const std::string place = "sprites[" + std::to_string(i) + "]";
        if (!e.is_object()) return refuse(source, place, "expected an object");
        Entry entry;
        // The type test comes first because get<int>() throws on a string or object. Duplicate
        // indices are accepted here.
        if (!e.contains("index") || !e["index"].is_number_integer() || e["index"].get<int>() < 0)
            return refuse(source, place + ".index", "expected an integer >= 0");
        entry.index = e["index"].get<int>();
        if (!e.contains("picture") || !e["picture"].is_string())
            return refuse(source, place + ".picture", "expected a string");
        entry.picture = e["picture"].get<std::string>();
        if (e.contains("atlas")) {
            if (!e["atlas"].is_string())
                return refuse(source, place + ".atlas", "expected a string");
            entry.atlas = e["atlas"].get<std::string>();
        }
        if (e.contains("scale")) {
            if (!e["scale"].is_number() || e["scale"].get<float>() <= 0)
                return refuse(source, place + ".scale", "expected a positive number");
            entry.scale = e["scale"].get<float>();
        }
        set->entries_.push_back(std::move(entry));
    }
    return set;
}

std::shared_ptr<TextSpriteSet> TextSpriteSet::get(const std::string& key) {
    Cache& c = cache();
    // A hit may be null, for a set that was malformed when first read.
    if (auto it = c.sets.find(key); it != c.sets.end()) return it->second;
    auto text = Resources::loadText(key, {".json"});
    if (!text) {
        if (c.missing.insert(key).second)
            logError(LogModule::Text, "Text sprite set '" + key + "' not found");
        return nullptr;
    }
    auto set = parse(*text, key + ".json");
    c.sets.emplace(key, set);  // a broken set is remembered as null and reported once
    return set;
}

void TextSpriteSet::clearCache() {
    cache().sets.clear();
    cache().missing.clear();
}

// With duplicate indices the first entry in file order wins. The pointer aims into `entries_` and
// is valid only while the set lives.
const TextSpriteSet::Entry* TextSpriteSet::entry(int index) const {
    for (const Entry& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

bool TextSpriteSet::resolve(int index, std::shared_ptr<SpriteCollection>& collection,
                            int& spriteIndex) const {
    const Entry* e = entry(index);
    if (!e) return false;
    // Without an atlas the collections are searched for the picture. That search gives a plain
    // pointer, so the shared owner is fetched by the collection's name.
    if (e->atlas.empty()) {
        SpriteCollection* c = SpriteCollection::findPicture(e->picture, &spriteIndex);
        if (!c) return false;
        collection = SpriteCollection::find(c->name());
    } else {
        collection = SpriteCollection::find(e->atlas);
        spriteIndex = collection ? collection->indexOf(e->picture) : -1;
    }
    // The outputs may already be overwritten when this is false, so callers must go by the result.
    return collection && spriteIndex >= 0;
}

}  // namespace engine
