#pragma once
// Base of the library's serialisable value holders: plain objects owned by their holder (a
// behaviour or another holder), enabled once before use.
#include <memory>

namespace Wyvrel::WyvrelCommon::Abstract {

class WyvrelPropertyAttribute {
public:
    virtual ~WyvrelPropertyAttribute() = default;

    virtual void Reset() {}
    virtual void Enable() {}
    /// Releases what the holder made; returns what should replace it (none in the base).
    virtual WyvrelPropertyAttribute* Destroy() { return nullptr; }

    /// A new T, enabled.
    template <class T>
    static std::unique_ptr<T> CreateInstance() {
        auto attribute = std::make_unique<T>();
        attribute->Enable();
        return attribute;
    }
    /// Makes a T into an empty target (true) or keeps the one there (false); enables it either way.
    template <class T>
    static bool CreateInstance(std::unique_ptr<T>& target) {
        bool made = false;
        if (!target) {
            target = std::make_unique<T>();
            made = true;
        }
        target->Enable();
        return made;
    }
    /// None for none; else the attribute's Destroy() result when it is a T, else none.
    template <class T>
    static T* Destroy(T* attribute) {
        if (!attribute) return nullptr;
        return dynamic_cast<T*>(attribute->Destroy());
    }
};

}  // namespace Wyvrel::WyvrelCommon::Abstract
