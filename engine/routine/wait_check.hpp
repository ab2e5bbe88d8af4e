#pragma once
// Shared readiness test of the two runners.
#include "engine/routine/routine.hpp"

namespace engine::detail {

/// True when the suspended routine may resume at this step. `step` counts the runner's steps,
/// `now` and `realNow` are its scaled and real clocks.
inline bool waitIsOver(const RoutineState& st, int step, double now, double realNow,
                       bool endOfFramePass) {
    const WaitSpec& w = st.wait;
    if (endOfFramePass) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return step > st.waitFrame;
        case WaitKind::Frames:
            return step - st.waitFrame >= w.frames;
        case WaitKind::Seconds:
            return now - st.waitStart >= w.seconds - 1e-9;
        case WaitKind::RealSeconds:
            return realNow - st.waitStart >= w.seconds - 1e-9;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Until:
            return !w.condition || w.condition();
    }
    return true;
}

/// Records where the wait began, after a resume left the routine suspended.
inline void markWaitStart(RoutineState& st, int step, double now, double realNow) {
    st.waitFrame = step;
    st.waitStart = st.wait.kind == WaitKind::RealSeconds ? realNow : now;
}

}  // namespace engine::detail
