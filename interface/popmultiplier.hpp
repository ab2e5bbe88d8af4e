#pragma once
// The banner of a multiplier rise, at a screen position: "x3!" from the translated `multiplier`
// pattern, popped in, shrunk away 1.6 s later (the shrink runs on while paused), then achievement
// 3 when the multiplier is still 2 or more.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class popmultiplier : public zubmovieclip {
    ENGINE_TYPE(popmultiplier, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt;
    /// Term of a pattern with one number placeholder ("{0}").
    std::string multiplier = "$multiplier";

    void awaken() override;
    void started() override;
    bool hasLoop() const override { return false; }
    /// The banner's text for multiplier n: the pattern's placeholder filled, nothing else read.
    static std::string textfor(const std::string& pattern, int n);

private:
    engine::Routine run();
};
