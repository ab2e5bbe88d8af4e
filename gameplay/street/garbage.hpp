#pragma once
// The garbage trap: a can on the street behind a plain person (the people base's trap rule). The
// runner that dives into it ends up inside; the can plays its hit act. A member of g.misc while it
// lives.
#include "framework/zubmovieclip.hpp"

class garbage : public zubmovieclip {
    ENGINE_TYPE(garbage, zubmovieclip)

    void started() override;
    void loop() override { cekout(); }
    void removed() override;
    void hit();
    void cekout();
};
