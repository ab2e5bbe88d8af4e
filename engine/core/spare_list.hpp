#pragma once
// Storage for a list that a call fills and drops every time, kept from call to call: a mass
// death makes such calls by the hundred in one tick. A call made while another holds the list (a
// destructor that kills or stops again) gets an empty one of its own.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class SpareList {
public:
    std::vector<T> take() {
        std::vector<T> v = std::move(spare_);
        v.clear();
        return v;
    }
    void giveBack(std::vector<T>&& v) {
        v.clear();
        if (v.capacity() > spare_.capacity()) spare_ = std::move(v);
    }

private:
    std::vector<T> spare_;
};

}  // namespace engine
