#pragma once
#include <string>

namespace Wyvrel::WyvrelCommon::Platform {

/// A call an animation makes at a moment of its clip.
struct AnimationEvent {
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.f;
    int intParameter = 0;
    /// Seconds into the clip.
    float time = 0.f;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
