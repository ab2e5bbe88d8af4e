#pragma once
// Timed pop display: shows the clip, part animation or picture named like the object under its
// child "a", optionally pops it in, and removes itself after `time` real seconds, or in frames
// mode after `time` frames followed by the fade-out (alpha steps per frame).
#include <string>

#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class zubpopdisplayobject : public zubmovieclip {
    ENGINE_TYPE(zubpopdisplayobject, zubmovieclip)

    float time = 0;  // seconds, or frames when inFrames
    bool jiggle = false;
    float fadein = 0;
    float fadeout = 0;
    bool inFrames = false;
    engine::Ref<engine::GameObject> it;
    engine::Ref<zubmovieclip> mc;

    void started() override;
    void loop() override;
};

namespace zub {
/// A zubpopdisplayobject named `name` (the content it shows) at local (x, y) under `parent`;
/// none when the template "zubpopdisplayobject" is missing.
engine::GameObject* popdisplayobject(const std::string& name, float x, float y,
                                     engine::Transform* parent, const std::string& sortinglayer,
                                     int sortingorder, float time, bool jiggle, float fadein,
                                     float fadeout, bool inFrames);
}  // namespace zub
