/*
 * Carries one lifecycle message through a tree of plain child objects: the static ProcessMessage
 * picks the hook for each child, and the base hook sends the same message on to that child's own
 * list. A subclass that overrides a hook must call the base version if its own children are to
 * hear the message. The tree must not lead back to itself, or the relay would recurse without end.
 */
#include "utility/Abstract/WyvrelBehaviourChild.hpp"

#include <stdexcept>

namespace Wyvrel::WyvrelCommon::Abstract {

std::vector<WyvrelBehaviourChild*>& WyvrelBehaviourChild::GetBehaviourChildren() {
    m_BehaviourChildren.clear();
    return m_BehaviourChildren;
}

void WyvrelBehaviourChild::ProcessMessage(std::vector<WyvrelBehaviourChild*>& children,
                                          WyvrelBehaviour* parent, Message message) {
    // Hooks may change the list during the walk: a child appended is still reached, while removing
    // the current or an earlier entry shifts the next one under the index and skips it.
    for (size_t i = 0; i < children.size(); ++i) {
        WyvrelBehaviourChild* child = children[i];
        if (!child) continue;
        switch (message) {
            case Message::Update: child->OnUpdate(parent); break;
            case Message::Enable: child->OnEnable(parent); break;
            case Message::Disable: child->OnDisable(parent); break;
            case Message::Destroy: child->OnDestroy(parent); break;
            case Message::Reset: child->OnReset(parent); break;
            default: throw std::out_of_range("");
        }
    }
}

void WyvrelBehaviourChild::OnUpdate(WyvrelBehaviour* parent) {
    ProcessMessage(GetBehaviourChildren(), parent, Message::Update);
}
void WyvrelBehaviourChild::OnReset(WyvrelBehaviour* parent) {
    ProcessMessage(GetBehaviourChildren(), parent, Message::Reset);
}
void WyvrelBehaviourChild::OnDestroy(WyvrelBehaviour* parent) {
    ProcessMessage(GetBehaviourChildren(), parent, Message::Destroy);
}
void WyvrelBehaviourChild::OnEnable(WyvrelBehaviour* parent) {
    ProcessMessage(GetBehaviourChildren(), parent, Message::Enable);
}
void WyvrelBehaviourChild::OnDisable(WyvrelBehaviour* parent) {
    ProcessMessage(GetBehaviourChildren(), parent, Message::Disable);
}

}  // namespace Wyvrel::WyvrelCommon::Abstract
