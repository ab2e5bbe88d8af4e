#pragma once
// A play clock advanced by the fixed step (so by scaled game time), with a start delay, a time
// scale, play-on-enable and an optional prewarm that runs the clock forward in 0.1 s steps
// before play. The clock starts at -startDelay, so 0 is the end of the delay. Subclasses react
// through the five hooks after GetBehaviourChildren. Needs the WyvrelRuntime for its fixed step.
#include "utility/Abstract/WyvrelBehaviour.hpp"

namespace Wyvrel::WyvrelCommon::Abstract {

class AbstractTimer : public WyvrelBehaviour {
    ENGINE_TYPE(AbstractTimer, WyvrelBehaviour)

    static constexpr float PREWARM_STEP = 0.1f;
    static constexpr float MAX_PREWARM = 10.f;
    static constexpr float DEFAULT_START_DELAY = 0.f;
    static constexpr float DEFAULT_TIME_SCALE = 1.f;
    static constexpr bool DEFAULT_PLAY_ON_ENABLE = true;
    static constexpr bool DEFAULT_PREWARM = false;

    float startDelay() const { return m_StartDelay; }
    /// Stores max(value, 0).
    void setStartDelay(float value) { m_StartDelay = ValidateStartDelay(value); }
    float timeScale() const { return m_TimeScale; }
    /// Stores the value clamped to 0..10.
    void setTimeScale(float value) { m_TimeScale = ValidateTimeScale(value); }
    bool playOnEnable() const { return m_PlayOnEnable; }
    void setPlayOnEnable(bool on) { m_PlayOnEnable = on; }
    bool prewarm() const { return m_Prewarm; }
    void setPrewarm(bool on) { m_Prewarm = on; }
    float time() const { return m_Time; }
    bool isPlaying() const { return m_IsPlaying; }
    bool isPaused() const { return !m_IsPlaying && m_Time > -m_StartDelay; }
    bool isStopped() const { return !m_IsPlaying && m_Time <= -m_StartDelay; }

    /// Toggles: a playing timer pauses (false). Otherwise it plays: a resume returns true; a
    /// start from the beginning prewarms when asked, calls OnStartPlay and returns isPlaying.
    bool Play();
    /// Returns false.
    bool Pause();
    /// Back to -startDelay, OnStop; returns false.
    bool Stop();
    /// Stop, then Play.
    bool Restart();

    static float ValidateStartDelay(float delay);
    static float ValidateTimeScale(float scale);

    void FixedUpdate() override;
    /// The editor's preview clock; the game always plays, so it never advances anything.
    void EditorUpdate(float updateTime) override;
    /// Relays enable, resets the clock to -startDelay and, with play-on-enable, plays from the
    /// beginning. The timer is not playing before that, whatever it did before it was disabled.
    void OnEnable() override;
    /// Relays disable and stops playing (the clock stays).
    void OnDisable() override;

    // Hooks, in slot order.
    /// How far a prewarm runs the clock (cut to 0..10 s).
    virtual float GetPrewarmLength() { return 0.f; }
    /// After every change of the clock, with the scaled change.
    virtual void OnTimeAliveChanged(float deltaTime);
    virtual void OnStartPrewarm() {}
    virtual void OnStartPlay() {}
    virtual void OnStop() {}

protected:
    AbstractTimer() = default;
    /// Adds offset × timeScale to the clock while playing, unless that is approximately 0.
    void ProcessTimeIncrement(float offset);
    void Prewarm();

private:
    float m_Time = 0.f;
    bool m_IsPlaying = false;
    bool m_PlayOnEnable = DEFAULT_PLAY_ON_ENABLE;
    float m_StartDelay = DEFAULT_START_DELAY;
    float m_TimeScale = DEFAULT_TIME_SCALE;
    bool m_Prewarm = DEFAULT_PREWARM;
};

}  // namespace Wyvrel::WyvrelCommon::Abstract
