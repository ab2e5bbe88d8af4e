#pragma once
// The shop's bank label: "<sprite=2>" followed by the coins it is given.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class shopcoins : public zubmovieclip {
    ENGINE_TYPE(shopcoins, zubmovieclip)

    int cnow = 0;
    engine::Ref<engine::RichTextLabel> txt;  // set in the scene

    /// Shows `value` (and remembers it in cnow).
    void setvalue(int value);
    /// One coin more, shown, with "ztink"; saturates at the largest int.
    void addonecoin();
    bool hasLoop() const override { return false; }
};
