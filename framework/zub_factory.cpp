// Template factory, destruction, find operations and components by type name.
#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_internal.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubclip.hpp"
#include "framework/zubmovieclip.hpp"
#include "state/g.hpp"

bool zub::safeName(std::string_view name) {
    // Keys are flat names: one with a path in it never reaches the file system.
    return name.find('/') == std::string_view::npos && engine::Resources::isSafeKey(name);
}

// Looks in the cache first and loads only on a miss or an empty entry. A failed load isn't stored,
// so the next call tries again and traces again. An unsafe key skips the load and ends in the same
// "not found" trace.
std::shared_ptr<engine::Template> zub::prefab(const std::string& key) {
    if (auto it = g.prefabs.find(key); it != g.prefabs.end() && it->second) return it->second;
    std::shared_ptr<engine::Template> tpl;
    if (safeName(key)) tpl = engine::TemplateLibrary::load(key, g.resourcesdir + "prefabs/");
    if (!tpl) {
        trace("zub.make Error! '" + key + "' not found!");
        return nullptr;
    }
    g.prefabs[key] = tpl;
    return tpl;
}

// The template also stays in the cache, so a later make of the same key needs no load.
void zub::warmprefab(const std::string& key) {
    if (const std::shared_ptr<engine::Template> tpl = prefab(key)) engine::prefetchPictures(*tpl);
}

namespace {
// The first registry that knows the name decides: single picture, then clip library, then part
// animation. A name none of them knows is passed over silently.
void warmactat(const std::string& name, int depth) {
    if (g.zubpic.count(name)) {
        zub::warmpic(name);
    } else if (auto clips = g.zubclips.find(name); clips != g.zubclips.end() && clips->second) {
        // The act is one clip of its library.
        if (const engine::Clip* c = clips->second->clip(name)) c->prefetch();
    } else if (auto ani = g.zubani.find(name); ani != g.zubani.end() && ani->second) {
        // Nested animations are checked free of cycles as they register; the bound is for
        // one registered since.
        if (depth > 8) return;
        // Copies of a part share the pictures of their base name, so "armcopy2" is warmed as
        // "arm".
        for (const std::string& part : ani->second->zindex)
            warmactat(zub::zubaniBaseName(part), depth + 1);
    }
}
}  // namespace

void zub::warmact(const std::string& name) {
    if (engine::picturesAskedAhead()) warmactat(name, 0);
}

// Gives null when the template can't be found or instantiated. The layer and order reach only
// zubmovieclip components on the new object itself, not those on its children.
engine::GameObject* zub::make(const std::string& key, float x, float y, engine::Transform* parent,
                              const std::string& sortinglayer, int sortingorder) {
    const std::shared_ptr<engine::Template> tpl = prefab(key);
    if (!tpl) return nullptr;
    const std::string name = key + "(Clone)";
    engine::GameObject* obj = tpl->instantiate(nullptr, &name);
    if (!obj) return nullptr;
    engine::Transform& t = obj->transform();
    // The parent is set before the local values, so x and y count from the parent. The position,
    // rotation and scale that the template gave its root are overwritten.
    if (parent) t.setParent(parent, false);
    t.setLocalPosition({x, y, 0});
    t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    t.setLocalScale({1, 1, 1});
    for (zubmovieclip* mc : obj->getComponents<zubmovieclip>()) {
        mc->sortinglayer = sortinglayer;
        mc->sortingorder = sortingorder;
        // The flips were read at creation, before the scale reset above.
        mc->syncFlips();
    }
    return obj;
}

void zub::kill(engine::GameObject* o, float delay) {
    if (o) engine::destroy(o, delay);
}

void zub::killchildren(engine::GameObject* o, float delay) {
    if (!o) return;
    const auto children = o->transform().children();  // destroy may change the list
    for (engine::Transform* c : children)
        engine::destroy(&c->gameObject(), delay);
}

void zub::clearprefabs() {
    // Templates are shared pointers, so one still held elsewhere outlives the clearing; the next
    // request for a key loads it afresh.
    g.prefabs.clear();
}

// The name must be a registered clip library, which is checked before anything is built. The
// object comes from the common "zubclip" template and is then renamed to the library's name.
engine::GameObject* zub::attachmovie(const std::string& name, float x, float y,
                                     engine::Transform* parent, const std::string& sortinglayer,
                                     int sortingorder) {
    if (!g.zubclips.count(name)) {
        trace("ERROR! attachmovie '" + name + "' not found!");
        return nullptr;
    }
    // The layer and order given here are only placeholders; the caller's are set on the zubclip
    // component below.
    engine::GameObject* obj = make("zubclip", x, y, parent, "all", 0);
    if (!obj) return nullptr;
    obj->setName(name);
    zubclip* clip = obj->getComponent<zubclip>();
    // Without a zubclip component the object is still returned, but the caller's layer and order
    // aren't applied.
    if (!clip) return obj;
    clip->sortinglayer =
        detail::checkLayer(sortinglayer, name, "Attachmovie WARNING! Sorting layer '",
                           "' not found in globalvar for '");
    // The order is taken on the layer that came back from the check, not on the one asked for, so
    // the check must run first.
    clip->sortingorder = detail::takeOrder(clip->sortinglayer, sortingorder, 1);
    return obj;
}

// --- Find ---------------------------------------------------------------------------------

engine::GameObject* zub::find(std::string_view name) {
    engine::Engine* e = engine::Engine::current();
    return e ? e->find(name) : nullptr;
}

engine::Transform* zub::findtr(std::string_view name) {
    return tr(find(name));
}

namespace {
// Live objects of the loaded scenes, not the persistent one, that pass `keep`, in creation
// order. `keep` goes first: it is cheaper than asking for the object's scene.
template <class Keep>
std::vector<engine::GameObject*> sceneObjects(Keep keep) {
    // Stays empty when no engine is running. Activity isn't tested, so inactive objects are
    // included.
    std::vector<engine::GameObject*> out;
    engine::Engine* e = engine::Engine::current();
    if (!e) return out;
    for (engine::GameObject* o : e->allObjects())
        if (o->isAlive() && keep(*o) && o->scene() != 0 && !e->sceneName(o->scene()).empty())
            out.push_back(o);
    return out;
}
}  // namespace

std::vector<engine::GameObject*> zub::findallgameobjects(std::string_view) {
    return sceneObjects([](const engine::GameObject&) { return true; });
}

std::vector<engine::GameObject*> zub::findallgameobjectswithname(std::string_view name) {
    return sceneObjects([name](const engine::GameObject& o) { return o.name() == name; });
}

std::vector<engine::GameObject*> zub::findallgameobjectswithtag(std::string_view tag) {
    return sceneObjects([tag](const engine::GameObject& o) { return o.compareTag(tag); });
}

// Walks the active scene only, depth first, with its own stack instead of recursion. A parent
// comes before its children, and siblings keep their order.
std::vector<engine::GameObject*> zub::findallgameobjects2(bool includeinactive) {
    std::vector<engine::GameObject*> out;
    engine::Engine* e = engine::Engine::current();
    if (!e) return out;
    for (engine::GameObject* root : e->rootObjects(e->activeScene())) {
        std::vector<engine::Transform*> stack{&root->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            engine::GameObject& o = t->gameObject();
            // Skipping an object also skips everything below it, since its children are never
            // pushed.
            if (!o.isAlive() || (!includeinactive && !o.activeInHierarchy())) continue;
            out.push_back(&o);
            const auto& ch = t->children();
            // Pushed in reverse because the stack hands back the last one first: for children A
            // and B, A and its whole subtree come out before B.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                stack.push_back(*it);
        }
    }
    return out;
}

// Filters the full walk of the active scene, inactive objects included, so the matches keep tree
// order.
std::vector<engine::GameObject*> zub::findallgameobjectswithtag2(std::string_view tag) {
    auto all = findallgameobjects2(true);
    std::erase_if(all, [tag](engine::GameObject* o) { return !o->compareTag(tag); });
    return all;
}

std::vector<engine::GameObject*> zub::findallgameobjectswithname2(std::string_view name) {
    auto all = findallgameobjects2(true);
    std::erase_if(all, [name](engine::GameObject* o) { return o->name() != name; });
    return all;
}

// --- Components -------------------------------------------------------------------------------

const engine::TypeInfo* zub::GetComponentTypeByName(std::string_view name) {
    if (name.empty()) return nullptr;
    const engine::TypeInfo* t = engine::TypeRegistry::global().find(name);
    // A registered type without a create function can't be added to an object, so it counts as not
    // found.
    return t && t->create ? t : nullptr;
}

// Returns the type that was added, not the new component; null means that nothing was added.
const engine::TypeInfo* zub::addcomponentbyname(engine::GameObject* o, std::string_view name) {
    if (!o) return nullptr;
    const engine::TypeInfo* t = GetComponentTypeByName(name);
    if (!t) {
        trace("ERROR! addcomponent failed! " + std::string(name) + " not found");
        return nullptr;
    }
    o->addComponent(*t);
    return t;
}

zubanimation* zub::getzubani(engine::GameObject* o) {
    return o ? o->getComponent<zubanimation>() : nullptr;
}

zubmovieclip* zub::getzubmovieclip(engine::GameObject* o) {
    return o ? o->getComponent<zubmovieclip>() : nullptr;
}

// The object's own sprite wins. Otherwise only the first child is asked, so a sprite on a second
// child or deeper isn't found.
engine::SpriteBase* zub::getsprite(engine::GameObject* o) {
    if (!o) return nullptr;
    if (auto* s = o->getComponent<engine::SpriteBase>()) return s;
    engine::Transform* first = o->transform().child(0);
    return first ? first->gameObject().getComponent<engine::SpriteBase>() : nullptr;
}

void zub::clearEditorOnly() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    for (engine::GameObject* o : e->findAllWithTag("EditorOnly"))
        engine::destroy(o);
}

void zub::showinfo() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    // The component is looked up by its registered name. If that type is unknown, the new object
    // still exists and the failure is traced.
    addcomponentbyname(engine::GameObject::create("New Game Object"), "infodisplay");
}
