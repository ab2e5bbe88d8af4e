#pragma once
// A hint of the instructions, by number (1 to 3), through the message cycle; only its text shows.
#include "interface/popmessage.hpp"

class pophint : public popmessage {
    ENGINE_TYPE(pophint, popmessage)

    int idx = 1;

    void started() override;
    void setall() override;
    /// The term of hint `idx`; empty outside 1..3.
    static const char* hintterm(int idx);

protected:
    const char* kind() const override { return "pophint"; }
};
