#pragma once
// A cache of loaded resources by folder path and name, kept for the app's life. Resources are
// shared engine assets (templates, textures, sound clips, texts); ResourceLoader<T> says how a
// kind is loaded from a resource key.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {
class AudioClip;
class Template;
class Texture;
}  // namespace engine

namespace Wyvrel::WyvrelCommon::Utils {

/// Loads one kind of resource by key (no extension); null when there is none. Specialise it
/// for further kinds.
template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<engine::Template> {
    static std::shared_ptr<engine::Template> Load(const std::string& key);
};
template <>
struct ResourceLoader<engine::Texture> {
    static std::shared_ptr<engine::Texture> Load(const std::string& key);
};
template <>
struct ResourceLoader<engine::AudioClip> {
    static std::shared_ptr<engine::AudioClip> Load(const std::string& key);
};
/// A text file (.txt or .json).
template <>
struct ResourceLoader<std::string> {
    static std::shared_ptr<std::string> Load(const std::string& key);
};

class ResourceCache {
public:
    /// True when something is stored under the path and name.
    static bool ResourceLoaded(const std::string& path, const std::string& name);
    /// Stores (or replaces) the resource under the path and name.
    template <class T>
    static void StoreResource(std::shared_ptr<T> resource, const std::string& path, const std::string& name) {
        s_LoadedObjects[path][name] = Entry{std::move(resource), std::type_index(typeid(T))};
    }
    /// The cached resource, loaded first when not cached: the key is path and name joined by
    /// "/". Throws std::runtime_error "No resource at KEY" when there is none.
    template <class T>
    static std::shared_ptr<T> GetResource(const std::string& path, const std::string& name);
    /// The stored resource as a T; null when it is of another kind. Throws std::out_of_range
    /// for a path or name never stored.
    template <class T>
    static std::shared_ptr<T> GetCachedResource(const std::string& path, const std::string& name);
    /// Forgets everything (tests).
    static void Clear() { s_LoadedObjects.clear(); }

    ResourceCache() = delete;

private:
    struct Entry {
        std::shared_ptr<void> object;
        std::type_index type = std::type_index(typeid(void));
    };
    static std::string JoinPath(const std::string& path, const std::string& name);
    static const Entry& Find(const std::string& path, const std::string& name);
    static std::map<std::string, std::map<std::string, Entry>> s_LoadedObjects;
};

template <class T>
std::shared_ptr<T> ResourceCache::GetResource(const std::string& path, const std::string& name) {
    if (!ResourceLoaded(path, name)) {
        const std::string key = JoinPath(path, name);
        std::shared_ptr<T> loaded = ResourceLoader<T>::Load(key);
        if (!loaded) throw std::runtime_error("No resource at " + key);
        StoreResource(std::move(loaded), path, name);
    }
    return GetCachedResource<T>(path, name);
}

template <class T>
std::shared_ptr<T> ResourceCache::GetCachedResource(const std::string& path, const std::string& name) {
    const Entry& e = Find(path, name);
    if (e.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(e.object);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
