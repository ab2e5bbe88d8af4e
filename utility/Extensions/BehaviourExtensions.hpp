/*
 * Lets a behaviour be used directly for hierarchy queries and for starting, stopping and
 * restarting routines by member pointer. The queries forward to SceneObjectExtensions with the
 * behaviour's object. The routine calls turn the member pointer into a RoutineKey, and the
 * functions in detail pair that key with the behaviour's instance id, so start and stop must build
 * equal keys to find each other.
 */
#pragma once
// A behaviour's hierarchy walks (those of its object) and routines named by their method:
// StopRoutine ends every routine this behaviour started from that method through these calls.
#include <cstring>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "utility/Extensions/SceneObjectExtensions.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

namespace detail {
/// Identifies a routine method: the behaviour type and the member pointer's bytes.
struct RoutineKey {
    // The class named in the member pointer's type, not the behaviour's dynamic type. It keeps
    // apart methods of unrelated classes whose pointers happen to hold the same bytes.
    std::type_index type;
    std::string bytes;
    bool operator==(const RoutineKey&) const = default;
    template <class M>
    static RoutineKey of(const std::type_info& type, M method) {
        // Member pointers of different classes have different types and cannot be compared
        // directly, so their raw bytes are kept. The string has a fixed length of sizeof(M), so
        // zero bytes inside it count in the comparison.
        std::string b(sizeof(M), '\0');
        std::memcpy(b.data(), &method, sizeof(M));
        return {std::type_index(type), std::move(b)};
    }
};
engine::RoutineHandle startNamed(engine::Behaviour& behaviour, const RoutineKey& key, engine::Routine routine);
void stopNamed(engine::Behaviour& behaviour, const RoutineKey& key);
}  // namespace detail

class BehaviourExtensions {
public:
    static int GetChildren(const engine::Behaviour& b, bool includeInactive, std::vector<engine::GameObject*>& list) {
        return SceneObjectExtensions::GetChildren(b.gameObject(), includeInactive, list);
    }
    static int GetChildrenRecursive(const engine::Behaviour& b, bool includeInactive,
                                    std::vector<engine::GameObject*>& list) {
        return SceneObjectExtensions::GetChildrenRecursive(b.gameObject(), includeInactive, list);
    }
    static int GetInactiveChildrenRecursive(const engine::Behaviour& b, std::vector<engine::GameObject*>& list) {
        return SceneObjectExtensions::GetInactiveChildrenRecursive(b.gameObject(), list);
    }
    static void SetLayerRecursive(const engine::Behaviour& b, int layer) {
        SceneObjectExtensions::SetLayerRecursive(b.gameObject(), layer);
    }
    template <class T>
    static int GetComponents(const engine::Behaviour& b, bool includeInactive, std::vector<T*>& list) {
        return SceneObjectExtensions::GetComponents<T>(b.gameObject(), includeInactive, list);
    }
    template <class T>
    static int GetComponentsInChildrenRecursive(const engine::Behaviour& b, bool includeInactive,
                                                std::vector<T*>& list) {
        return SceneObjectExtensions::GetComponentsInChildrenRecursive<T>(b.gameObject(), includeInactive, list);
    }

    /// Starts the routine of that method on the current engine's routine system; an invalid
    /// handle when the behaviour is not active and enabled.
    template <class B, class C>
    static engine::RoutineHandle StartRoutine(B& behaviour, engine::Routine (C::*routine)()) {
        // The method is called to make the routine before startNamed runs, so it is called even
        // when the behaviour turns out to be inactive and the handle invalid.
        return detail::startNamed(behaviour, detail::RoutineKey::of(typeid(C), routine), (behaviour.*routine)());
    }
    // V is deduced apart from A, so the value may be of another type that converts to the
    // parameter.
    template <class B, class C, class A, class V>
    static engine::RoutineHandle StartRoutine(B& behaviour, engine::Routine (C::*routine)(A), V&& value) {
        // The value is not part of the key: routines started from one method with different values
        // are all ended by a single StopRoutine.
        return detail::startNamed(behaviour, detail::RoutineKey::of(typeid(C), routine),
                                  (behaviour.*routine)(std::forward<V>(value)));
    }
    /// Ends every running routine of that method on the behaviour.
    template <class M>
    static void StopRoutine(engine::Behaviour& behaviour, M routine) {
        // MemberClass yields the same class that StartRoutine deduces as C, so an inherited method
        // gives the same key on both sides.
        detail::stopNamed(behaviour, detail::RoutineKey::of(typeid(MemberClass<M>), routine));
    }
    template <class B, class C>
    static engine::RoutineHandle RestartRoutine(B& behaviour, engine::Routine (C::*routine)()) {
        // Stopping must come first; after the start, the new routine would match the key and be
        // ended as well.
        StopRoutine(behaviour, routine);
        return StartRoutine(behaviour, routine);
    }
    template <class B, class C, class A, class V>
    static engine::RoutineHandle RestartRoutine(B& behaviour, engine::Routine (C::*routine)(A), V&& value) {
        StopRoutine(behaviour, routine);
        return StartRoutine(behaviour, routine, std::forward<V>(value));
    }

    BehaviourExtensions() = delete;

private:
    // Left undefined, so StopRoutine with anything but a member function pointer of the form below
    // does not compile.
    template <class M>
    struct MemberClassOf;
    template <class C, class R, class... A>
    struct MemberClassOf<R (C::*)(A...)> {
        using type = C;
    };
    template <class M>
    using MemberClass = typename MemberClassOf<M>::type;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
