/*
 * Maps a world id to its music and its actors, and makes actors only when their template can be
 * found. trackof and actorsof are plain lookups, while hastemplate consults the loaded prefabs in
 * g first and the resource folder second. makeifthere puts that test in front of zub::make.
 */
#include "gameplay/worlds/worlds.hpp"

#include "engine/scene/resources.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

namespace worlds {

Track trackof(int idx) {
    switch (idx) {
        case kBgVoid:
            return {"zloop5", false, 0.3f, true, 0.3f};
        case kBgSpace:
            return {"zloop3", true, 0.3f, true, 0.3f};
        case kBgPaper:
            return {"zloop4", false, 0.3f, true, 0.3f};
        case kBgDrawing:
            return {"zloop2", false, 0.3f, true, 0.3f};
        case kBgButterflies:
            return {"zloop6", true, 0.6f, true, 0.3f};
        default:
            return {"zloop1", false, 0.f, false, 0.3f};
    }
}

std::vector<std::string> actorsof(int idx) {
    switch (idx) {
        case kBgVoid:
            // Read from g at the time of the call, so this list follows the current state while
            // the other worlds' lists are fixed.
            return g.voidenemytype;
        case kBgSpace:
            return {kUFO, kInvader};  // the UFO lifts the runner there
        case kBgPaper:
            return {kAlphabet};
        case kBgDrawing:
            return {kPencil};
        case kBgButterflies:
            return {kButterfly};
        default:
            return {};
    }
}

bool hastemplate(const std::string& key) {
    // A key stored with an empty prefab does not count as loaded; the search goes on to the file.
    if (auto it = g.prefabs.find(key); it != g.prefabs.end() && it->second) return true;
    // The key becomes part of a path below, so an unsafe name is refused before it gets there.
    if (!zub::safeName(key)) return false;
    return !engine::Resources::resolve(g.resourcesdir + "prefabs/" + key, {".json"}).empty();
}

engine::GameObject* makeifthere(const std::string& key, float x, float y,
                                engine::Transform* parent) {
    if (!hastemplate(key)) return nullptr;
    return zub::make(key, x, y, parent, "all", 0);
}

}  // namespace worlds
