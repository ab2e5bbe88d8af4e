/*
 * Translates between key codes and lower-case names in both directions. Named keys go through a
 * small table, with the down arrow handled by hand next to it, while letters, digits and function
 * keys are computed by offset. That arithmetic needs A to Z, Num0 to Num9 and F1 to F12 to stay
 * consecutive in the enum.
 */
#include "engine/input/key.hpp"

#include <array>
#include <cctype>

namespace engine {

namespace {
struct Named {
    std::string_view name;
    Key key;
};
// Two names may share a key: "back" and "enter" are accepted as input, but keyName() skips them so
// that Escape and Return each have one written name.
constexpr std::array<Named, 10> kSpecial{{{"escape", Key::Escape},
                                          {"back", Key::Escape},
                                          {"space", Key::Space},
                                          {"return", Key::Return},
                                          {"enter", Key::Return},
                                          {"backspace", Key::Backspace},
                                          {"tab", Key::Tab},
                                          {"left", Key::Left},
                                          {"right", Key::Right},
                                          {"up", Key::Up}}};
}  // namespace

Key keyFromName(std::string_view raw) {
    std::string name;
    for (char c : raw)
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (name == "down") return Key::Down;
    for (const Named& n : kSpecial)
        if (n.name == name) return n.key;
    // The offset from 'a' selects the key: "c" gives A + 2, which is C.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    // A lone "f" was already taken as the letter above. "f12" builds n as 1 and then 12, giving F1
    // + 11; "f0" and "f13" fall out of range and end as None.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return Key::None;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    return Key::None;
}

std::string keyName(Key key) {
    int k = static_cast<int>(key);
    if (key == Key::Escape) return "escape";
    if (key == Key::Down) return "down";
    for (const Named& n : kSpecial)
        if (n.key == key && n.name != "back" && n.name != "enter") return std::string(n.name);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return std::string(1, static_cast<char>('a' + k - static_cast<int>(Key::A)));
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Num0)));
    if (k >= static_cast<int>(Key::F1) && k <= static_cast<int>(Key::F12))
        return std::string("f").append(std::to_string(k - static_cast<int>(Key::F1) + 1));
    return "none";
}

}  // namespace engine
