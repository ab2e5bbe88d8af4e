#pragma once
// A strip whose content is dragged along one axis, with inertia after release and, when asked,
// snapping to multiples of an interval. The scroll offset is read from and written to the
// content's local position (x negated for horizontal areas, y for vertical ones), so moves and
// tweens of the content by other code are respected; the area moves it only while dragging,
// coasting or snapping.
//
// Where the area is: with a RectTransform it is that rectangle on the canvas (canvas units);
// without one it is a world-space box of `areaSize` centred on its object, hit-tested through
// the front-most camera that renders the object's layer (units of the content's parent).
//
// The scroll event (bound "onScroll", called with the area's object, and `scrolled`) fires on
// every tick the area moved the content, and when setValue() changes the value.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/value.hpp"

namespace engine {

class ScrollArea final : public Behaviour {
    ENGINE_TYPE(ScrollArea, Behaviour)

    Ref<GameObject> content;
    bool horizontal = true;
    /// Length of the content along the axis.
    float contentLength = 0.f;
    /// Visible length along the axis; 0 takes the RectTransform's size (or areaSize).
    float viewLength = 0.f;
    /// World-space hit box (width, height) when the area has no RectTransform.
    Vec2 areaSize{0.f, 0.f};
    bool inertia = true;
    /// Fraction of the speed left after one second of coasting.
    float decelerationRate = 0.135f;
    /// > 0: come to rest on a multiple of this offset.
    float snapInterval = 0.f;
    /// Drags shorter than this many screen pixels are taps, not scrolls.
    float dragThreshold = 8.f;
    bool interactable = true;
    EventList onScroll;
    Signal<ScrollArea&> scrolled;

    /// Scroll offset: 0 with the content at its start, up to maxOffset().
    float offset() const;
    float maxOffset() const;
    /// offset / maxOffset in 0..1 (0 when the content fits).
    float value() const;
    /// Moves the content to a normalised value (clamped to 0..1) and stops any drag motion.
    void setValue(float v);
    /// Sets the offset directly (clamped) and stops any drag motion.
    void setOffset(float o);
    bool isDragging() const { return dragging_; }
    /// Current coasting speed in offset units per second.
    float velocity() const { return velocity_; }

    void update() override;
    void onDisable() override;

private:
    float visibleLength() const;
    bool hit(Vec2 screenPx) const;
    /// Pointer position along the axis in offset units (0 when it cannot be converted).
    bool pointerAlongAxis(Vec2 screenPx, float& out) const;
    void applyOffset(float o);
    void raiseScroll();

    bool tracking_ = false;  // press began on the area
    bool dragging_ = false;
    bool snapping_ = false;
    float pressAxis_ = 0.f;
    float pressOffset_ = 0.f;
    Vec2 pressScreen_{0.f};
    float lastOffset_ = 0.f;
    float velocity_ = 0.f;
};

}  // namespace engine
