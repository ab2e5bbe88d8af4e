#pragma once
// Payloads of the library's events. Each holds one read-only value set at construction.
#include "utility/Platform/AnimationEvent.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

namespace Wyvrel::WyvrelCommon::Platform {
struct Collision;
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
    explicit CollisionArguments(const Platform::Collision& collision) : m_Collision(&collision) {}
    const Platform::Collision& collision() const { return *m_Collision; }

private:
    const Platform::Collision* m_Collision;
};

}  // namespace Wyvrel::WyvrelCommon::EventArguments
