#pragma once
// Base of every engine object (game objects and components): an instance id that is never
// reused and a generational handle that refs resolve through.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>

namespace engine {

class Engine;

/// Slot index plus generation; index 0 is the null handle. Generations come from one counter for
/// the whole process, so a handle never resolves in an engine other than its own.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool isNull() const { return index == 0; }
    bool operator==(const ObjectHandle&) const = default;
    auto operator<=>(const ObjectHandle&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the process, never reused, always > 0.
    int instanceId() const { return instanceId_; }
    /// Handle for refs; null when no engine existed at construction.
    ObjectHandle handle() const { return handle_; }
    /// False from the moment the object is destroyed (before its memory is freed).
    bool isAlive() const { return alive_; }

    // Every object's memory comes from the object pool (object_memory.hpp); types aligned
    // beyond 64 bytes are not supported.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept;

protected:
    Object();

private:
    friend class Engine;
    int instanceId_ = 0;
    ObjectHandle handle_{};
    bool alive_ = true;

protected:
    // Set by the constructors of GameObject and Behaviour: the destroy path asks them of every
    // object, where a dynamic_cast or a walk of the type chain shows when a thousand go at once.
    bool gameObject_ = false;
    bool behaviour_ = false;
};

/// Resolves a handle against the current engine's object table; null when dead or stale.
Object* resolveHandle(ObjectHandle h);

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    size_t operator()(const engine::ObjectHandle& h) const noexcept {
        return (static_cast<size_t>(h.index) << 32) ^ h.generation;
    }
};
