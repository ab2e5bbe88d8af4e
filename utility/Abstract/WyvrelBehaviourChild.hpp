#pragma once
// A plain object (not an engine component) that a WyvrelBehaviour relays its lifecycle to:
// update, enable, disable, destroy and reset reach every child listed by the behaviour's
// GetBehaviourChildren, and each child passes them on to its own children, depth first, with
// `parent` always the behaviour at the top.
#include <memory>
#include <vector>

namespace Wyvrel::WyvrelCommon::Abstract {

class WyvrelBehaviour;

class WyvrelBehaviourChild {
public:
    /// Stored as plain integers.
    enum class Message : int { Update = 0, Enable = 1, Disable = 2, Destroy = 3, Reset = 4 };

    WyvrelBehaviourChild() = default;
    // The scratch list points at the children of the original; a copy starts without it.
    WyvrelBehaviourChild(const WyvrelBehaviourChild&) {}
    WyvrelBehaviourChild& operator=(const WyvrelBehaviourChild&) { return *this; }
    virtual ~WyvrelBehaviourChild() = default;

    void Update(WyvrelBehaviour* parent) { OnUpdate(parent); }
    void Reset(WyvrelBehaviour* parent) { OnReset(parent); }
    void Enable(WyvrelBehaviour* parent) { OnEnable(parent); }
    void Disable(WyvrelBehaviour* parent) { OnDisable(parent); }
    void Destroy(WyvrelBehaviour* parent) { OnDestroy(parent); }

    /// The children to relay to: the base returns its scratch list emptied; subclasses fill it.
    /// The pointers are owned elsewhere (usually by the subclass's own fields).
    virtual std::vector<WyvrelBehaviourChild*>& GetBehaviourChildren();

    /// A new T, enabled with `parent` (which may be null).
    template <class T>
    static std::unique_ptr<T> CreateInstance(WyvrelBehaviour* parent) {
        auto child = std::make_unique<T>();
        child->Enable(parent);
        return child;
    }

    /// Calls the hook of the message on each non-null child, walking by index while the index is
    /// below the list's current size. Throws std::out_of_range for a message outside 0..4 at the
    /// first non-null child.
    static void ProcessMessage(std::vector<WyvrelBehaviourChild*>& children, WyvrelBehaviour* parent,
                               Message message);

protected:
    // Each relays the same message to this child's own children.
    virtual void OnUpdate(WyvrelBehaviour* parent);
    virtual void OnReset(WyvrelBehaviour* parent);
    virtual void OnDestroy(WyvrelBehaviour* parent);
    virtual void OnEnable(WyvrelBehaviour* parent);
    virtual void OnDisable(WyvrelBehaviour* parent);

    std::vector<WyvrelBehaviourChild*> m_BehaviourChildren;
};

}  // namespace Wyvrel::WyvrelCommon::Abstract
