/*
 * Loads engine assets by key and looks them up in a two-level map, path first and then name. A
 * loader reports failure as null, which GetResource turns into an exception before anything is
 * stored. The map uses path and name as given, while the key is their joined form, so two
 * spellings of one folder make separate entries.
 */
#include "utility/Utils/ResourceCache.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "utility/Utils/StringUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

std::map<std::string, std::map<std::string, ResourceCache::Entry>> ResourceCache::s_LoadedObjects;

std::shared_ptr<engine::Template> ResourceLoader<engine::Template>::Load(const std::string& key) {
    auto text = engine::Resources::loadText(key, {".json"});
    return text ? engine::Template::fromText(*text, key, key) : nullptr;
}

std::shared_ptr<engine::Texture> ResourceLoader<engine::Texture>::Load(const std::string& key) {
    const std::filesystem::path file = engine::Resources::resolve(key, {".png"});
    return file.empty() ? nullptr : engine::Texture::load(file);
}

std::shared_ptr<engine::AudioClip> ResourceLoader<engine::AudioClip>::Load(const std::string& key) {
    // A key with no sound file returns here, before AudioClip::load is called.
    if (engine::Resources::resolve(key, {".wav", ".ogg"}).empty()) return nullptr;
    auto clip = engine::AudioClip::load(key);
    // A clip that is not ok() counts as missing, so GetResource never caches it.
    return clip && clip->ok() ? clip : nullptr;
}

std::shared_ptr<std::string> ResourceLoader<std::string>::Load(const std::string& key) {
    auto text = engine::Resources::loadText(key, {".txt", ".json"});
    return text ? std::make_shared<std::string>(std::move(*text)) : nullptr;
}

bool ResourceCache::ResourceLoaded(const std::string& path, const std::string& name) {
    auto p = s_LoadedObjects.find(path);
    if (p == s_LoadedObjects.end()) return false;
    auto n = p->second.find(name);
    // A stored null counts as not loaded, so GetResource loads again and replaces it.
    return n != p->second.end() && n->second.object != nullptr;
}

std::string ResourceCache::JoinPath(const std::string& path, const std::string& name) {
    return StringUtils::ToUnixPath((std::filesystem::path(path) / name).string());
}

const ResourceCache::Entry& ResourceCache::Find(const std::string& path, const std::string& name) {
    // find, unlike operator[], adds no empty entry for an unknown path.
    auto p = s_LoadedObjects.find(path);
    if (p == s_LoadedObjects.end()) throw std::out_of_range("No resources stored under " + path);
    auto n = p->second.find(name);
    if (n == p->second.end()) throw std::out_of_range("No resource " + name + " stored under " + path);
    return n->second;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
