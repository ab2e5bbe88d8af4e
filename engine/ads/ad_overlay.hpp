#pragma once
// Full-screen cover of the simulated ad: a dark panel over the camera's view, a progress bar up
// to the reward point and the close button, an X on it (red while closing forfeits the reward,
// green after), and the caption on the panel (a text label on a child named "caption").
#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class AdOverlay : public Renderer {
    ENGINE_TYPE(AdOverlay, Renderer)

    AdOverlay();
    void draw(RenderContext& context) override;
    /// "Ad: 3 s" while counting down, then "Reward earned - tap X to close" (or "Tap X to close").
    std::string caption() const;
    /// Shows caption() on the panel, placed and sized for the camera that draws the cover; once
    /// a tick, from the ad service (makes the label child the first time).
    void refreshCaption();
};

}  // namespace engine
