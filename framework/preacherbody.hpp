#pragma once
// A body part inside a passer-by: shows the act "preacherbody1" while its owner (the parent of
// its parent) faces right (x scale above 0), else "preacherbody2".
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class preacherbody : public zubmovieclip {
    ENGINE_TYPE(preacherbody, zubmovieclip)

    engine::Ref<engine::Transform> pr;

    void started() override;
    void loop() override;
};
