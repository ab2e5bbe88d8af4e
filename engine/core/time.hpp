#pragma once
// Simulated time. The logic runs at a fixed 60 ticks per second: unscaled delta is exactly
// 1/60, scaled delta is timeScale/60 and real time is ticks/60, so runs are reproducible.
namespace engine {

class Time {
public:
    static constexpr int kTicksPerSecond = 60;
    static constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

    /// Ticks begun since start-up; the first tick is frame 1.
    int frameCount() const { return frameCount_; }
    /// Scaled seconds since start-up.
    double time() const { return time_; }
    /// Unscaled seconds since start-up (also the real time: ticks / 60).
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    /// Scaled seconds since the active scene was loaded.
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return static_cast<float>(kTickSeconds); }
    float timeScale() const { return timeScale_; }
    /// Negative values are treated as 0.
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

private:
    friend class Engine;
    int frameCount_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double levelLoadTime_ = 0;
    float deltaTime_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
