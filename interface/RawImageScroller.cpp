/*
 * Adds Movement times the frame time to the image's uv offset in lateUpdate and wraps both axes.
 * Without an image or a running engine the frame is skipped.
 */
#include "interface/RawImageScroller.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"

ENGINE_DEFINE_TYPE(RawImageScroller, "RawImageScroller") {
    t.field("Image", &RawImageScroller::Image);
    t.field("Movement", &RawImageScroller::Movement);
}

namespace {
// Floor rounds down, so negative movement wraps too: 1.25 gives 0.25 and -0.25 gives 0.75.
float wrap(float v) {
    return v - std::floor(v);
}
}  // namespace

void RawImageScroller::lateUpdate() {
    engine::RawImage* image = Image.get();
    engine::Engine* e = engine::Engine::current();
    if (!image || !e) return;
    const float dt = e->time().deltaTime();
    image->uvRect.x = wrap(image->uvRect.x + Movement.x * dt);
    image->uvRect.y = wrap(image->uvRect.y + Movement.y * dt);
}
