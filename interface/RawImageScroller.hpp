#pragma once
// Scrolls the texture of an interface raw image endlessly: after every frame its uv rectangle
// moves by Movement (texture widths per second) times the frame's time. The offset is kept
// within 0..1 (a whole texture further shows the same picture), so it never loses precision.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class RawImage;
}

class RawImageScroller : public engine::Behaviour {
    ENGINE_TYPE(RawImageScroller, engine::Behaviour)

    engine::Ref<engine::RawImage> Image;
    engine::Vec2 Movement{0.f, 0.f};

    void lateUpdate() override;
};
