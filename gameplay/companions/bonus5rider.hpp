#pragma once
// The chosen character in riding pose 1, 2 or 3: display objects placed in templates (the ride
// carries the first); each shows g.playername + "rider1" / "rider2" / "rider3".
#include "framework/zubmovieclip.hpp"

class bonus5rider1 : public zubmovieclip {
    ENGINE_TYPE(bonus5rider1, zubmovieclip)
    void started() override;
    bool hasLoop() const override { return false; }
};

class bonus5rider2 : public zubmovieclip {
    ENGINE_TYPE(bonus5rider2, zubmovieclip)
    void started() override;
    bool hasLoop() const override { return false; }
};

class bonus5rider3 : public zubmovieclip {
    ENGINE_TYPE(bonus5rider3, zubmovieclip)
    void started() override;
    bool hasLoop() const override { return false; }
};
