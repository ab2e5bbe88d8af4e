#pragma once
// The framework's static toolbox `zub`: debug log, transform shortcuts, geometry and numbers,
// text helpers, the template factory, find operations, pictures, sorting layers and depth.
// Sprite clip and part-animation operations are declared in zubclip.hpp and zubanimation.hpp.
//
// Error policy: nothing here throws or aborts. A none (null) object gives 0, false or none and
// changes nothing; framework failures are logged through zub::trace (debug builds only).
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {
class Template;
class Rigidbody2D;
class SpriteBase;
class SlicedSprite;
class RichTextLabel;
struct TypeInfo;
}  // namespace engine

class zubmovieclip;
class zubanimation;

namespace zub {

// --- Debug log --------------------------------------------------------------------------

/// Debug builds (engine::debugLogging()): logs "<color=yellow>" + o + "</color>\n"; else nothing.
void trace(std::string_view o);
/// trace of none: the two colour tags around an empty text.
void trace(std::nullptr_t);

/// Text form of a value for the print helpers.
template <class T>
std::string asText(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else {
        std::ostringstream s;
        s << v;
        return s.str();
    }
}
/// One trace line per element: "  " + element.
template <class T>
void printlist(const std::vector<T>& list) {
    for (const auto& e : list)
        trace("  " + asText(e));
}
inline void printarray(const std::vector<int>& a) {
    printlist(a);
}
inline void printarray(const std::vector<float>& a) {
    printlist(a);
}
inline void printarray(const std::vector<std::string>& a) {
    printlist(a);
}
/// One trace line per entry: "  " + key + ": " + value.
template <class M>
void printdictionary(const M& map) {
    for (const auto& [k, v] : map)
        trace("  " + asText(k) + ": " + asText(v));
}
/// One trace line per key: key + " : " + value.
template <class M>
void printhashtable(const M& table) {
    for (const auto& [k, v] : table)
        trace(asText(k) + " : " + asText(v));
}
inline void clearconsole() {}

// --- Transforms (local = relative to the parent; z is kept unless stated) ----------------

float x(const engine::Transform* t);
float y(const engine::Transform* t);
float z(const engine::Transform* t);
float wx(const engine::Transform* t);
float wy(const engine::Transform* t);
float wz(const engine::Transform* t);
/// Local rotation about z in degrees.
float r(const engine::Transform* t);
/// Same as r; 0 for none.
float getro(const engine::Transform* t);
float scaleX(const engine::Transform* t);
float scaleY(const engine::Transform* t);
void x(engine::Transform* t, float v);
void y(engine::Transform* t, float v);
inline void setx(engine::Transform* t, float v) {
    x(t, v);
}
inline void sety(engine::Transform* t, float v) {
    y(t, v);
}
void wx(engine::Transform* t, float v);
void wy(engine::Transform* t, float v);
void setpos(engine::Transform* t, float nx, float ny);
void setwpos(engine::Transform* t, float nx, float ny);
/// Local rotation (0, 0, value) in degrees.
void setro(engine::Transform* t, float value);
/// World rotation (0, 0, value) in degrees.
void setwro(engine::Transform* t, float value);
/// Turns by speed degrees about the object's own z axis.
void rotate(engine::Transform* t, float speed);
/// Local scale (sx, sy, 1).
void setscale(engine::Transform* t, float sx, float sy);
/// One axis of the local scale; the z scale becomes 1.
void scaleX(engine::Transform* t, float ska);
void scaleY(engine::Transform* t, float ska);
/// Translates along the object's own right (xs) and up (ys) axes, each only when not 0.
void move(engine::Transform* t, float xs, float ys);

inline engine::Transform* tr(engine::GameObject* o) {
    return o ? &o->transform() : nullptr;
}
inline engine::GameObject* go(engine::Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

// Object forms of the transform operations.
inline float x(const engine::GameObject* o) {
    return o ? x(&o->transform()) : 0.f;
}
inline float y(const engine::GameObject* o) {
    return o ? y(&o->transform()) : 0.f;
}
inline float z(const engine::GameObject* o) {
    return o ? z(&o->transform()) : 0.f;
}
inline float wx(const engine::GameObject* o) {
    return o ? wx(&o->transform()) : 0.f;
}
inline float wy(const engine::GameObject* o) {
    return o ? wy(&o->transform()) : 0.f;
}
inline float wz(const engine::GameObject* o) {
    return o ? wz(&o->transform()) : 0.f;
}
inline float r(const engine::GameObject* o) {
    return o ? r(&o->transform()) : 0.f;
}
inline float getro(const engine::GameObject* o) {
    return o ? getro(&o->transform()) : 0.f;
}
inline float scaleX(const engine::GameObject* o) {
    return o ? scaleX(&o->transform()) : 0.f;
}
inline float scaleY(const engine::GameObject* o) {
    return o ? scaleY(&o->transform()) : 0.f;
}
inline void x(engine::GameObject* o, float v) {
    x(tr(o), v);
}
inline void y(engine::GameObject* o, float v) {
    y(tr(o), v);
}
inline void setx(engine::GameObject* o, float v) {
    x(tr(o), v);
}
inline void sety(engine::GameObject* o, float v) {
    y(tr(o), v);
}
inline void wx(engine::GameObject* o, float v) {
    wx(tr(o), v);
}
inline void wy(engine::GameObject* o, float v) {
    wy(tr(o), v);
}
inline void setpos(engine::GameObject* o, float nx, float ny) {
    setpos(tr(o), nx, ny);
}
inline void setwpos(engine::GameObject* o, float nx, float ny) {
    setwpos(tr(o), nx, ny);
}
inline void setro(engine::GameObject* o, float v) {
    setro(tr(o), v);
}
inline void setwro(engine::GameObject* o, float v) {
    setwro(tr(o), v);
}
inline void rotate(engine::GameObject* o, float speed) {
    rotate(tr(o), speed);
}
inline void setscale(engine::GameObject* o, float sx, float sy) {
    setscale(tr(o), sx, sy);
}
inline void scaleX(engine::GameObject* o, float ska) {
    scaleX(tr(o), ska);
}
inline void scaleY(engine::GameObject* o, float ska) {
    scaleY(tr(o), ska);
}
inline void move(engine::GameObject* o, float xs, float ys) {
    move(tr(o), xs, ys);
}

/// One component of a 2D body's velocity (world units per second); nothing for none.
void setvx(engine::Rigidbody2D* body, float xs);
void setvy(engine::Rigidbody2D* body, float ys);
/// The world point in the transform's local space (the point itself for none).
engine::Vec3 localpos(engine::Vec3 worldPoint, const engine::Transform* t);
/// Local position (0, 0, 0), no rotation, scale (1, 1, 1).
void resettransform(engine::GameObject* o);
/// The `visible` of the object's display object; nothing / false when it has none.
void setvisible(engine::GameObject* o, bool vis);
inline void setvisible(engine::Transform* t, bool vis) {
    setvisible(go(t), vis);
}
bool getvisible(engine::GameObject* o);
/// Activates or deactivates every direct child.
void setactivechildren(engine::GameObject* o, bool activate);
/// Puts the object (and with includeChildren every descendant, inactive too) on the named
/// physics layer; an unknown name is traced and changes nothing.
void setlayer(engine::GameObject* o, std::string_view layerName, bool includeChildren);
/// Puts the object (and with includeChildren every descendant, inactive too) on the named
/// render layer, which decides the cameras that draw it and the pointer picks through them:
/// "Default" (0) or "UI" (5, the interface camera's). An unknown name is traced and changes
/// nothing. The physics layer is left alone (that is setlayer).
void setRenderLayer(engine::GameObject* o, std::string_view layerName, bool includeChildren);
/// Switches off every 2D collider of the object and its active descendants.
void disableallcolliders(engine::GameObject* o);
/// Bit n set when `layer` (-1: the object's own layer) and n collide.
uint32_t GetCollisionMask(engine::GameObject* o, int layer = -1);

/// Combined bounds of the renderers of the object and its active descendants, measured with
/// the object's world rotation cleared; contains the object's position; centre relative to
/// that position. Empty for none.
engine::Bounds getbounds(engine::Transform* t);
inline engine::Bounds getbounds(engine::GameObject* o) {
    return getbounds(tr(o));
}
float getwid(engine::Transform* t);
float gethei(engine::Transform* t);

// --- Geometry and numbers (degrees unless stated) -----------------------------------------

/// Direction from point 1 to point 2 in radians.
float angle(float x1, float y1, float x2, float y2);
float findang(float x1, float y1, float x2, float y2);
float getvelocityangle(engine::Vec2 v);
float distance(float x1, float y1, float x2, float y2);
/// The squared distance (no root is taken, despite the name).
float distancesqrt(float x1, float y1, float x2, float y2);
/// Distance from (px, py) to the segment (x1, y1)-(x2, y2).
float point2line(float px, float py, float x1, float y1, float x2, float y2);
/// True when the segments p1-p2 and p3-p4 cross; `point` gets the crossing point.
bool lineintersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                      engine::Vec2& point);
inline float deg(float v) {
    return v * 57.29578f;
}
inline float rad(float v) {
    return v * 0.017453292f;
}
/// The rotation about z by that many degrees.
engine::Quat quaternion(float degree);
/// Rounded to that many decimals; an exact half goes to the even neighbour.
double round(double value, int decimalplaces);
inline bool isEven(int num) {
    return num % 2 == 0;
}
/// BaseNum > 0 and value a whole multiple of it.
bool isMultipleOf(int value, int BaseNum);
/// a within b plus or minus the smallest positive float.
bool isEqual(float a, float b);
/// Real seconds since start-up minus `since`.
float timepassed(float since);
/// "mm:ss", or "hh:mm:ss" with showhour; whole seconds.
std::string time2string(float waktu, bool showhour);
inline float uu(float num) {
    return num * 0.01f;
}
/// A deep copy (value types copy deeply).
template <class T>
T deepclone(const T& o) {
    return o;
}

// --- Lists -------------------------------------------------------------------------------

template <class T>
void AddMany(std::vector<T>& list, const std::vector<T>& elements) {
    list.insert(list.end(), elements.begin(), elements.end());
}
/// Removes and gives the last entry; a default value for an empty list.
template <class T>
T pop(std::vector<T>& list) {
    if (list.empty()) return T{};
    T v = std::move(list.back());
    list.pop_back();
    return v;
}
/// Removes and gives the first entry; a default value for an empty list.
template <class T>
T shift(std::vector<T>& list) {
    if (list.empty()) return T{};
    T v = std::move(list.front());
    list.erase(list.begin());
    return v;
}
template <class T>
void swap(T& a, T& b) {
    std::swap(a, b);
}

// --- Text --------------------------------------------------------------------------------

/// Sets the text of the object's rich-text label; traces "zub.settext failed!" without one.
void settext(engine::GameObject* o, const std::string& text);
/// Width of the text block in world units; 0 for none.
float textwidth(const engine::RichTextLabel* text);
/// Sizes the sliced box to the text: text size x 100 plus 3 (width) / 2 (height) margins, pixels.
void fitbox(engine::SlicedSprite* box, const engine::RichTextLabel* text, float margin);

// --- Template factory (prefabs/KEY) -------------------------------------------------------

/// True when `name` may become part of a resource key: a key the engine accepts
/// (engine::Resources::isSafeKey) that holds no "/".
bool safeName(std::string_view name);
/// A copy of template `key` named key + "(Clone)" at local (x, y, 0) under `parent`, its
/// display object stamped with the layer and order as given; none when the template is missing.
/// The template is loaded once (engine::TemplateLibrary::load) and kept in g.prefabs.
engine::GameObject* make(const std::string& key, float x, float y, engine::Transform* parent,
                         const std::string& sortinglayer, int sortingorder);
/// Template `key`, loaded once and kept in g.prefabs (traced and null when missing).
std::shared_ptr<engine::Template> prefab(const std::string& key);
/// Asks for the pictures template `key` will show (engine::prefetchPictures), ahead of making
/// it; nothing when it is missing.
void warmprefab(const std::string& key);
/// The same for an act (a sprite clip, a part animation and its parts, or a picture), ahead of
/// the act a figure will show: a part animation's parts are made with the act.
void warmact(const std::string& name);
/// Destroys after `delay` scaled seconds; with 0 the object is dead and its hooks have run when
/// this returns (only its memory waits for the end of the frame). Nothing for none.
void kill(engine::GameObject* o, float delay = 0.f);
/// Destroys every direct child after the delay.
void killchildren(engine::GameObject* o, float delay = 0.f);
void clearprefabs();
/// A sprite-clip display named after the clip; none when the clip is not registered.
engine::GameObject* attachmovie(const std::string& name, float x, float y,
                                engine::Transform* parent, const std::string& sortinglayer,
                                int sortingorder);

engine::GameObject* find(std::string_view name);
engine::Transform* findtr(std::string_view name);
/// Every object, active or not, of a named scene.
std::vector<engine::GameObject*> findallgameobjects(std::string_view name = {});
std::vector<engine::GameObject*> findallgameobjectswithname(std::string_view name);
std::vector<engine::GameObject*> findallgameobjectswithtag(std::string_view tag);
/// Every object of the active scene, roots first then depth first, inactive ones when asked.
std::vector<engine::GameObject*> findallgameobjects2(bool includeinactive);
std::vector<engine::GameObject*> findallgameobjectswithtag2(std::string_view tag);
std::vector<engine::GameObject*> findallgameobjectswithname2(std::string_view name);

template <class T>
T* GetComponentInChildWithName(engine::GameObject* o, std::string_view name) {
    if (!o) return nullptr;
    engine::Transform* t = o->transform().find(name);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}
/// The first T on the object or its ancestors, nearest first.
template <class T>
T* GetComponentInParents(engine::GameObject* o) {
    for (engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}
/// T on the object (when tagged) and, depth first, on every tagged descendant.
template <class T>
std::vector<T*> GetComponentsInChildrenWithTag(engine::GameObject* o, std::string_view tag) {
    std::vector<T*> out;
    if (!o) return out;
    std::vector<engine::Transform*> stack{&o->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().compareTag(tag))
            for (T* c : t->gameObject().getComponents<T>())
                out.push_back(c);
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            stack.push_back(*it);
    }
    return out;
}
/// The attachable component type of that short name; none for "" or no match.
const engine::TypeInfo* GetComponentTypeByName(std::string_view name);
/// Adds the named component; none (and traced) for an unknown name, none for a none object.
const engine::TypeInfo* addcomponentbyname(engine::GameObject* o, std::string_view name);
zubanimation* getzubani(engine::GameObject* o);
zubmovieclip* getzubmovieclip(engine::GameObject* o);
/// The object's toolkit sprite, else its first child's; none for none.
engine::SpriteBase* getsprite(engine::GameObject* o);
/// Destroys every object tagged "EditorOnly".
void clearEditorOnly();
/// A new empty object with the behaviour "infodisplay".
void showinfo();

// --- Pictures, sorting layers and depth --------------------------------------------------

/// A picture display named after the picture; none when the picture is not registered.
engine::GameObject* attachpic(const std::string& name, float x, float y, engine::Transform* parent,
                              const std::string& sortinglayer, int sortingorder, float pivotX = 0.f,
                              float pivotY = 0.f);
/// True when the sprite (or sliced sprite) now shows the registered picture.
bool setpic(engine::SpriteBase* sprite, const std::string& name);
bool setpic(engine::GameObject* o, const std::string& name);
/// Asks for the pixels of the registered picture ahead of a setpic; quiet, nothing when none.
void warmpic(const std::string& name);
inline bool setpic(engine::Transform* t, const std::string& name) {
    return setpic(go(t), name);
}
/// Child "solid" takes `name`, child "transparent" `name` + " 1"; true when both succeed.
bool setpicmulti(engine::GameObject* o, const std::string& name);
inline bool setpicmulti(engine::Transform* t, const std::string& name) {
    return setpicmulti(go(t), name);
}
/// Moves the child "a" by (-pivotX, -pivotY) in its local position.
void setpivot(engine::Transform* t, float pivotX, float pivotY);
/// Every layer's counter back to 1; the maximum order from the scene camera when there is one.
void clearsortingorders();
void updatedepth(const std::string& layer, int n);
/// A counter outside min..max goes back to g.orderinlayermin.
void cekdepthlimit(const std::string& layer);
bool sortinglayeravailable(const std::string& layer);
/// The layer on the object's renderers and on those of its active descendants.
void setsortinglayer(engine::GameObject* o, const std::string& layer);
void setsortinglayer(engine::SpriteBase* sprite, const std::string& layer);
void setsortingorder(engine::SpriteBase* sprite, int order);
/// A sorting group (added when missing) with the layer and order; stamps the display object.
void sortinggroup(engine::GameObject* o, const std::string& layer, int order);

}  // namespace zub
