#pragma once
// What a mass death lets go of, deleted a few at a time over the next ticks: deleting is much of
// such a death's cost, and no tick should carry it all. Oldest first.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class Graveyard {
public:
    void add(std::unique_ptr<T> dead) {
        if (dead) dead_.push_back(std::move(dead));
    }
    bool empty() const { return head_ == dead_.size(); }
    size_t size() const { return dead_.size() - head_; }

    /// Deletes at most `most` of them. A destructor may add more; they wait for the next call.
    void free(size_t most) {
        const size_t end = most < size() ? head_ + most : dead_.size();
        while (head_ < end)
            dead_[head_++].reset();
        if (head_ * 2 >= dead_.size()) {
            dead_.erase(dead_.begin(), dead_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }
private:
    std::vector<std::unique_ptr<T>> dead_;
    size_t head_ = 0;  // the next to delete
};

}  // namespace engine
