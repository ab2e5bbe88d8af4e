/*
 * Carries data from whoever raises an event to its handlers, with a different lifetime rule for
 * each kind. The animation event is held by value and lives as long as its arguments, the
 * collision is only pointed to, and the hit wrapper is shared.
 */
#pragma once
// Payloads of the library's events. Each holds one read-only value set at construction.
#include "utility/Platform/AnimationEvent.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

#include <memory>

namespace Wyvrel::WyvrelCommon::Platform {
struct Collision;
}
namespace Wyvrel::WyvrelCommon::Utils::Physics {
class IHitWrapper;
}

namespace Wyvrel::WyvrelCommon::EventArguments {

class AnimationEventArguments : public EventArgs {
public:
    explicit AnimationEventArguments(Platform::AnimationEvent animationEvent)
        : m_AnimationEvent(std::move(animationEvent)) {}
    const Platform::AnimationEvent& animationEvent() const { return m_AnimationEvent; }

private:
    Platform::AnimationEvent m_AnimationEvent;
};

/// Valid during the event: the collision belongs to whoever raised it.
class CollisionArguments : public EventArgs {
public:
    // Stores just the address, so a temporary passed here would dangle as soon as the constructing
    // expression ends.
    explicit CollisionArguments(const Platform::Collision& collision) : m_Collision(&collision) {}
    const Platform::Collision& collision() const { return *m_Collision; }

private:
    const Platform::Collision* m_Collision;
};

class HitWrapperArguments : public EventArgs {
public:
    explicit HitWrapperArguments(std::shared_ptr<const Utils::Physics::IHitWrapper> hitWrapper)
        : m_HitWrapper(std::move(hitWrapper)) {}
    // A handler that needs the hit wrapper later must copy the shared_ptr, as the reference dies
    // with these arguments.
    const std::shared_ptr<const Utils::Physics::IHitWrapper>& hitWrapper() const { return m_HitWrapper; }

private:
    std::shared_ptr<const Utils::Physics::IHitWrapper> m_HitWrapper;
};

}  // namespace Wyvrel::WyvrelCommon::EventArguments
