#pragma once
// The "+N coins" pop over a paying person, in the world: its text shows at once and the pop goes
// 1.5 s (scaled) later. It runs no message cycle, so it neither replaces nor is replaced by one.
// The amount is set after the pop is made: it is drawn from its start, never with the
// template's "0".
#include "interface/popmessage.hpp"

class popcoins : public popmessage {
    ENGINE_TYPE(popcoins, popmessage)

    int total = 100;

    void awaken() override;
    void started() override;

protected:
    const char* kind() const override { return "popcoins"; }

private:
    engine::Routine expire();
};
