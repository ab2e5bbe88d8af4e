/*
 * Scrolls a content object along one axis from pointer input. update() runs a small state machine:
 * a press on the area starts tracking, movement past the threshold turns it into a drag, and
 * release leaves a velocity that decays and may end in a snap. The offset itself lives only in the
 * content's local position; the private fields hold just the gesture and its speed. A change made
 * by update() or setOffset() is announced once, after the content has been moved.
 */
#include "engine/ui/scroll_area.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(ScrollArea, "ScrollArea") {
    t.field("content", &ScrollArea::content);
    t.field("horizontal", &ScrollArea::horizontal);
    t.field("contentLength", &ScrollArea::contentLength);
    t.field("viewLength", &ScrollArea::viewLength);
    t.field("areaSize", &ScrollArea::areaSize);
    t.field("inertia", &ScrollArea::inertia);
    t.field("decelerationRate", &ScrollArea::decelerationRate);
    t.field("snapInterval", &ScrollArea::snapInterval);
    t.field("dragThreshold", &ScrollArea::dragThreshold);
    t.field("interactable", &ScrollArea::interactable);
    t.field("onScroll", &ScrollArea::onScroll);
    t.method("setValue", &ScrollArea::setValue);
}

float ScrollArea::visibleLength() const {
    if (viewLength > 0) return viewLength;
    if (RectTransform* rt = gameObject().getComponent<RectTransform>()) {
        Vec2 s = rt->size();
        return horizontal ? s.x : s.y;
    }
    return horizontal ? areaSize.x : areaSize.y;
}

float ScrollArea::maxOffset() const {
    // Content shorter than the view gives 0, which pins every clamped offset to the start.
    return std::max(contentLength - visibleLength(), 0.f);
}

float ScrollArea::offset() const {
    GameObject* c = content.get();
    if (!c) return 0.f;
    Vec3 p = c->transform().localPosition();
    return horizontal ? -p.x : p.y;
}

float ScrollArea::value() const {
    float m = maxOffset();
    return m > 0 ? std::clamp(offset() / m, 0.f, 1.f) : 0.f;
}

void ScrollArea::applyOffset(float o) {
    GameObject* c = content.get();
    if (!c) return;
    Vec3 p = c->transform().localPosition();
    if (horizontal)
        p.x = -o;
    else
        p.y = o;
    c->transform().setLocalPosition(p);
}

void ScrollArea::raiseScroll() {
    onScroll.invoke(MessageArg{&gameObject()});
    scrolled.emit(*this);
}

void ScrollArea::setOffset(float o) {
    // The whole gesture is dropped, so update() does not pull the content back; a pointer still
    // held needs a new press to drag again.
    velocity_ = 0.f;
    dragging_ = false;
    tracking_ = false;
    snapping_ = false;
    float before = offset();
    // A non-finite offset is replaced first, since clamp would let NaN through.
    float target = std::clamp(std::isfinite(o) ? o : 0.f, 0.f, maxOffset());
    applyOffset(target);
    lastOffset_ = target;
    if (target != before) raiseScroll();
}

void ScrollArea::setValue(float v) {
    // With a content length of 1000 and 200 visible, a value of 0.25 gives offset 200.
    setOffset(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * maxOffset());
}

bool ScrollArea::hit(Vec2 p) const {
    if (RectTransform* rt = gameObject().getComponent<RectTransform>())
        return rt->containsScreenPoint(p) && CanvasGroup::effectiveBlocksRaycasts(gameObject());
    const Camera* cam = Camera::frontFor(gameObject().renderLayer());
    if (!cam || !cam->pixelRect().contains(p)) return false;
    Vec3 w = cam->screenToWorldPoint({p.x, p.y, cam->nearClipPlane});
    // The area's own z replaces the camera's depth, so the test depends on x and y in the area's
    // local space.
    Vec3 l = transform().inverseTransformPoint({w.x, w.y, transform().position().z});
    return std::abs(l.x) <= areaSize.x * 0.5f && std::abs(l.y) <= areaSize.y * 0.5f;
}

bool ScrollArea::pointerAlongAxis(Vec2 p, float& out) const {
    GameObject* c = content.get();
    if (RectTransform* rt = gameObject().getComponent<RectTransform>()) {
        RectTransform* basis = c ? c->getComponent<RectTransform>() : nullptr;
        // The offset is a local position of the content, so the pointer must be measured in the
        // units of the content's parent. At 2 pixels per unit, 30 pixels of movement are 15 units.
        RectTransform* parent = basis ? basis->parentRect() : rt;
        Vec2 s = (parent ? parent : rt)->screenScale();
        float scale = horizontal ? s.x : s.y;
        // On failure out is left untouched, and the drag code relies on that.
        if (scale == 0) return false;
        out = (horizontal ? p.x : p.y) / scale;
        return true;
    }
    const Camera* cam = Camera::frontFor(gameObject().renderLayer());
    if (!cam) return false;
    Vec3 w = cam->screenToWorldPoint({p.x, p.y, cam->nearClipPlane});
    Transform* space = c ? c->transform().parent() : nullptr;
    Vec3 l = space ? space->inverseTransformPoint(w) : w;
    out = horizontal ? l.x : l.y;
    return true;
}

void ScrollArea::update() {
    const float dt = static_cast<float>(Time::kTickSeconds);  // scrolls while the game is paused
    const float before = offset();
    InputSystem* input = findSystem<InputSystem>();
    // Checked only when a press begins; a drag under way continues if the area stops being
    // interactable.
    bool canTouch = interactable && CanvasGroup::effectiveInteractable(gameObject());
    if (input) {
        Vec2 p = input->pointerPosition();
        if (input->pointerPressed() && canTouch && hit(p)) {
            tracking_ = true;
            dragging_ = false;
            snapping_ = false;
            velocity_ = 0.f;
            pressScreen_ = p;
            pointerAlongAxis(p, pressAxis_);
            // The drag is computed from this offset and the press point, not summed tick by tick,
            // so errors do not build up.
            pressOffset_ = before;
        }
        if (tracking_ && input->pointerHeld()) {
            if (!dragging_) {
                float moved = horizontal ? p.x - pressScreen_.x : p.y - pressScreen_.y;
                // Measured from the press, so the content does not lag the finger by the threshold.
                if (std::abs(moved) > dragThreshold) {
                    dragging_ = true;
                    // Makes the first speed sample start from the present offset.
                    lastOffset_ = before;
                }
            }
            if (dragging_) {
                // Seeded with the press position, so a failed conversion counts as no movement.
                float axis = pressAxis_;
                pointerAlongAxis(p, axis);
                float d = axis - pressAxis_;
                // The content follows the pointer: 30 units to the right take a horizontal offset
                // from 100 to 70, while 30 units upward raise a vertical one to 130.
                float o =
                    std::clamp(horizontal ? pressOffset_ - d : pressOffset_ + d, 0.f, maxOffset());
                float instant = (o - lastOffset_) / dt;
                // Smooths out jitter in the release speed. With a tick of 0.02 s a fifth of the
                // difference is taken, so a steady 500 reads 100, then 180.
                velocity_ += (instant - velocity_) * std::min(1.f, dt * 10.f);
                applyOffset(o);
            }
        } else if (tracking_) {
            tracking_ = false;
            if (dragging_) {
                dragging_ = false;
                if (!inertia) velocity_ = 0.f;
                // Armed even without inertia; the velocity is then 0 and the snap starts in this
                // same tick.
                snapping_ = snapInterval > 0;
            }
        }
    }
    if (!dragging_) {
        float o = before;
        float stopSpeed = std::max(visibleLength() * 0.01f, 1e-3f);
        if (velocity_ != 0.f) {
            // The power of dt makes the decay independent of tick length: at a rate of 0.135,
            // speed 1000 is 135 after one second.
            velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
            o += velocity_ * dt;
            if (o <= 0.f || o >= maxOffset()) {
                o = std::clamp(o, 0.f, maxOffset());
                velocity_ = 0.f;
            }
            if (std::abs(velocity_) < stopSpeed) velocity_ = 0.f;
            // Coasting slowly enough to settle: hand over to the snap.
            if (snapping_ && std::abs(velocity_) < snapInterval * 2.f) velocity_ = 0.f;
        }
        if (snapping_ && velocity_ == 0.f) {
            // With an interval of 100, offset 130 heads for 100. The clamp lets the strip rest at
            // its end even if that is no multiple.
            float target =
                std::clamp(std::round(o / snapInterval) * snapInterval, 0.f, maxOffset());
            o += (target - o) * std::min(1.f, dt * 12.f);
            // The easing alone only creeps closer, so the last thousandth of an interval is
            // jumped.
            if (std::abs(target - o) < snapInterval * 1e-3f) {
                o = target;
                snapping_ = false;
            }
        }
        // Skipped at rest, which leaves the content free for other code to move.
        if (o != before) applyOffset(o);
    }
    lastOffset_ = offset();
    // Compared with the offset at the start of this tick, so moves made elsewhere between ticks
    // raise no event.
    if (lastOffset_ != before) raiseScroll();
}

void ScrollArea::onDisable() {
    // A flag left set would make isDragging() keep swallowing clicks on controls inside the area.
    tracking_ = dragging_ = snapping_ = false;
    velocity_ = 0.f;
}

}  // namespace engine
