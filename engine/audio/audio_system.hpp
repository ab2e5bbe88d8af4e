#pragma once
// Advances every AudioSource by the unscaled tick at the animation step (6) and forwards to
// SDL_mixer in a window run; headless it keeps the same state silently.
#include <optional>

#include "engine/core/system.hpp"

namespace engine {

struct AudioConfig {
    /// Play through the sound card; unset: on exactly when the engine is not headless.
    std::optional<bool> playback;
};

class AudioSystem final : public System {
public:
    explicit AudioSystem(AudioConfig config = {});
    ~AudioSystem() override;

    void onAnimate(Engine& engine) override;

private:
    AudioConfig config_;
    bool decided_ = false;
};

}  // namespace engine
