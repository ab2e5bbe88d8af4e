// Picture registry use, picture displays, sorting layers and the per-layer depth counters.
#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_internal.hpp"
#include "framework/zubmovieclip.hpp"
#include "framework/zubpicture.hpp"
#include "state/g.hpp"

// The layer is returned unchanged when it is listed in g.sortinglayernames. The fallback "all" is
// not looked up itself, and prefix and middle only shape the traced text.
std::string zub::detail::checkLayer(const std::string& layer, const std::string& name,
                                    const char* prefix, const char* middle) {
    if (sortinglayeravailable(layer)) return layer;
    trace(prefix + layer + middle + name + "'. Switching to 'all'.");
    return "all";
}

// An order of 0 means "take the next one": the layer's counter value is returned and the counter
// moves on by step. With the counter at 5 and step 1, the caller gets 5 and the next caller 6. A
// nonzero order is clamped to the limits and leaves the counter alone.
int zub::detail::takeOrder(const std::string& layer, int order, int step) {
    // std::clamp is undefined when its upper bound is below its lower one, so the upper bound is
    // raised to at least g.orderinlayermin.
    if (order != 0)
        return std::clamp(order, g.orderinlayermin, std::max(g.orderinlayermin, g.orderinlayermax));
    auto it = g.sortingorders.find(layer);
    if (it == g.sortingorders.end()) it = g.sortingorders.emplace(layer, g.orderinlayermin).first;
    // The value is copied before updatedepth runs, because that call changes the counter and may
    // wrap it to the minimum.
    const int taken = it->second;
    updatedepth(layer, step);
    return taken;
}

// The name must be in g.zubpic before an object is made. A template without a zubpicture component
// still yields the named object, but pivot, layer and order are then dropped and no order is used
// up.
engine::GameObject* zub::attachpic(const std::string& name, float x, float y,
                                   engine::Transform* parent, const std::string& sortinglayer,
                                   int sortingorder, float pivotX, float pivotY) {
    if (!g.zubpic.count(name)) {
        trace("ERROR! attachpic '" + name + "' not found!");
        return nullptr;
    }
    engine::GameObject* obj = make("zubpicture", x, y, parent, "all", 0);
    if (!obj) return nullptr;
    obj->setName(name);
    zubpicture* pic = obj->getComponent<zubpicture>();
    if (!pic) return obj;
    pic->pivotX = pivotX;
    pic->pivotY = pivotY;
    // The layer is settled first because takeOrder counts per layer: a picture that falls back to
    // "all" must draw from the counter of "all".
    pic->sortinglayer = detail::checkLayer(sortinglayer, name, "Attachpic WARNING! Sorting layer '",
                                           "' not found for '");
    pic->sortingorder = detail::takeOrder(pic->sortinglayer, sortingorder, 1);
    return obj;
}

void zub::warmpic(const std::string& name) {
    if (auto it = g.zubpic.find(name); it != g.zubpic.end()) engine::prefetchNamed(it->second, name);
}

// The lookup takes two steps: g.zubpic maps the picture name to an atlas key, and g.allatlas maps
// that key to the atlas. Either miss returns false before the sprite is touched.
bool zub::setpic(engine::SpriteBase* sprite, const std::string& name) {
    if (!sprite) return false;
    auto it = g.zubpic.find(name);
    if (it == g.zubpic.end()) {
        trace("zub.setpic Error! '" + name + "' not found!");
        return false;
    }
    auto atlas = g.allatlas.find(it->second);
    if (atlas == g.allatlas.end()) {
        trace("zub.setpic Error! '" + name + "' not found!");
        return false;
    }
    return sprite->setSprite(atlas->second, name);
}

bool zub::setpic(engine::GameObject* o, const std::string& name) {
    return o ? setpic(o->getComponent<engine::SpriteBase>(), name) : false;
}

// One name drives two children: "car" puts "car" on "solid" and "car 1" on "transparent". Both are
// attempted even if the first fails, so a false result can leave one half changed.
bool zub::setpicmulti(engine::GameObject* o, const std::string& name) {
    if (!o) return false;
    engine::Transform* solid = o->transform().find("solid");
    engine::Transform* transparent = o->transform().find("transparent");
    const bool okSolid = solid && setpic(&solid->gameObject(), name);
    const bool okTransparent = transparent && setpic(&transparent->gameObject(), name + " 1");
    if (!okSolid) trace("SetPicMulti Error - Solid : " + name);
    if (!okTransparent) trace("SetPicMulti Error - Transparent : " + name);
    return okSolid && okTransparent;
}

void zub::setpivot(engine::Transform* t, float pivotX, float pivotY) {
    engine::Transform* at = t ? t->find("a") : nullptr;
    if (!at) return;
    engine::Vec3 p = at->localPosition();
    at->setLocalPosition({p.x - pivotX, p.y - pivotY, p.z});
}

void zub::clearsortingorders() {
    g.sortingorders.clear();
    for (const std::string& n : g.sortinglayernames)
        g.sortingorders[n] = 1;
    // The upper order limit follows the camera's depth: z = -10 gives 1000 - 101 = 899. Without a
    // camera the previous limit stays.
    if (engine::ToolkitCamera* cam = g.camera.get())
        g.orderinlayermax = static_cast<int>(cam->transform().localPosition().z * -100.f - 101.f);
}

void zub::updatedepth(const std::string& layer, int n) {
    auto it = g.sortingorders.find(layer);
    if (it == g.sortingorders.end()) it = g.sortingorders.emplace(layer, g.orderinlayermin).first;
    it->second += n;
    cekdepthlimit(layer);
}

// A counter past either limit restarts at the minimum instead of stopping at the limit, so later
// pictures can share orders with earlier ones.
void zub::cekdepthlimit(const std::string& layer) {
    auto it = g.sortingorders.find(layer);
    if (it == g.sortingorders.end()) return;
    if (it->second > g.orderinlayermax || it->second < g.orderinlayermin)
        it->second = g.orderinlayermin;
}

bool zub::sortinglayeravailable(const std::string& layer) {
    return std::find(g.sortinglayernames.begin(), g.sortinglayernames.end(), layer) !=
           g.sortinglayernames.end();
}

void zub::setsortinglayer(engine::GameObject* o, const std::string& layer) {
    zub::detail::forActiveTree(o, [&](engine::GameObject& obj) {
        for (engine::Renderer* r : obj.getComponents<engine::Renderer>())
            r->sortingLayerName = layer;
    });
}

void zub::setsortinglayer(engine::SpriteBase* sprite, const std::string& layer) {
    if (sprite) sprite->sortingLayerName = layer;
}

void zub::setsortingorder(engine::SpriteBase* sprite, int order) {
    if (sprite) sprite->sortingOrder = order;
}

// An existing group is reused, so repeated calls do not stack components. The layer is not checked
// against the known names.
void zub::sortinggroup(engine::GameObject* o, const std::string& layer, int order) {
    if (!o) return;
    auto* group = o->getComponent<engine::SortingGroup>();
    if (!group) group = o->addComponent<engine::SortingGroup>();
    group->sortingLayerName = layer;
    group->sortingOrder = order;
    // The movie clip holds its own layer and order, which are kept equal to the group's.
    if (zubmovieclip* mc = o->getComponent<zubmovieclip>()) {
        mc->sortinglayer = layer;
        mc->sortingorder = order;
    }
}
