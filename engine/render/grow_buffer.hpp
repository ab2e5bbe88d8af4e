#pragma once
// Internal: a growing array of plain values whose new elements are left unset, for the buffers
// the render path fills every frame (thousands of vertices, each written right after it is
// made room for). A vector would zero them first.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine::detail {

template <class T>
class GrowBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    /// Room for `n` more elements at the end, unset; valid until the buffer grows again.
    T* grow(size_t n) {
        if (size_ + n > capacity_) reallocate(std::max(capacity_ * 2, size_ + n));
        T* p = data_.get() + size_;
        size_ += n;
        return p;
    }
    void push_back(const T& v) { *grow(1) = v; }
    /// Keeps the memory for the next frame.
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + size_; }

private:
    void reallocate(size_t capacity) {
        auto bigger = std::make_unique_for_overwrite<T[]>(capacity);
        if (size_) std::copy_n(data_.get(), size_, bigger.get());
        data_ = std::move(bigger);
        capacity_ = capacity;
    }
    std::unique_ptr<T[]> data_;
    size_t size_ = 0, capacity_ = 0;
};

}  // namespace engine::detail
