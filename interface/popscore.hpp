#pragma once
// A score with the coin icon; it only sets its text (no cycle of its own).
#include "interface/popmessage.hpp"

class popscore : public popmessage {
    ENGINE_TYPE(popscore, popmessage)

    float skor = 100;

    void started() override;

protected:
    const char* kind() const override { return "popscore"; }
};
