/*
 * Decides at scene start whether to ask for the agreement or go on to the splash video. start
 * parks the panel off screen and its routine reads the stored flag a few frames later; the flag
 * either leads to playvideo or brings the panel home. The buttons work only after that check, and
 * accept reaches playvideo through a slide.
 */
#include "interface/UIagreement.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/store/preferences.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zub_sound.hpp"
#include "services/consent.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(UIagreement, "UIagreement") {
    t.field("button1", &UIagreement::button1);
    t.field("button2", &UIagreement::button2);
    t.field("button3", &UIagreement::button3);
    t.field("splashvideo", &UIagreement::splashvideo);
    t.method("accept", &UIagreement::accept);
    t.method("privacy", &UIagreement::privacy);
    t.method("terms", &UIagreement::terms);
    t.method("playvideo", &UIagreement::playvideo);
}

namespace {
// Far above the screen: the panel waits there until the stored flag has been read.
constexpr float kParkedY = 20.f;
}  // namespace

engine::GameObject* UIagreement::panel() {
    engine::Transform* p = transform().parent();
    return p ? &p->gameObject() : &gameObject();
}

void UIagreement::start() {
    zub::setplatform(0);
    engine::Transform& t = panel()->transform();
    // Saved before the panel is parked; the routine needs it to put the panel back.
    home_ = t.position();
    t.setPosition({home_.x, kParkedY, home_.z});
    engine::startRoutine(*this, startRoutine());
}

engine::Routine UIagreement::startRoutine() {
    zub::fadescreen(0.02f, "#000000");
    co_await engine::waitFrames(kCheckFrames);
    // Set before the branch, so the buttons answer as soon as the panel is home.
    checked_ = true;
    // A missing entry reads as 0, which counts as not yet accepted.
    if (engine::preferences().getInt(consent::kAgreementKey, 0) == 1) {
        playvideo();
        co_return;
    }
    panel()->transform().setPosition(home_);
}

void UIagreement::accept() {
    // One flag is shared by accept and both links, so the first press that gets through shuts out
    // the other two as well. Nothing here clears it again.
    if (busy_ || !checked_) return;
    busy_ = true;
    // Stored before the slide, so the answer does not depend on the animation finishing.
    consent::store(true);
    zub::playbuttonsfx();
    engine::Transform& t = panel()->transform();
    engine::tween::moveAxisTo(t, engine::Axis::Y, kGoneY, 0.4f)
        .setEase(engine::Ease::InQuart)
        .onComplete([this] { playvideo(); }, engine::Ref<engine::Object>(this));
}

void UIagreement::openlegal(bool privacy) {
    if (busy_ || !checked_) return;
    busy_ = true;
    // Kept as the text "True" or "False", not as a number like the agreement flag.
    engine::preferences().setString("isPrivacyPolicy", privacy ? "True" : "False");
    g.lastscene = "agreement";
    zub::playbuttonsfx();
    commonclass::loadscene("QLusageagreementscreen");
}

void UIagreement::privacy() {
    openlegal(true);
}

void UIagreement::terms() {
    openlegal(false);
}

void UIagreement::playvideo() {
    // Both the routine and the end of the slide lead here, and the method can also be called by
    // name.
    if (played_) return;
    played_ = true;
    if (engine::GameObject* v = splashvideo.get()) v->setActive(true);
    // Comes last because the controller sits on the panel or on its child and goes with it.
    zub::kill(panel());
}
