/*
 * Draws the simulated ad's cover and keeps its caption label up to date. Nothing about the ad is
 * stored here: draw() and caption() each fetch the overlay state from the ad service afresh. The
 * cover is laid out in fractions of the camera's visible rectangle, so it scales with the view.
 * Its text is a separate child label, which refreshCaption() has to update apart from draw().
 */
#include "engine/ads/ad_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ads/simulated_ad_service.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/text/rich_text_label.hpp"

namespace engine {
namespace {

// With no ad service, or one of another type, the cast gives null and callers get a
// default-constructed state.
SimulatedAdService::OverlayState currentState() {
    auto* sim = dynamic_cast<SimulatedAdService*>(findSystem<AdService>());
    return sim ? sim->overlay() : SimulatedAdService::OverlayState{};
}

void quad(RenderContext& ctx, Rect r, Color c) {
    const RenderVertex v[4] = {{{r.xMin(), r.yMin()}, c, {0, 0}},
                               {{r.xMax(), r.yMin()}, c, {1, 0}},
                               {{r.xMax(), r.yMax()}, c, {1, 1}},
                               {{r.xMin(), r.yMax()}, c, {0, 1}}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

// A bar of half-length `len` and half-thickness `half` through `c` along the unit vector `d`.
void stroke(RenderContext& ctx, Vec2 c, Vec2 d, float len, float half, Color col) {
    // d turned by 90 degrees. It has length 1 only if d does, which keeps `half` a true distance.
    const Vec2 n(-d.y, d.x);
    const RenderVertex v[4] = {{c - d * len - n * half, col, {0, 0}},
                               {c + d * len - n * half, col, {1, 0}},
                               {c + d * len + n * half, col, {1, 1}},
                               {c - d * len + n * half, col, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

// A rectangle given in 0..1 of `outer`.
Rect within(Rect outer, Rect unit) {
    // For an outer x of -5 and width of 10, a unit x of 0.2 and width of 0.6 give x = -3 and width
    // 6.
    return {outer.x + unit.x * outer.width, outer.y + unit.y * outer.height,
            unit.width * outer.width, unit.height * outer.height};
}

}  // namespace

ENGINE_DEFINE_TYPE(AdOverlay, "AdOverlay") {}

AdOverlay::AdOverlay() {
    // refreshCaption() copies this layer and order to the label only when it creates it, so later
    // changes don't reach an existing label.
    sortingLayerName = "notification";
    sortingOrder = 32767;
}

void AdOverlay::draw(RenderContext& context) {
    SimulatedAdService::OverlayState s = currentState();
    if (!s.visible) return;
    Rect view = context.camera().visibleWorldRect();
    quad(context, view, Color(0.06f, 0.06f, 0.1f, 0.94f));
    quad(context, within(view, {0.2f, 0.35f, 0.6f, 0.3f}), Color(0.95f, 0.75f, 0.2f, 1.f));
    // A show time of zero counts as complete, which also avoids dividing by it. At 2 s of 5 s
    // progress is 0.4, so the bar fills 0.32 of the view's width.
    float progress = s.showSeconds > 0
                         ? static_cast<float>(std::clamp(s.elapsed / s.showSeconds, 0.0, 1.0))
                         : 1.f;
    quad(context, within(view, {0.1f, 0.1f, 0.8f, 0.03f}), Color(0.3f, 0.3f, 0.35f, 1.f));
    quad(context, within(view, {0.1f, 0.1f, 0.8f * progress, 0.03f}), Color(1.f, 1.f, 1.f, 1.f));
    Color close = s.rewardGranted ? Color(0.2f, 0.75f, 0.3f, 1.f) : Color(0.8f, 0.2f, 0.2f, 1.f);
    const Rect mark = within(view, SimulatedAdService::closeButtonArea());
    quad(context, mark, close);
    const float side = std::min(mark.width, mark.height);
    const Vec2 c(mark.x + mark.width * 0.5f, mark.y + mark.height * 0.5f);
    // 1/sqrt(2), which makes both diagonals unit vectors as stroke() expects.
    const float k = 0.70710678f;
    stroke(context, c, {k, k}, side * 0.3f, side * 0.07f, Color::white());
    stroke(context, c, {k, -k}, side * 0.3f, side * 0.07f, Color::white());
}

void AdOverlay::refreshCaption() {
    GameObject& self = gameObject();
    Transform* at = self.transform().find("caption");
    if (!at) {
        GameObject* go = GameObject::create("caption");
        go->transform().setParent(&self.transform(), false);
        go->setRenderLayer(self.renderLayer());
        auto* l = go->addComponent<RichTextLabel>();
        l->bold = true;
        l->color = Color(0.1f, 0.08f, 0.05f, 1.f);
        // Made after the cover, so drawn over it at the same layer and order.
        l->sortingLayerName = sortingLayerName;
        l->sortingOrder = sortingOrder;
        at = &go->transform();
    }
    // A child found by name may carry no label, hence the check.
    auto* label = at->gameObject().getComponent<RichTextLabel>();
    if (!label) return;
    // Set before the camera lookup, so the text stays current even when no camera is found; a
    // hidden ad empties it.
    label->text = caption();
    // On the panel's centre in the view of the last camera that draws this cover.
    Camera* front = Camera::frontFor(self.renderLayer());
    if (!front) return;
    const Rect view = front->visibleWorldRect();
    at->setPosition({view.x + view.width * 0.5f, view.y + view.height * 0.5f, 0.f});
    label->fontSize = view.height * 0.05f;
}

std::string AdOverlay::caption() const {
    SimulatedAdService::OverlayState s = currentState();
    if (!s.visible) return {};
    if (!s.rewardGranted) {
        // Rounded up, so 2.1 s into a 5 s ad shows 3, and held at 0 if time runs past the end
        // before the reward is granted.
        int left = static_cast<int>(std::ceil(std::max(0.0, s.showSeconds - s.elapsed)));
        return "Ad: " + std::to_string(left) + " s";
    }
    return s.format == AdFormat::Rewarded ? "Reward earned - tap X to close" : "Tap X to close";
}

}  // namespace engine
