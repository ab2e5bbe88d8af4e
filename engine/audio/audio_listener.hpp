#pragma once
// The one listener of the process: a master volume over every source and a global pause.

namespace engine {

class AudioListener {
public:
    /// Master volume 0..1 (values outside are clamped); 1 at start.
    static float volume();
    static void setVolume(float v);
    /// While paused no source advances or sounds; their state and time are held.
    static bool paused();
    static void setPaused(bool on);
};

}  // namespace engine
