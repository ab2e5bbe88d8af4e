#pragma once

namespace Wyvrel::WyvrelCommon::API {

/// Something a pool can hand out again: Reset puts it back to its fresh state.
class IRecyclable {
public:
    virtual ~IRecyclable() = default;
    virtual void Reset() = 0;
};

}  // namespace Wyvrel::WyvrelCommon::API
