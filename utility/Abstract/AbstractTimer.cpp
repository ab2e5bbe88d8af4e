/*
 * Drives the clock through ProcessTimeIncrement, which both FixedUpdate and the prewarm loop call
 * and which does nothing unless m_IsPlaying is set. Play tells a resume from a fresh start by
 * whether m_Time has passed -m_StartDelay, so Stop and OnEnable put it back there.
 */
#include "utility/Abstract/AbstractTimer.hpp"

#include "utility/Platform/WyvrelRuntime.hpp"
#include "utility/Utils/RepaintScheduler.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Abstract {

using Utils::WyvrelMathUtils;

ENGINE_DEFINE_TYPE(AbstractTimer, "AbstractTimer") {}

bool AbstractTimer::Play() {
    if (m_IsPlaying) {
        m_IsPlaying = false;
        return false;
    }
    // Set before Prewarm, whose steps would otherwise be ignored.
    m_IsPlaying = true;
    if (m_Time > -m_StartDelay) return true;
    if (m_Prewarm) Prewarm();
    OnStartPlay();
    // Read again because a hook may have paused or stopped the timer meanwhile.
    return m_IsPlaying;
}

bool AbstractTimer::Pause() {
    m_IsPlaying = false;
    return false;
}

bool AbstractTimer::Stop() {
    m_IsPlaying = false;
    m_Time = -m_StartDelay;
    OnStop();
    return false;
}

bool AbstractTimer::Restart() {
    // Clears m_IsPlaying first, so Play starts afresh and does not toggle to a pause.
    Stop();
    return Play();
}

float AbstractTimer::ValidateStartDelay(float delay) {
    return WyvrelMathUtils::Max(delay, 0.f);
}

float AbstractTimer::ValidateTimeScale(float scale) {
    return WyvrelMathUtils::Clamp(scale, 0.f, 10.f);
}

void AbstractTimer::Prewarm() {
    // A negative length would run the clock backwards.
    const float length = WyvrelMathUtils::Clamp(GetPrewarmLength(), 0.f, MAX_PREWARM);
    m_Time = -length;
    OnStartPrewarm();
    float elapsed = 0.f;
    while (elapsed < length) {
        ProcessTimeIncrement(PREWARM_STEP);
        elapsed += PREWARM_STEP;
    }
    // Takes back the overshoot of the whole steps: a length of 0.25 runs three steps to 0.3, then
    // adds -0.05, so at time scale 1 the clock ends at about 0.
    ProcessTimeIncrement(length - elapsed);
}

void AbstractTimer::ProcessTimeIncrement(float offset) {
    if (!m_IsPlaying) return;
    const float scaled = offset * m_TimeScale;
    // At time scale 0 the clock holds still and the hook is not called.
    if (WyvrelMathUtils::Approximately(scaled, 0.f)) return;
    m_Time += scaled;
    OnTimeAliveChanged(scaled);
}

void AbstractTimer::OnTimeAliveChanged(float) {
    Utils::RepaintScheduler::RepaintAllViews();
}

void AbstractTimer::FixedUpdate() {
    WyvrelBehaviour::FixedUpdate();
    ProcessTimeIncrement(Platform::WyvrelRuntime::fixedDeltaTime());
}

void AbstractTimer::EditorUpdate(float) {}

void AbstractTimer::OnEnable() {
    WyvrelBehaviour::OnEnable();
    m_IsPlaying = false;
    m_Time = -m_StartDelay;
    if (m_PlayOnEnable) {
        OnStop();
        Play();
    }
}

void AbstractTimer::OnDisable() {
    WyvrelBehaviour::OnDisable();
    m_IsPlaying = false;
}

}  // namespace Wyvrel::WyvrelCommon::Abstract
