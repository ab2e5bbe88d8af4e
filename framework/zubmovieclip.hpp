#pragma once
// The display object every game object derives from. The engine's hooks are sealed here and
// mapped to the game's own:
//   awake   -> caches handles and flips, then awaken()
//   start   -> measures the bounds into wid/hei, starts the per-frame routine, then started()
//   routine -> loop() once per scheduler update step while active, enabled and not paused; the
//              routine ends for good the first frame the object is inactive or destroyed
//   destroy -> removed()
// Alpha, tint and shader spread to every display object below; acts are named sub-displays
// (clips, part animations or pictures) attached under the object and switched by name.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
class Transform;
class Rigidbody2D;
class SpriteBase;
}  // namespace engine

class alignas(64) zubmovieclip : public engine::Behaviour {
    ENGINE_TYPE(zubmovieclip, engine::Behaviour)

    enum class mytabs { Variables = 0, Sprite = 1, Size = 2, Misc = 3 };

    // First, so that they share the object's first cache line with the engine's flags: a part
    // animation reads the transform and the alpha of each of its parts every frame.
    engine::Transform* tr = nullptr;  // own transform: lives as long as this behaviour
    float _alpha = 1;

    float wid = 0, hei = 0;
    float hwid = 0, hhei = 0;
    float energy = 100;
    float energymax = 100;
    int id = 0;
    int d = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::GameObject> a;
    std::string sortinglayer;
    int sortingorder = 0;
    bool udastarted = false;
    engine::Ref<engine::GameObject> actgo;
    engine::Bounds bs;
    std::map<std::string, std::string> acttype;
    std::map<std::string, engine::Ref<engine::GameObject>> actdict;
    engine::GameObject* go = nullptr;
    engine::Ref<engine::SpriteBase> sprite;
    float _flipX = 1, _flipY = 1;
    bool _visible = true;
    engine::Color _tint = engine::Color::white();
    std::string _shader;  // empty: the sprite keeps its own shader
    std::string _act;

    // Game hooks, empty here.
    virtual void awaken() {}
    /// First frame, after the size is measured and before the first loop. Hides
    /// Behaviour::started() (the engine's flag) on purpose: `udastarted` tells the same.
    virtual void started() {}
    virtual void loop() {}
    virtual void removed() {}

    virtual float width();
    virtual float height();
    virtual bool visible() { return _visible; }
    /// Activates or deactivates the object when the value differs; a deactivated display object
    /// never loops again.
    virtual void visible(bool value);
    virtual int depth() { return sortingorder; }
    /// The sprite's sorting order and `sortingorder`.
    virtual void depth(int value);
    virtual float flipX() { return _flipX; }
    virtual void flipX(float value);
    virtual float flipY() { return _flipY; }
    virtual void flipY(float value);
    /// Child by (path) name; none when absent.
    virtual engine::GameObject* getchild(const std::string& name);
    virtual engine::GameObject* getchild(engine::Transform* t, const std::string& name);
    /// The parent's child of that name; none (traced) without a parent.
    virtual engine::GameObject* getsibling(const std::string& name);

    virtual const std::string& act() { return _act; }
    /// "" hides every act; the current act changes nothing; a known act is shown again, an
    /// unknown one is looked up in the clip, part-animation and picture registries.
    virtual void act(const std::string& newact);
    /// Forgets the current act so that setting it again restarts it.
    virtual void resetact() { _act.clear(); }
    virtual void setupact(const std::string& newact);
    virtual void switchact(const std::string& newact);
    virtual void disableacts();

    /// With a body: a physics move by (xs, ys); without: along the object's own axes.
    virtual void move(float xs, float ys);
    virtual void setwpos(float nx, float ny);
    virtual float wx();
    virtual void wx(float v);
    virtual float wy();
    virtual void wy(float v);
    virtual float wr();
    virtual void wr(float v);
    virtual void setpos(float nx, float ny);
    virtual float x();
    virtual void x(float v);
    virtual float y();
    virtual void y(float v);
    virtual float r();
    virtual void r(float v);
    virtual float scaleX();
    virtual void scaleX(float v);
    virtual float scaleY();
    virtual void scaleY(float v);
    virtual void setro(float value) { r(value); }
    virtual void setscale(float sx, float sy);
    virtual float alpha() { return _alpha; }
    /// Own sprite and every display object below (acts included); equal values are not spread.
    virtual void alpha(float value);
    virtual engine::Color tint() { return _tint; }
    /// Own sprite and every active display object below; changes under 1e-10 (squared) are not.
    virtual void tint(engine::Color value);
    virtual const std::string& shader() { return _shader; }
    virtual void shader(const std::string& value);
    /// Velocity of the body in world units per second; traced and ignored without a body.
    virtual void setvx(float vx);
    virtual void setvy(float vy);
    virtual void setvel(float vx, float vy);
    /// With a body: its rotation += speed; without: turns about the own z axis.
    virtual void rotate(float speed);
    virtual void cekdie();
    virtual void die();

    void setsize(float ww, float hh);
    static float uu(float num) { return num * 0.01f; }
    /// Reads the flip signs from the local scale again (after the factory resets it).
    void syncFlips();

    /// False for kinds whose loop is empty by design (pictures, clips, part animations): they
    /// start no per-frame routine, which nobody could observe. A subclass overriding loop must
    /// not return false.
    virtual bool hasLoop() const { return true; }

    void awake() final;
    void start() final;
    void onDestroy() final;

protected:
    /// Makes a new or re-shown act take the object's tint, shader and alpha: spreads them
    /// whatever the stored values (alpha 1 excepted), without drawing random numbers.
    void reapplyLook();
    /// Sprite alpha shown for an object alpha and tint: both multiply.
    float shownAlpha() const;
    /// Calls fn on every display object on active objects below (not descending past one).
    template <class F>
    void forBelow(F&& fn);

private:
    // The look's setters past their unchanged-value checks: store, set the own sprite, spread.
    void spreadAlpha(float value);
    void spreadTint(engine::Color value);
    void spreadShader(const std::string& value);

    // The clips below as last found, good while the engine's hierarchy version reads the same.
    std::vector<zubmovieclip*> below_;
    uint64_t belowVersion_ = ~uint64_t{0};
};

namespace zub {
/// Runs `loop` once per scheduler update step, from the step after this call, while the
/// display object is active, enabled and g.paused is 0; ends for good when it is destroyed
/// or its object is inactive at a step. Invalid handle without a scheduler.
engine::RoutineHandle emulateupdate(std::function<void()> loop, zubmovieclip* mc);
}  // namespace zub
