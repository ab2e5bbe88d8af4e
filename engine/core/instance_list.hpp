#pragma once
// Every live instance of one component type, in creation order, for the systems that step a
// few types each tick (animators, cameras, particles, trails) without scanning every behaviour
// or renderer. Instances add themselves when made and remove themselves when deleted; ids grow
// with creation (Object::instanceId), so the list stays sorted and removal is a binary search.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class InstanceList {
public:
    /// Appends a newly made instance (its id is above every listed one).
    void add(T* p) { items_.push_back({p->instanceId(), p}); }
    /// Removes an instance; ignored when it is not listed.
    void remove(const T* p) {
        auto it = std::lower_bound(items_.begin(), items_.end(), p->instanceId(),
                                   [](const Entry& e, int id) { return e.id < id; });
        if (it == items_.end() || it->p != p) return;
        it->p = nullptr;  // the id stays, so the list stays searchable
        if (++holes_ > 32 && holes_ * 2 > items_.size()) {
            std::erase_if(items_, [](const Entry& e) { return !e.p; });
            holes_ = 0;
        }
    }
    /// Live instances in creation order; a copy, so callers may make and destroy meanwhile.
    std::vector<T*> snapshot() const {
        std::vector<T*> out;
        out.reserve(items_.size() - holes_);
        for (const Entry& e : items_)
            if (e.p) out.push_back(e.p);
        return out;
    }

private:
    struct Entry {
        int id;
        T* p;  // null once removed
    };
    std::vector<Entry> items_;
    size_t holes_ = 0;
};

}  // namespace engine
