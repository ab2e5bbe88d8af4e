// zubmovieclip, the display object: lifecycle, size, visibility, depth, flips, children and the
// transform shortcuts. Acts and the look have files of their own.
#include "framework/zubmovieclip.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(zubmovieclip, "zubmovieclip") {
    t.field("wid", &zubmovieclip::wid);
    t.field("hei", &zubmovieclip::hei);
    t.field("energy", &zubmovieclip::energy);
    t.field("d", &zubmovieclip::d);
    t.field("sprite", &zubmovieclip::sprite);
    t.field("sortinglayer", &zubmovieclip::sortinglayer);
    t.field("sortingorder", &zubmovieclip::sortingorder);
    t.field("_alpha", &zubmovieclip::_alpha);
    t.field("_tint", &zubmovieclip::_tint);
    t.field("_shader", &zubmovieclip::_shader);
    t.method("die", &zubmovieclip::die);
}

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame between steps;
// references could dangle once emulateupdate returns.
engine::Routine loopRoutine(std::function<void()> loop, engine::Ref<zubmovieclip> self) {
    // The first step only waits: loop starts on the scheduler's next step.
    co_await engine::nextFrame();
    for (;;) {
        zubmovieclip* mc = self.get();
        if (!mc) co_return;  // the behaviour alone was removed
        // A disabled behaviour or a nonzero g.paused only skips the step: the routine goes on
        // waiting and calls loop again once both clear.
        if (mc->enabled() && mc->gameObject().activeInHierarchy() && g.paused == 0) loop();
        co_await engine::nextFrame();
    }
}
}  // namespace

engine::RoutineHandle zub::emulateupdate(std::function<void()> loop, zubmovieclip* mc) {
    engine::RoutineScheduler* s = engine::findSystem<engine::RoutineScheduler>();
    if (!s || !mc || !loop) {
        if (!s) engine::logError("zub.emulateupdate: the engine has no routine scheduler");
        return {};
    }
    return s->run(loopRoutine(std::move(loop), engine::Ref<zubmovieclip>(mc)),
                  engine::Segment::Update, &mc->gameObject());
}

// --- Lifecycle ------------------------------------------------------------------------------

void zubmovieclip::awake() {
    // The handles are filled before awaken() runs, because that hook and the other methods use tr,
    // go and rb without looking them up again.
    id = instanceId();
    go = &gameObject();
    tr = &transform();
    if (engine::Transform* at = tr->find("a")) a = &at->gameObject();
    // A sprite assigned beforehand is kept. Otherwise child "a" decides when it exists, and the
    // object's own sprite is not tried even if "a" has none.
    if (!sprite)
        sprite = a ? a->getComponent<engine::SpriteBase>() : go->getComponent<engine::SpriteBase>();
    rb = go->getComponent<engine::Rigidbody2D>();
    // Halves of a preset size, for use in awaken(); start() replaces all four values with measured
    // ones.
    if (wid > 0) hwid = wid / 2;
    if (hei > 0) hhei = hei / 2;
    syncFlips();
    // Taken before awaken(), so energy changed in that hook does not move the maximum.
    energymax = energy;
    awaken();
}

void zubmovieclip::syncFlips() {
    if (!tr) return;  // not awake yet (made inactive): awake reads them
    const engine::Vec3 s = tr->localScale();
    // Only the sign counts: a scale of -2 gives -1, and a scale of 0 counts as not flipped.
    _flipX = s.x < 0 ? -1.f : 1.f;
    _flipY = s.y < 0 ? -1.f : 1.f;
}

void zubmovieclip::start() {
    // The measured bounds overwrite any size set earlier, through the fields or setsize(), so a
    // size of the object's own has to be set in started() or later.
    bs = zub::getbounds(tr);
    wid = bs.size().x;
    hei = bs.size().y;
    hwid = wid / 2;
    hhei = hei / 2;
    udastarted = true;
    // The routine's first step only waits, so started() still runs before the first loop(). The
    // lambda holds a bare this, which is sound because loopRoutine checks its Ref before each
    // call.
    if (hasLoop()) zub::emulateupdate([this] { loop(); }, this);
    started();
}

void zubmovieclip::onDestroy() {
    removed();
}

void zubmovieclip::die() {
    // Destroys the whole game object, not just this behaviour; removed() then runs from
    // onDestroy().
    engine::destroy(go);
}

void zubmovieclip::cekdie() {
    // Exactly 0 already counts as dead.
    if (energy <= 0) die();
}

// Changes the stored numbers only; the scale and the sprite stay as they are.
void zubmovieclip::setsize(float ww, float hh) {
    wid = ww;
    hei = hh;
    hwid = ww / 2;
    hhei = hh / 2;
}

// --- Size, visibility, depth, flips, children -----------------------------------------------

float zubmovieclip::width() {
    // Measured afresh on each call, so it follows later scaling, while wid keeps the value from
    // start() or setsize().
    return zub::getbounds(tr).size().x;
}
float zubmovieclip::height() {
    return zub::getbounds(tr).size().y;
}

void zubmovieclip::visible(bool value) {
    // Compared with the stored flag, not the engine's active state: an act hidden by disableacts()
    // still has _visible true, so visible(true) does not bring it back.
    if (value == _visible) return;
    _visible = value;
    go->setActive(value);
}

void zubmovieclip::depth(int value) {
    // Acts already made keep their order; those made later are given the new sortingorder.
    zub::setsortingorder(sprite.get(), value);
    sortingorder = value;
}

void zubmovieclip::flipX(float value) {
    if (value == _flipX) return;
    _flipX = value;
    engine::Vec3 s = tr->localScale();
    // The value is meant as a sign, 1 or -1. Taking fabs first keeps the size whatever the present
    // sign: -0.5 with value 1 gives 0.5, and 0.5 with value -1 gives -0.5.
    s.x = std::fabs(s.x) * value;
    tr->setLocalScale(s);
}

void zubmovieclip::flipY(float value) {
    if (value == _flipY) return;
    _flipY = value;
    engine::Vec3 s = tr->localScale();
    s.y = std::fabs(s.y) * value;
    tr->setLocalScale(s);
}

engine::GameObject* zubmovieclip::getchild(const std::string& name) {
    return getchild(tr, name);
}

engine::GameObject* zubmovieclip::getchild(engine::Transform* t, const std::string& name) {
    engine::Transform* c = t ? t->find(name) : nullptr;
    return c ? &c->gameObject() : nullptr;
}

engine::GameObject* zubmovieclip::getsibling(const std::string& name) {
    engine::Transform* p = tr->parent();
    if (!p) {
        zub::trace("getsibling '" + name + "' failed! Parent not found.");
        return nullptr;
    }
    // The search starts at the parent, so this object is among the candidates too.
    return getchild(p, name);
}

// --- Transform shortcuts ----------------------------------------------------------------

void zubmovieclip::move(float xs, float ys) {
    // rb is a Ref, so once the body is gone this reads null and the transform is moved instead.
    // The body's step is added to its position as it is, without regard to the object's rotation.
    if (engine::Rigidbody2D* body = rb.get()) {
        body->movePosition(body->position() + engine::Vec2(xs, ys));
        return;
    }
    zub::move(tr, xs, ys);
}

void zubmovieclip::rotate(float speed) {
    if (engine::Rigidbody2D* body = rb.get()) {
        body->setRotation(body->rotation() + speed);
        return;
    }
    zub::rotate(tr, speed);
}

void zubmovieclip::setvx(float vx) {
    engine::Rigidbody2D* body = rb.get();
    if (!body) {
        zub::trace(go->name() + ": setvx failed! No rigid body.");
        return;
    }
    // The other component is read back from the body, so a falling object keeps its fall speed.
    body->setVelocity({vx, body->velocity().y});
}

void zubmovieclip::setvy(float vy) {
    engine::Rigidbody2D* body = rb.get();
    if (!body) {
        zub::trace(go->name() + ": setvy failed! No rigid body.");
        return;
    }
    body->setVelocity({body->velocity().x, vy});
}

void zubmovieclip::setvel(float vx, float vy) {
    engine::Rigidbody2D* body = rb.get();
    if (!body) {
        zub::trace(go->name() + ": setvel failed! No rigid body.");
        return;
    }
    body->setVelocity({vx, vy});
}

void zubmovieclip::setwpos(float nx, float ny) {
    zub::setwpos(tr, nx, ny);
}
float zubmovieclip::wx() {
    return zub::wx(tr);
}
void zubmovieclip::wx(float v) {
    zub::wx(tr, v);
}
float zubmovieclip::wy() {
    return zub::wy(tr);
}
void zubmovieclip::wy(float v) {
    zub::wy(tr, v);
}
float zubmovieclip::wr() {
    // The angle in world space; r() gives the local one.
    return tr->eulerAngles().z;
}
void zubmovieclip::wr(float v) {
    zub::setwro(tr, v);
}
void zubmovieclip::setpos(float nx, float ny) {
    zub::setpos(tr, nx, ny);
}
float zubmovieclip::x() {
    return zub::x(tr);
}
void zubmovieclip::x(float v) {
    zub::x(tr, v);
}
float zubmovieclip::y() {
    return zub::y(tr);
}
void zubmovieclip::y(float v) {
    zub::y(tr, v);
}
float zubmovieclip::r() {
    return zub::r(tr);
}
void zubmovieclip::r(float v) {
    zub::setro(tr, v);
}
float zubmovieclip::scaleX() {
    return zub::scaleX(tr);
}
float zubmovieclip::scaleY() {
    return zub::scaleY(tr);
}

void zubmovieclip::scaleX(float v) {
    engine::Vec3 s = tr->localScale();
    // The value is written with its sign and _flipX is left alone; syncFlips() brings the stored
    // sign back in line with the scale.
    s.x = v;
    tr->setLocalScale(s);
}

void zubmovieclip::scaleY(float v) {
    engine::Vec3 s = tr->localScale();
    s.y = v;
    tr->setLocalScale(s);
}

void zubmovieclip::setscale(float sx, float sy) {
    engine::Vec3 s = tr->localScale();
    tr->setLocalScale({sx, sy, s.z});
}
