#pragma once
// Picture display: shows the registered picture named like the object on its child "a" from
// its first frame, on its layer and order, offset by the pivot.
#include "framework/zubmovieclip.hpp"

class zubpicture : public zubmovieclip {
    ENGINE_TYPE(zubpicture, zubmovieclip)

    float pivotX = 0, pivotY = 0;

    void started() override;
    bool hasLoop() const override { return false; }
};
