/*
 * Asks consent::accepted() at each Do() call, so the branch follows the agreement at that moment
 * and not at scene load.
 */
#include "services/AgreeementAccepted.hpp"

#include "services/consent.hpp"

ENGINE_DEFINE_TYPE(AgreeementAccepted, "AgreeementAccepted") {
    t.field("OnAccepted", &AgreeementAccepted::OnAccepted);
    t.field("OnNotAccepted", &AgreeementAccepted::OnNotAccepted);
    t.method("Do", &AgreeementAccepted::Do);
}

void AgreeementAccepted::Do() {
    if (consent::accepted())
        OnAccepted.invoke();
    else
        OnNotAccepted.invoke();
}
