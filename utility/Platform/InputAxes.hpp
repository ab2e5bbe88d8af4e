#pragma once
// Named input axes and virtual buttons over the engine's keys and pointer:
//   axes    "Horizontal" (Left/A -1, Right/D +1), "Vertical" (Down/S -1, Up/W +1)
//   buttons "Fire1" (the pointer), "Jump" (Space), "Submit" (Return), "Cancel" (Escape)
//   mouse buttons 0 (the pointer); 1 and 2 never press (the engine has one pointer)
// A smoothed axis moves towards the raw value by 3 units per second of unscaled time (and
// jumps to 0 first when the raw value reverses), measured per tick in which it is read.
// Unknown names throw std::invalid_argument. Without an input system everything reads idle.
#include <string_view>

namespace Wyvrel::WyvrelCommon::Platform {

class InputAxes {
public:
    static float getAxis(std::string_view name);
    /// -1, 0 or 1.
    static float getAxisRaw(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    InputAxes() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
