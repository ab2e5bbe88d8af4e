/*
 * Turns the fields of a component into one tween and keeps that tween reachable for replays. The
 * type definition registers the fields, and the enum ones go through namedField so that they
 * accept a name or a number. The play methods ask live() for the current tween; when there is
 * none, build() makes it from the fields and the TweenSystem takes ownership. The component holds
 * just a TweenRef, so the tween can be gone between two calls. savedStart_ stays behind when a
 * tween dies and gives its replacement the same start value.
 */
#include "engine/tween/tween_animation.hpp"

#include <array>
#include <cctype>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tintable.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine {
namespace {

// The order must match TweenKind: parseTweenKind casts the index found here to the enum, and the
// field's getter indexes the array with the enum value. "scale" at index 2 is therefore
// TweenKind::Scale, and a new kind needs its name at the matching position.
constexpr std::array<std::string_view, 10> kKindNames = {
    "move",  "localMove",     "scale",      "rotate",        "fade",
    "color", "punchPosition", "punchScale", "punchRotation", "value",
};
// Paired with LoopType in the same way: index 1, "yoyo", becomes LoopType::Yoyo.
constexpr std::array<std::string_view, 3> kLoopNames = {"restart", "yoyo", "incremental"};

// Linear search ignoring case; the result is signed so that -1 can mean no match.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (equalsIgnoreCase(names[i], name)) return static_cast<int>(i);
    return -1;
}

/// Registers an enum field written as a name or a number. `parse` turns a name into the value;
/// unknown names and numbers out of range are handed to `onUnknown`.
template <class M>
void namedField(TypeBuilder<TweenAnimation>& t, std::string name, M TweenAnimation::*member,
                bool (*parse)(std::string_view, M&), int count,
                std::string_view (*nameOf)(const M&),
                bool (*onUnknown)(TweenAnimation&, M TweenAnimation::*, const std::string&)) {
    // Declared as a string because get writes the name, though set takes numbers too.
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::String;
    f.set = [member, parse, count, onUnknown](Component& c, const Value& v, const RefResolver&) {
        auto& self = static_cast<TweenAnimation&>(c);
        if (auto* s = std::get_if<std::string>(&v.v)) {
            // Parsed into a temporary, so an unknown name leaves the member alone unless onUnknown
            // changes it.
            M parsed{};
            if (parse(*s, parsed)) {
                self.*member = parsed;
                return true;
            }
            return onUnknown(self, member, *s);
        }
        // A float is cut towards zero, so 2.9 selects entry 2. A value that is neither text, int
        // nor float is refused without calling onUnknown.
        int i = -1;
        if (auto* n = std::get_if<int>(&v.v))
            i = *n;
        else if (auto* fl = std::get_if<float>(&v.v))
            i = static_cast<int>(*fl);
        else
            return false;
        // The check must precede the cast, since kind and loop type later index their name tables
        // in get. With the 3 loop types, 2 passes and 3 reaches onUnknown as the text "3".
        if (i < 0 || i >= count) return onUnknown(self, member, std::to_string(i));
        // An optional member is not an enum itself, so its number is cast to the enum type it
        // wraps.
        if constexpr (std::is_enum_v<M>)
            self.*member = static_cast<M>(i);
        else
            self.*member = static_cast<typename M::value_type>(i);
        return true;
    };
    f.get = [member, nameOf](const Component& c) {
        return Value{std::string(nameOf(static_cast<const TweenAnimation&>(c).*member))};
    };
    t.info().fields.push_back(std::move(f));
}

// Gives parseEase the signature namedField needs for an optional member; out is written only on
// success.
bool parseOptionalEase(std::string_view s, std::optional<Ease>& out) {
    Ease e;
    if (!parseEase(s, e)) return false;
    out = e;
    return true;
}

// wasSet() tells a target that was never given from one that has died. A dead target yields null
// instead of falling back to this component's own object, which would animate the wrong thing.
GameObject* objectOf(const TweenAnimation& a) {
    if (a.target.wasSet()) return a.target.get();
    return &a.gameObject();
}

}  // namespace

bool parseTweenKind(std::string_view name, TweenKind& out) {
    const int i = indexOf(kKindNames, name);
    if (i < 0) return false;
    out = static_cast<TweenKind>(i);
    return true;
}

bool parseLoopType(std::string_view name, LoopType& out) {
    const int i = indexOf(kLoopNames, name);
    if (i < 0) return false;
    out = static_cast<LoopType>(i);
    return true;
}

ENGINE_DEFINE_TYPE(TweenAnimation, "TweenAnimation") {
    namedField<TweenKind>(
        t, "kind", &TweenAnimation::kind, parseTweenKind, static_cast<int>(kKindNames.size()),
        [](const TweenKind& k) { return kKindNames[static_cast<int>(k)]; },
        [](TweenAnimation&, TweenKind TweenAnimation::*, const std::string& s) {
            logError(LogModule::Tween, "TweenAnimation: unknown kind '" + s + "'");
            return false;
        });
    t.field("target", &TweenAnimation::target);
    t.field("endValue", &TweenAnimation::endValue);
    t.field("endFloat", &TweenAnimation::endFloat);
    t.field("startFloat", &TweenAnimation::startFloat);
    t.field("endColor", &TweenAnimation::endColor);
    t.field("duration", &TweenAnimation::duration);
    namedField<std::optional<Ease>>(
        t, "ease", &TweenAnimation::ease, parseOptionalEase, kEaseCount,
        [](const std::optional<Ease>& e) { return e ? easeName(*e) : std::string_view(); },
        [](TweenAnimation& self, std::optional<Ease> TweenAnimation::*member,
           const std::string& s) {
            logError(LogModule::Tween,
                     "TweenAnimation: unknown ease '" + s + "'; using the default ease");
            // Clears any earlier ease and reports success, whereas the handlers of kind and
            // loopType return false and leave their member as it was.
            self.*member = std::nullopt;
            return true;
        });
    t.field("delay", &TweenAnimation::delay);
    t.field("loops", &TweenAnimation::loops);
    namedField<LoopType>(
        t, "loopType", &TweenAnimation::loopType, parseLoopType,
        static_cast<int>(kLoopNames.size()),
        [](const LoopType& l) { return kLoopNames[static_cast<int>(l)]; },
        [](TweenAnimation&, LoopType TweenAnimation::*, const std::string& s) {
            logError(LogModule::Tween, "TweenAnimation: unknown loop type '" + s + "'");
            return false;
        });
    t.field("id", &TweenAnimation::id);
    t.field("relative", &TweenAnimation::relative);
    t.field("autoplay", &TweenAnimation::autoplay);
    t.field("autokill", &TweenAnimation::autokill);
    t.field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
    t.field("vibrato", &TweenAnimation::vibrato);
    t.field("elasticity", &TweenAnimation::elasticity);
    t.field("onComplete", &TweenAnimation::onComplete);
    t.field("onUpdate", &TweenAnimation::onUpdate);
    t.method("playForward", &TweenAnimation::playForward);
    t.method("playBackwards", &TweenAnimation::playBackwards);
    t.method("play", &TweenAnimation::play);
    t.method("restart", &TweenAnimation::restart);
    t.method("pause", &TweenAnimation::pause);
    t.method("rewind", &TweenAnimation::rewind);
    // The name-taking variant is registered under "setEase", so callers that go by name pass text
    // rather than an Ease.
    t.method("setEase", &TweenAnimation::setEaseByName);
    t.method("setDelay", &TweenAnimation::setDelay);
}

// A play call before the first frame may already have made the tween; making a second one here
// would replace the ref to it.
void TweenAnimation::start() {
    if (!tween_) live();
}

// The TweenSystem owns the tween, so it has to be killed explicitly when the component goes.
void TweenAnimation::onDestroy() {
    tween_.kill();
}

// Makes an unowned tween in two stages: the switch picks the maker for the kind, then the settings
// shared by all kinds are applied. Returns null, after logging, when the target is gone or a fade
// or color finds nothing to tint.
std::unique_ptr<Tween> TweenAnimation::build() {
    GameObject* go = objectOf(*this);
    if (!go) {
        logError(LogModule::Tween, "TweenAnimation on '" + name() + "': its target is gone");
        return nullptr;
    }
    Transform& tr = go->transform();
    const Saved saved = savedStart_;
    // The callbacks below hold this ref instead of a raw pointer and check it on each call,
    // because the component may be destroyed before the tween is freed.
    Ref<TweenAnimation> self(this);
    // Keeps the start values the first tween read, for replays.
    auto keep = [self](auto value) {
        if (TweenAnimation* a = self.get())
            if (std::holds_alternative<std::monostate>(a->savedStart_)) a->savedStart_ = value;
    };
    // Links a tween to savedStart_ in both directions: a saved value of the tween's own start type
    // is set as its start, and the start it reads is offered to keep, which stores only the first.
    // With nothing saved, or a value of another type, the tween reads its own start.
    auto seed = [&](auto& tw) {
        using T = std::decay_t<decltype(tw->startValue())>;
        if (auto* s = std::get_if<T>(&saved)) tw->setFrom(*s);
        tw->setStartObserver([keep](const T& v) { keep(v); });
    };

    std::unique_ptr<Tween> out;
    switch (kind) {
        case TweenKind::Move: {
            auto tw = tween::makeMove(tr, endValue, duration);
            seed(tw);
            out = std::move(tw);
            break;
        }
        case TweenKind::LocalMove: {
            auto tw = tween::makeLocalMove(tr, endValue, duration);
            seed(tw);
            out = std::move(tw);
            break;
        }
        case TweenKind::Scale: {
            auto tw = tween::makeScale(tr, endValue, duration);
            seed(tw);
            out = std::move(tw);
            break;
        }
        case TweenKind::Rotate: {
            // A turn about z alone is passed on as a plain angle. A quaternion holds an
            // orientation and not a number of turns, so an end of (0, 0, 360) would look like no
            // rotation at all.
            if (endValue.x == 0.f && endValue.y == 0.f) {
                auto tw = tween::makeRotateZ(tr, endValue.z, duration);
                seed(tw);
                out = std::move(tw);
            } else {
                auto tw = tween::makeRotate(tr, Transform::fromEuler(endValue), duration);
                seed(tw);
                out = std::move(tw);
            }
            break;
        }
        case TweenKind::Fade:
        case TweenKind::Color: {
            Tintable* tint = tween::findTintable(*go);
            if (!tint) {
                logError(LogModule::Tween, "TweenAnimation on '" + name() + "': '" + go->name() +
                                               "' has nothing tintable");
                return nullptr;
            }
            if (kind == TweenKind::Fade) {
                auto tw = tween::makeFade(*tint, endFloat, duration);
                seed(tw);
                out = std::move(tw);
            } else {
                auto tw = tween::makeColor(*tint, endColor, duration);
                seed(tw);
                out = std::move(tw);
            }
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation: {
            // Punches bypass seed, so savedStart_ is neither read nor filled for them.
            const auto prop = kind == TweenKind::PunchPosition ? OscillationProperty::LocalPosition
                              : kind == TweenKind::PunchScale  ? OscillationProperty::LocalScale
                                                               : OscillationProperty::LocalRotation;
            out = tween::makeOscillation(tr, prop, OscillationTween::Mode::Punch, endValue,
                                         duration, vibrato, elasticity);
            break;
        }
        case TweenKind::Value: {
            // No seed is needed here: the start comes from startFloat, read through the component
            // when the tween asks for it. The setter stores the result in value_, where value()
            // and onUpdate find it.
            auto tw = std::make_unique<ValueTween<float>>(
                [self] {
                    TweenAnimation* a = self.get();
                    return a ? a->startFloat : 0.f;
                },
                [self](const float& v) {
                    if (TweenAnimation* a = self.get()) a->value_ = v;
                },
                endFloat, duration);
            // There is no transform or tintable to act on, so the component itself is the target
            // and the tween ends with it.
            tw->setTarget(this);
            out = std::move(tw);
            break;
        }
    }
    if (!out) return nullptr;
    // Set only when the field has a value, so that otherwise the ease the tween was built with
    // stays.
    if (ease) out->setEase(*ease);
    out->setDelay(delay);
    out->setLoops(loops, loopType);
    if (!id.empty()) out->setId(id);
    out->setRelative(relative);
    out->setAutoKill(autokill);
    out->setUnscaled(ignoreTimeScale);
    out->onComplete(
        [self] {
            if (TweenAnimation* a = self.get()) a->onComplete.invoke();
        },
        this);
    out->onUpdate(
        [self] {
            TweenAnimation* a = self.get();
            // With no listeners, the step ends here before any argument is built.
            if (!a || a->onUpdate.calls.empty()) return;
            if (a->kind == TweenKind::Value)
                a->onUpdate.invoke(MessageArg{a->value_});
            else
                a->onUpdate.invoke();
        },
        this);
    return out;
}

// Returns the live tween, or makes one. rebuilt becomes true only when the new tween replaces an
// earlier one that is gone, not for the first tween or after a failure.
TweenRef TweenAnimation::live(bool* rebuilt) {
    if (rebuilt) *rebuilt = false;
    if (tween_) return tween_;
    TweenSystem* sys = detail::tweenSystemOrWarn();
    if (!sys) return {};
    std::unique_ptr<Tween> t = build();
    if (!t) return {};
    // A zero index means no tween was ever added. After a kill the ref is empty but its index
    // remains, which marks a replacement. A failed build leaves tween_ alone, so the next attempt
    // still counts as the first.
    const bool firstTime = !tween_.index();
    // Autoplay applies to the first tween only. A replacement waits paused, so the calling method
    // decides whether and in which direction it runs.
    if (!autoplay || !firstTime) t->pause();
    tween_ = sys->add(std::move(t));
    if (rebuilt) *rebuilt = !firstTime;
    return tween_;
}

void TweenAnimation::playForward() {
    bool rebuilt = false;
    TweenRef r = live(&rebuilt);
    r.playForward();
}

// Only a replacement is moved to its end first; a first tween is still at its start. Passing false
// to complete keeps that jump from firing onComplete.
void TweenAnimation::playBackwards() {
    bool rebuilt = false;
    TweenRef r = live(&rebuilt);
    Tween* t = r.get();
    if (!t) return;
    // A replaced tween starts at its beginning; backwards means from the end.
    if (rebuilt) t->complete(false);
    t->playBackwards();
}

void TweenAnimation::play() {
    live().play();
}
void TweenAnimation::restart() {
    live().restart();
}
// Uses tween_ directly, so unlike play, restart and rewind it never makes a tween. A pause before
// one exists does not stop autoplay in start().
void TweenAnimation::pause() {
    tween_.pause();
}
// After a kill this makes a paused replacement and puts it at the saved start.
void TweenAnimation::rewind() {
    live().rewind();
}

// The field serves tweens built later, and the call on tween_ changes the current one.
void TweenAnimation::setEase(Ease e) {
    ease = e;
    tween_.setEase(e);
}

void TweenAnimation::setEaseByName(std::string n) {
    Ease e;
    if (!parseEase(n, e)) {
        logError(LogModule::Tween, "TweenAnimation on '" + name() + "': unknown ease '" + n + "'");
        return;
    }
    setEase(e);
}

// Stored in the field as well, since build() copies delay into every new tween.
void TweenAnimation::setDelay(float seconds) {
    delay = seconds;
    tween_.setDelay(seconds);
}

}  // namespace engine
