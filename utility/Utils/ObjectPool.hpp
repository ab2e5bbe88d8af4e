#pragma once
// A last-in first-out pool of recyclable items made by a factory. TRecyclable is the handle the
// pool stores and hands out: a raw pointer, an engine::Ref, or a smart pointer to an
// API::IRecyclable. The pool does not limit its size or drop items; storing an item that is
// already in the pool is ignored, so no item is handed out twice.
#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "utility/API/IFactory.hpp"
#include "utility/API/IRecyclable.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

template <class TRecyclable, class TFactory>
class ObjectPool {
    static_assert(std::is_base_of_v<API::IFactory<TRecyclable>, TFactory>,
                  "the factory must make the pool's items");

public:
    using Action = std::function<void(TRecyclable&)>;

    explicit ObjectPool(TFactory factory, int initialBufferSize = 0, Action resetAction = {},
                        Action onetimeInitAction = {})
        : m_Factory(std::move(factory)),
          m_ResetAction(std::move(resetAction)),
          m_OnetimeInitAction(std::move(onetimeInitAction)) {
        if (initialBufferSize > 0) m_ObjectStack.reserve(static_cast<size_t>(initialBufferSize));
    }

    /// The item stored last, else a new one from the factory (which then gets the one-time
    /// action). Either way the item's Reset() runs (when it points at something), then the reset
    /// action.
    TRecyclable New() {
        TRecyclable item{};
        if (!m_ObjectStack.empty()) {
            item = std::move(m_ObjectStack.back());
            m_ObjectStack.pop_back();
        } else {
            item = m_Factory.Create();
            if (m_OnetimeInitAction) m_OnetimeInitAction(item);
        }
        if (API::IRecyclable* r = recyclable(item)) r->Reset();
        if (m_ResetAction) m_ResetAction(item);
        return item;
    }

    /// Pushes the item; one already stored is ignored.
    void Store(TRecyclable item) {
        if (std::find(m_ObjectStack.begin(), m_ObjectStack.end(), item) != m_ObjectStack.end()) return;
        m_ObjectStack.push_back(std::move(item));
    }

    /// Items waiting in the pool.
    int count() const { return static_cast<int>(m_ObjectStack.size()); }
    TFactory& factory() { return m_Factory; }

private:
    static API::IRecyclable* recyclable(TRecyclable& item) {
        if constexpr (std::is_pointer_v<TRecyclable>)
            return item;
        else
            return item ? &*item : nullptr;
    }

    TFactory m_Factory;
    std::vector<TRecyclable> m_ObjectStack;
    Action m_ResetAction;
    Action m_OnetimeInitAction;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
