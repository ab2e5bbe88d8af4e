#pragma once
// Full-screen cover of the simulated ad: a dark panel over the camera's view, a progress bar up
// to the reward point and the close button (red while closing forfeits the reward, green after).
// caption() is the line a text label on this object should show; the rich-text module draws it.
#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class AdOverlay : public Renderer {
    ENGINE_TYPE(AdOverlay, Renderer)

    AdOverlay();
    void draw(RenderContext& context) override;
    /// "Ad: 3 s" while counting down, then "Reward earned - tap X to close" (or "Tap X to close").
    std::string caption() const;
};

}  // namespace engine
