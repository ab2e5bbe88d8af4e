#pragma once
// Dictionary, list and array helpers. Dictionaries are std::map or std::unordered_map alike.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Wyvrel::WyvrelCommon::Extensions {

class IDictionaryExtensions {
public:
    /// The value stored under key, or defaultValue when the key is absent.
    template <class Map, class Key>
    static typename Map::mapped_type Get(const Map& dictionary, const Key& key,
                                         typename Map::mapped_type defaultValue = {}) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::move(defaultValue) : it->second;
    }
    /// The key of the first entry (in the map's own order) whose value equals `value`. Throws
    /// std::out_of_range when none does.
    template <class Map, class Value>
    static typename Map::key_type GetKeyForValue(const Map& dictionary, const Value& value) {
        for (const auto& [k, v] : dictionary)
            if (v == value) return k;
        throw std::out_of_range("No key holds the value");
    }

    IDictionaryExtensions() = delete;
};

class ListExtensions {
public:
    /// Empties the list and leaves it room for exactly `capacity` items.
    template <class T>
    static void Clear(std::vector<T>& list, std::size_t capacity) {
        std::vector<T>().swap(list);
        list.reserve(capacity);
    }

    ListExtensions() = delete;
};

class ArrayExtensions {
public:
    /// The first index holding an element equal to item, else -1.
    template <class T, class U>
    static int IndexOf(const std::vector<T>& array, const U& item) {
        for (std::size_t i = 0; i < array.size(); ++i)
            if (array[i] == item) return static_cast<int>(i);
        return -1;
    }

    ArrayExtensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
