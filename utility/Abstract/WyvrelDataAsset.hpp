#pragma once

namespace Wyvrel::WyvrelCommon::Abstract {

/// Base of the library's data assets (shared, loaded settings objects).
class WyvrelDataAsset {
public:
    virtual ~WyvrelDataAsset() = default;
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
};

}  // namespace Wyvrel::WyvrelCommon::Abstract
