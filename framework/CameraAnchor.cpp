/*
 * Places an object in one pass through UpdateTransform: resolve the camera, take its view
 * rectangle, pick a point on it by column and row, add the pixel offset, and write the position if
 * it moved. Two older settings, `anchor` and `legacySpriteCamera`, are folded into `_anchorPoint`
 * and `_anchorCamera` the first time the getters run. Code here therefore reads through
 * AnchorPoint() and AnchorCamera() and not straight from the fields.
 */
#include "framework/CameraAnchor.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/toolkit/toolkit_camera.hpp"

ENGINE_DEFINE_TYPE(CameraAnchor, "CameraAnchor") {
    t.field("anchor", &CameraAnchor::anchor);
    t.field("_anchorPoint", &CameraAnchor::_anchorPoint);
    t.field("anchorToNativeBounds", &CameraAnchor::anchorToNativeBounds);
    t.field("offset", &CameraAnchor::offset);
    t.field("IgnoreSafeArea", &CameraAnchor::IgnoreSafeArea);
    t.field("legacySpriteCamera", &CameraAnchor::legacySpriteCamera);
    t.field("_anchorCamera", &CameraAnchor::_anchorCamera);
    t.method("ForceUpdateTransform", &CameraAnchor::ForceUpdateTransform);
}

namespace {
int column(int a) {
    return a % 3;
}  // 0 left, 1 centre, 2 right
int row(int a) {
    return a / 3;
}  // 0 lower, 1 middle, 2 upper
}  // namespace

// Flips the row order: 0 (upper left in the old numbering) becomes 6, 8 becomes 2, and the middle
// row 3 to 5 stays as it is. Setting `anchor` to -1 afterwards keeps a second call from flipping
// again.
void CameraAnchor::migrate() {
    if (anchor == -1) return;
    int a = anchor;
    if (a >= 0 && a <= 2)
        a += 6;
    else if (a >= 6 && a <= 8)
        a -= 6;
    _anchorPoint = a;
    anchor = -1;
}

int CameraAnchor::AnchorPoint() {
    migrate();
    return _anchorPoint;
}

engine::Camera* CameraAnchor::AnchorCamera() {
    if (legacySpriteCamera) {
        _anchorCamera = legacySpriteCamera->camera();
        // Cleared once its camera is taken over, so a camera assigned later is not replaced on the
        // next read.
        legacySpriteCamera.reset();
    }
    return _anchorCamera.get();
}

void CameraAnchor::AnchorCamera(engine::Camera* value) {
    _anchorCamera = value;
    _anchorCameraCached.reset();
}

engine::ToolkitCamera* CameraAnchor::AnchorSpriteCamera() {
    // Must come before the handle comparison, because it may still move the legacy camera into
    // `_anchorCamera`.
    engine::Camera* cam = AnchorCamera();
    // The component is looked up only when the camera's handle changes, so a camera without a
    // toolkit camera is not searched on each call.
    if (_anchorCamera.handle() != _anchorCameraCached.handle()) {
        _anchorCameraCached = _anchorCamera;
        _anchorSpriteCamera =
            cam ? cam->gameObject().getComponent<engine::ToolkitCamera>() : nullptr;
    }
    return cam ? _anchorSpriteCamera.get() : nullptr;
}

engine::Rect CameraAnchor::GetValidSafeArea() {
    engine::Rect r = engine::Screen::safeArea();
    // A NaN inset would reach the target position and make the distance test in UpdateTransform
    // false, leaving the object where it was.
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height))
        return {0.f, 0.f, static_cast<float>(engine::Screen::width()),
                static_cast<float>(engine::Screen::height())};
    return r;
}

engine::Rect CameraAnchor::GetSafeArea() {
    return GetValidSafeArea();
}

engine::Vec2 CameraAnchor::SafeAreaOffsetAnchored() {
    const engine::Rect r = GetSafeArea();
    // The safe area is in screen pixels, so the insets are measured against the screen; the
    // multiplier turns them into the toolkit camera's target pixels.
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const int a = AnchorPoint();
    float x = 0, y = 0;
    // Insets point inward, and a centred column or row keeps 0. On a screen 1000 wide with a safe
    // area from 40 to 940, a left anchor gets 40 and a right anchor gets -(1000 - 940) = -60.
    if (column(a) == 0)
        x = r.x;
    else if (column(a) == 2)
        x = -(W - r.xMax());
    if (row(a) == 0)
        y = r.y;
    else if (row(a) == 2)
        y = -(H - r.yMax());
    const engine::ToolkitCamera* sc = AnchorSpriteCamera();
    const float m = sc ? sc->resolutionScaleMultiplier() : 1.f;
    return {x * m, y * m};
}

engine::Vec2 CameraAnchor::AnchorOffsetPixelsReal() {
    if (IgnoreSafeArea) return offset;
    return offset + SafeAreaOffsetAnchored();
}

void CameraAnchor::UpdateTransform() {
    engine::Camera* cam = AnchorCamera();
    if (!cam) return;
    engine::Transform& t = transform();
    // The local z is kept in the toolkit case; with a plain camera it serves as the depth given to
    // screenToWorldPoint.
    const float z = t.localPosition().z;
    engine::ToolkitCamera* sc = AnchorSpriteCamera();
    // A toolkit camera that is not orthographic takes the plain path, which works in camera pixels
    // with a scale of 1.
    const bool toolkit = sc && cam->orthographic;
    engine::Rect rect;
    float scale = 1.f;
    if (toolkit) {
        rect = anchorToNativeBounds ? sc->nativeExtents() : sc->screenExtents();
        scale = sc->pixelSizeAtDistance1();
    } else {
        rect = {0.f, 0.f, static_cast<float>(cam->pixelWidth()),
                static_cast<float>(cam->pixelHeight())};
    }
    const int a = AnchorPoint();
    // Anchor 5, for example, has column 2 and row 1, giving the right edge at mid height.
    float x = column(a) == 0   ? rect.xMin()
              : column(a) == 1 ? (rect.xMin() + rect.xMax()) / 2
                               : rect.xMax();
    float y = row(a) == 0   ? rect.yMin()
              : row(a) == 1 ? (rect.yMin() + rect.yMax()) / 2
                            : rect.yMax();
    const engine::Vec2 off = AnchorOffsetPixelsReal();
    x += scale * off.x;
    y += scale * off.y;
    // Compares squared distance, so moves shorter than about 0.00001 units are not written to the
    // transform.
    auto far = [](engine::Vec3 p, engine::Vec3 q) {
        const engine::Vec3 d = p - q;
        return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
    };
    if (toolkit) {
        const engine::Vec3 p{x, y, z};
        if (far(p, t.localPosition())) t.setLocalPosition(p);
    } else {
        const engine::Vec3 p = cam->screenToWorldPoint({x, y, z});
        if (far(p, t.position())) t.setPosition(p);
    }
}
