#pragma once

namespace Wyvrel::WyvrelCommon::API {

/// Makes new items for a pool; T is the handle the pool stores (a pointer, ref or smart pointer).
template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T Create() = 0;
};

}  // namespace Wyvrel::WyvrelCommon::API
