#pragma once
#include <string_view>

namespace Wyvrel::WyvrelCommon::Abstract {

/// Base of the library's data assets (shared, loaded settings objects).
class WyvrelDataAsset {
public:
    virtual ~WyvrelDataAsset() = default;
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Takes its values from the text of its resource file when it is loaded.
    virtual void readText(std::string_view /*text*/) {}
};

}  // namespace Wyvrel::WyvrelCommon::Abstract
