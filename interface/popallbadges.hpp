#pragma once
// The badge list: ten badges, locked or unlocked; selecting one grows it and drops the info
// panel. While open it keeps the screen below it switched off (button level 2).
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class popachievementinfo;

class popallbadges : public zubmovieclip {
    ENGINE_TYPE(popallbadges, zubmovieclip)

    engine::Ref<popachievementinfo> popinfo;  // set in the template
    int clickidx = -1;

    /// Selects badge n (1..10) and shows its panel; ignored while the list moves.
    void onclick(int n);
    /// Slides the list away and removes it; ignored while it moves (a second close included).
    void close();
    void onscrolling();
    void select1() { onclick(1); }
    void select2() { onclick(2); }
    void select3() { onclick(3); }
    void select4() { onclick(4); }
    void select5() { onclick(5); }
    void select6() { onclick(6); }
    void select7() { onclick(7); }
    void select8() { onclick(8); }
    void select9() { onclick(9); }
    void select10() { onclick(10); }

    void started() override;
    void removed() override;
    bool hasLoop() const override { return false; }

private:
    bool closing_ = false;
    bool infoused_ = false;  // the panel was shown at least once
};
