#pragma once
// An editor-style tween: a component whose fields (set in templates and scenes) describe one
// tween of its own object or of `target`. The tween is made on the component's first frame, or
// at the first play call before that, from the fields as they are then; it plays at once with
// autoplay, otherwise waits paused at its start. Its start values are kept, so a replay after the
// tween was killed (auto-kill, kill by target or id) runs between the same two ends.
//
// Kinds: move (world position), localMove, scale (vector), rotate (local Euler degrees: about z
// only when x and y are 0, so relative 360 spins; otherwise the shortest rotation), fade (alpha of
// the target's tintable component), color, punchPosition / punchScale / punchRotation (endValue is
// the strength), value (a float from startFloat to endFloat, readable as value() and passed to
// onUpdate). Kind, ease and loopType are written by name ("localMove", "OutBack", "yoyo") or by
// number; an unknown ease is logged and the default ease used.
#include <optional>
#include <string>
#include <variant>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "engine/tween/tween_ref.hpp"

namespace engine {

class Tween;

enum class TweenKind {
    Move,
    LocalMove,
    Scale,
    Rotate,
    Fade,
    Color,
    PunchPosition,
    PunchScale,
    PunchRotation,
    Value,
};

/// Kind from its field name ("localMove", case-insensitive); false for an unknown name.
bool parseTweenKind(std::string_view name, TweenKind& out);
/// Loop type from "restart", "yoyo" or "incremental" (case-insensitive).
bool parseLoopType(std::string_view name, LoopType& out);

class TweenAnimation final : public Behaviour {
    ENGINE_TYPE(TweenAnimation, Behaviour)

    TweenKind kind = TweenKind::LocalMove;
    Ref<GameObject> target;  // none: this object
    Vec3 endValue{0.f};      // position, scale, Euler degrees or punch strength
    float endFloat = 0.f;    // alpha for fade, end for value
    float startFloat = 0.f;  // start for value
    Color endColor = Color::white();
    float duration = 1.f;
    std::optional<Ease> ease;  // none: the default ease
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string id;
    bool relative = false;
    bool autoplay = true;
    bool autokill = true;
    bool ignoreTimeScale = false;
    int vibrato = 10;
    float elasticity = 1.f;
    EventList onComplete;
    EventList onUpdate;  // every step; the value kind passes its value

    /// Plays towards the end from where it is (nothing when complete).
    void playForward();
    /// Plays towards the start; after a kill it replays from the end.
    void playBackwards();
    /// Resumes in the current direction.
    void play();
    /// From the start, delay included.
    void restart();
    void pause();
    /// Back to the start values, paused.
    void rewind();
    /// Changes the ease of this and later plays.
    void setEase(Ease e);
    /// Same by name (for events and messages); an unknown name is logged and changes nothing.
    void setEaseByName(std::string name);
    /// Changes the delay of later starts and restarts.
    void setDelay(float seconds);

    /// The current tween (null ref before the first frame or after a kill).
    TweenRef tween() const { return tween_; }
    /// Current value of the value kind.
    float value() const { return value_; }

    void start() override;
    void onDestroy() override;

private:
    using Saved = std::variant<std::monostate, float, Vec3, Color, Quat>;
    /// The live tween, made (again) when there is none; null ref when it cannot be made.
    TweenRef live(bool* rebuilt = nullptr);
    std::unique_ptr<Tween> build();

    TweenRef tween_;
    Saved savedStart_;
    float value_ = 0.f;
};

}  // namespace engine
