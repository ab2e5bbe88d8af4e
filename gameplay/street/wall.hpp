#pragma once
// A behaviour for templates: on its first frame the object's box collider takes the size of the
// object's combined picture bounds, so a wall's collider always matches its art.
#include "framework/zubmovieclip.hpp"

class wall : public zubmovieclip {
    ENGINE_TYPE(wall, zubmovieclip)

    void started() override;
    bool hasLoop() const override { return false; }
};
