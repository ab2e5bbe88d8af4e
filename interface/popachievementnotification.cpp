/*
 * Shows achievement banners in turn, using the shared list g.notifications as the queue. started()
 * checks the number, fixes the banner's place, joins the queue and launches run(), which waits
 * until this banner is at the head, slides the child in and out and then removes the object.
 * removed() takes the entry out, which lets the next banner go. Meanwhile lateUpdate() keeps the
 * whole object in step with the camera.
 */
#include "interface/popachievementnotification.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "interface/achievementtext.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(popachievementnotification, "popachievementnotification") {
    t.field("idx", &popachievementnotification::idx);
    t.field("txt", &popachievementnotification::txt);
    t.field("pic", &popachievementnotification::pic);
    t.field("box", &popachievementnotification::box);
    t.field("banner", &popachievementnotification::banner);
    t.field("tweendistance", &popachievementnotification::tweendistance);
    t.field("tweentime", &popachievementnotification::tweentime);
    t.field("showtime", &popachievementnotification::showtime);
}

namespace {

// Centre of the view of the front-most camera that draws render layer `layer`; false when none.
bool drawingcamera(int layer, engine::Vec2& centre) {
    const engine::Camera* cam = engine::Camera::frontFor(layer);
    if (!cam) return false;
    const engine::Rect r = cam->visibleWorldRect();
    centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

}  // namespace

void popachievementnotification::awaken() {
    // These three assignments replace whatever values the fields held before this hook.
    showtime = 140;
    tweendistance = 5;
    tweentime = 0.5f;
    // The maker places the banner after this hook; the sliding part waits above that place.
    if (engine::GameObject* b = banner.get()) zub::setpos(b, 0, tweendistance);
}

void popachievementnotification::started() {
    // A bad number leaves before joining the queue, so it cannot hold up other banners.
    if (!achievementindexok(idx, "popachievementnotification")) {
        die();
        return;
    }
    place();
    g.notifications.emplace_back(go);
    const std::string n = std::to_string(idx);
    zub::setpic(pic.get(), "badge" + n + "b");
    if (engine::RichTextLabel* l = txt.get()) l->setText(achievementtext(idx, "0.16"));
    // The object must outlive a scene change, or a banner still waiting in the queue would be lost
    // with its scene.
    if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(go);
    co = engine::startRoutine(*this, run());
}

engine::Routine popachievementnotification::run() {
    auto& queue = g.notifications;
    for (;;) {
        // A head that is gone or switched off no longer holds the queue.
        while (!queue.empty()) {
            engine::GameObject* head = queue.front().get();
            if (head && head->activeInHierarchy()) break;
            queue.erase(queue.begin());
        }
        // With banners A and B queued, B loops here frame by frame until A's entry is gone. An
        // empty queue also lets this one go on.
        if (queue.empty() || queue.front().get() == go) break;
        co_await engine::nextFrame();
    }
    engine::GameObject* b = banner.get();
    // Without a sliding part there is nothing to show; removing the object frees the queue for the
    // next.
    if (!b) {
        die();
        co_return;
    }
    showing_ = true;
    engine::Transform& t = b->transform();
    engine::tween::localMoveAxisTo(t, engine::Axis::Y, -tweendistance, tweentime)
        .setRelative(true)
        .setEase(engine::Ease::OutCirc)
        .setUnscaled(true);
    // The count starts together with the slide, so the 140 frames include the time spent sliding
    // in.
    co_await engine::waitFrames(showtime);
    engine::tween::killTweensOf(*b);
    engine::tween::killTweensOf(*go);
    // Relative again: the child goes up by the same distance it came down, back above the banner's
    // place.
    engine::tween::localMoveAxisTo(t, engine::Axis::Y, tweendistance, tweentime)
        .setRelative(true)
        .setEase(engine::Ease::InQuart)
        .setUnscaled(true)
        .onComplete([this] { die(); }, engine::Ref<engine::Object>(this));
    // The end of the tween or these 30 frames, whichever comes first, removes the banner. At 60
    // frames a second both take 0.5 s.
    co_await engine::waitFrames(30);
    die();
}

// The first call stores the offset from the camera centre and later calls reapply it. A banner at
// (3, 4) under a camera centred on (1, 1) keeps the offset (2, 3), so a camera centred on (10, 0)
// puts it at (12, 3). Depth is left as it is.
void popachievementnotification::place() {
    engine::Vec2 centre = anchor_;
    drawingcamera(go->renderLayer(), centre);
    if (!based_) {
        const engine::Vec3 p = tr->position();
        base_ = {p.x - centre.x, p.y - centre.y};
        based_ = true;
    }
    anchor_ = centre;
    const engine::Vec3 p = tr->position();
    tr->setPosition({centre.x + base_.x, centre.y + base_.y, p.z});
}

void popachievementnotification::lateUpdate() {
    // Placing before started() would fix the offset too early, as the maker positions the banner
    // after awaken().
    if (udastarted && based_) place();
}

void popachievementnotification::removed() {
    // A banner that never joined the queue finds nothing to erase here.
    std::erase(g.notifications, engine::Ref<engine::GameObject>(go));
}
