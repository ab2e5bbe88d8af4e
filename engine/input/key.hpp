#pragma once
// Keys the game and its tools read. On desktop the back key is Escape.
#include <string>
#include <string_view>

namespace engine {

enum class Key : int {
    None = 0,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

/// The key the system's back action arrives as.
inline constexpr Key kBackKey = Key::Escape;

/// Key by lower-case name ("escape" or "back", "space", "return", "a", "0", "f1", "left" ...);
/// Key::None for an unknown name.
Key keyFromName(std::string_view name);
/// Lower-case name of a key ("none" for Key::None).
std::string keyName(Key key);

}  // namespace engine
