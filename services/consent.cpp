#include "services/consent.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/store/preferences.hpp"

namespace consent {

namespace {

engine::Signal<>& acceptedSignal() {
    static engine::Signal<> signal;
    return signal;
}

}  // namespace

bool accepted() {
    return engine::preferences().getInt(kAgreementKey, 0) > 0;
}

bool store(bool on) {
    const bool before = accepted();
    const bool ok = engine::preferences().setInt(kAgreementKey, on ? 1 : 0);
    if (!ok) engine::logError("consent: could not store AgreementAccepted");
    // The session counts the choice even when the disk refused it: the player did accept.
    if (on && !before) acceptedSignal().emit();
    return ok;
}

engine::Connection onAccepted(std::function<void()> fn) {
    return acceptedSignal().connect(std::move(fn));
}

engine::Connection whenAccepted(std::function<void()> fn) {
    if (accepted()) {
        if (fn) fn();
        return {};
    }
    // One shot, even when the agreement is withdrawn and given again.
    auto fired = std::make_shared<bool>(false);
    return acceptedSignal().connect([fired, fn = std::move(fn)] {
        if (*fired) return;
        *fired = true;
        if (fn) fn();
    });
}

}  // namespace consent
