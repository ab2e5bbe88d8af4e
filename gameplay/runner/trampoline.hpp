#pragma once
// The trampoline that saves a fall onto the street: shows its part animation where the runner
// landed and goes once it is well behind the view.
#include "framework/zubmovieclip.hpp"

class trampoline : public zubmovieclip {
    ENGINE_TYPE(trampoline, zubmovieclip)

    void started() override;
    void loop() override;
};
