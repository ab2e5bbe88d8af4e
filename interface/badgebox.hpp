#pragma once
// One badge of the badge list. Its number is the digits of its object name ("badge7" is 7); it
// shows the unlocked ("b") or locked ("a") picture of that achievement and grows while it is
// the list's selection (g.selecteditem).
#include <string>
#include <string_view>

#include "framework/zubmovieclip.hpp"

class badgebox : public zubmovieclip {
    ENGINE_TYPE(badgebox, zubmovieclip)

    int idx = 0;  ///< achievement 1..10; 0 when the name gives none
    float sizebig = 1.15f, sizenormal = 1.f;
    int uda = 0;  ///< 1 while grown

    /// The number a badge name stands for: every digit of the name without "(Clone)", in
    /// order; false when it has no digit or more than a badge number could need.
    static bool indexfromname(std::string_view name, int& idx);
    /// Picture key of badge `idx`: "badge" + idx + "b" when unlocked, else + "a".
    static std::string picturefor(int idx);

    void started() override;
    void loop() override;
};
