/*
 * Builds and plays animations made of several moving parts. attachani creates the display and
 * stores its name and sorting values, then started() looks the animation up in g.zubani and makes
 * one child per part. From then on update() advances the frame number and updateframe() copies
 * that frame's position, scale, rotation and alpha onto the children. The slots_ list made in
 * started() is shared by drawing, depth, alpha and tint, and setup_ keeps update() from drawing
 * before it is filled.
 */
#include "framework/zubanimation.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "framework/zub.hpp"
#include "framework/zub_internal.hpp"
#include "framework/zubclip.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(zubanimation, "zubanimation") {
    t.field("animationName", &zubanimation::animationName);
    t.field("sorting_layer", &zubanimation::sorting_layer);
    t.field("sorting_order", &zubanimation::sorting_order);
    t.field("playing", &zubanimation::playing);
    t.field("pivotX", &zubanimation::pivotX);
    t.field("pivotY", &zubanimation::pivotY);
    t.field("ignoreTimeScale", &zubanimation::ignoreTimeScale);
    t.field("looping", &zubanimation::looping);
}

namespace {
// Prefers the depth already stored in g.zubanidepth and computes it only for a name that has no
// entry there.
int depthFor(const std::string& name) {
    auto it = g.zubanidepth.find(name);
    return it != g.zubanidepth.end() ? it->second : zub::getzubanidepth(name);
}
}  // namespace

engine::GameObject* zub::attachani(const std::string& name, float x, float y,
                                   engine::Transform* parent, const std::string& sortinglayer,
                                   int sortingorder, bool ignoreTimeScale) {
    // Checked before make, so an unknown name leaves no empty object in the scene.
    if (!g.zubani.count(name)) {
        trace("ERROR! attachani '" + name + "' not found!");
        return nullptr;
    }
    engine::GameObject* obj = make("zubanimation", x, y, parent, "all", 0);
    if (!obj) return nullptr;
    zubanimation* ani = obj->getComponent<zubanimation>();
    if (!ani) return obj;
    // started() reads these values to find and stack the parts, so they have to be in place before
    // it runs.
    ani->aniname = name;
    ani->ignoreTimeScale = ignoreTimeScale;
    ani->sortinglayer = detail::checkLayer(sortinglayer, name, "Attachani WARNING! Sorting layer '",
                                           "' not found for '");
    // The order is requested together with the full depth, because the parts occupy consecutive
    // orders starting from this one.
    ani->sortingorder = detail::takeOrder(ani->sortinglayer, sortingorder, depthFor(name));
    return obj;
}

void zubanimation::started() {
    parts.clear();
    parttype.clear();
    partrealname.clear();
    slots_.clear();
    // A display set up through its registered fields names its animation here, and those fields
    // then replace the values attachani would have stored.
    if (!animationName.empty()) {
        aniname = animationName;
        sortinglayer = sorting_layer;
        sortingorder = sorting_order;
    }
    auto entry = g.zubani.find(aniname);
    // Returning here leaves setup_ false, so update() stays idle for an animation that is not
    // registered.
    if (entry == g.zubani.end() || !entry->second) {
        zub::trace("ERROR! attachani '" + aniname + "' not found!");
        return;
    }
    aniparts = entry->second;
    mylist = aniparts->zindex;
    if (std::find(g.nonloopingzubani.begin(), g.nonloopingzubani.end(), aniname) !=
        g.nonloopingzubani.end())
        looping = false;

    // The sorting order of the next part. Starting at 10 with a clip, a nested animation of depth
    // 4 and a picture, the parts get 10, 11 and 15, so everything inside the nested one stays
    // below the picture.
    int a = sortingorder;
    for (const std::string& p : mylist) {
        const std::string base = zub::zubaniBaseName(p);
        const ZubaniPart* data = aniparts->part(p);
        const float px = data ? data->pivotx : 0.f, py = data ? data->pivoty : 0.f;
        slot s;
        if (data) {
            s.frames = data->frames.data();
            s.frameCount = static_cast<int>(data->frames.size());
        }
        engine::GameObject* obj = nullptr;
        // The registries are tried in a fixed order, so a name present in several is taken as a
        // clip first, then as an animation, then as a picture, and only last as a template.
        if (g.zubclips.count(base)) {
            obj = zub::attachmovie(base, 0, 0, tr, sortinglayer, a);
            s.kind = 1;
        } else if (g.zubani.count(base)) {
            obj = zub::attachani(base, 0, 0, tr, sortinglayer, a, false);
            s.kind = 2;
            s.depth = depthFor(base);
        } else if (g.zubpic.count(base)) {
            obj = zub::attachpic(base, 0, 0, tr, sortinglayer, a, px, py);
            s.kind = 3;
        } else if ((obj = zub::make(base, 0, 0, tr, "all", 0))) {
            s.kind = 4;
            if (zubmovieclip* mc = obj->getComponent<zubmovieclip>()) {
                mc->sortinglayer = sortinglayer;
                mc->sortingorder = a;
            }
        } else {
            zub::trace("Error! Zubani " + go->name() + " : part '" + base + "' not found!");
            // A white square takes the place of the missing part, so the fault is visible and the
            // slot order stays complete.
            obj = zub::attachpic("whitesquare", 0, 0, tr, sortinglayer, a, px, py);
            s.kind = 3;
        }
        a += s.depth;
        s.obj = obj;
        if (obj) {
            s.mc = obj->getComponent<zubmovieclip>();
            s.clipAt = s.mc.get();
            s.poseAt = obj->transform().poseAddress();
        }
        // Keyed by the full part name, so two copies with the same base name remain separate
        // entries.
        parts[p] = obj;
        parttype[p] = s.kind;
        partrealname[p] = base;
        slots_.push_back(s);
    }
    // The first part sets the length of the whole animation; a part with fewer frames holds its
    // last one through the clamp in updateframe().
    totalframes = slots_.empty() ? 0 : slots_.front().frameCount;
    zub::sortinggroup(go, sortinglayer, sortingorder);
    setup_ = true;
    // Draws at once, so the parts do not wait at their starting pose for the next update.
    updateframe();
}

void zubanimation::update() {
    if (!setup_ || !playing || (g.paused != 0 && !ignoreTimeScale)) return;
    advanceframe(1);
    updateframe();
}

void zubanimation::advanceframe(int n) {
    _currentframe += n;
    // Passing the end goes to frame 0 without carrying the remainder: with 30 frames, 28 plus 5
    // gives 0, not 3. A non-looping animation ends on 29 instead, and the max keeps an empty one
    // at 0 rather than -1.
    if (_currentframe >= totalframes) {
        if (looping) {
            _currentframe = 0;
        } else {
            _currentframe = std::max(0, totalframes - 1);
            playing = false;
        }
    }
}

// Before setup the number is only stored; started() does not reset it and draws that frame when
// the parts exist.
void zubanimation::gotoandplay(int n) {
    _currentframe = n;
    playing = true;
    if (setup_) updateframe();
}

void zubanimation::gotoandstop(int n) {
    _currentframe = n;
    playing = false;
    if (setup_) updateframe();
}

engine::GameObject* zubanimation::getpart(const std::string& name) {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : it->second.get();
}

void zubanimation::updateframe() {
    // The parts lie apart in memory, and a miss on each part's clip and pose, one after another,
    // was most of the cost: asked for all at once, the misses overlap.
    for (const slot& s : slots_) {
        __builtin_prefetch(s.clipAt);
        __builtin_prefetch(s.poseAt);
    }
    for (slot& s : slots_) {
        // A part without frame data keeps the pose it was attached with.
        if (s.frameCount == 0) continue;
        // The part's clip, when it has one, leads to its transform without a second lookup: a
        // live component is on a live object.
        zubmovieclip* mc = s.mc.get();
        engine::Transform* t = mc ? mc->tr : nullptr;
        if (!t) {
            engine::GameObject* obj = s.obj.get();
            if (!obj) continue;
            t = &obj->transform();
        }
        // A frame set from outside the range shows the nearest frame instead of reading past it.
        const ZubaniFrame& fr = s.frames[std::clamp(_currentframe, 0, s.frameCount - 1)];
        if (fr.alpha != 0) {
            // Unchanged values are not written again: every write dirties the part's subtree.
            const engine::Vec3 pos(fr.x, fr.y, 0), ska(fr.xska, fr.yska, 1);
            if (t->localPosition() != pos) t->setLocalPosition(pos);
            if (t->localScale() != ska) t->setLocalScale(ska);
            // The stored angle starts at 0, so without the drawn flag a first frame with angle 0
            // would never be written. Comparing degrees also avoids comparing quaternions.
            if (!s.drawn || fr.ro != s.ro) {
                t->setLocalRotation(fr.turn);
                s.ro = fr.ro;
                s.drawn = true;
            }
            if (mc) mc->alpha(_alpha * fr.alpha);
            continue;
        }
        if (mc) mc->alpha(0);
        // A hidden frame with both scales near zero also rewinds the part, so it starts from its
        // beginning when shown again. Scales of 0.02 rewind it, while 0.5 only hides it; a frame
        // missing from the file is all 0 and therefore rewinds too.
        if (std::fabs(fr.xska) < 0.05f && std::fabs(fr.yska) < 0.05f) {
            engine::GameObject& obj = t->gameObject();
            if (s.kind == 1) {
                if (auto* clip = obj.getComponent<zubclip>()) clip->gotoandplay(1);
            } else if (s.kind == 2) {
                if (auto* sub = obj.getComponent<zubanimation>()) {
                    sub->currentframe(0);
                    sub->playing = true;
                }
            }
        }
    }
}

// Restacks the parts from the new order, leaving a nested animation as many orders as its depth.
// The depth call is virtual, so a nested display restacks its own parts in turn.
void zubanimation::depth(int value) {
    sortingorder = value;
    for (slot& s : slots_) {
        if (zubmovieclip* mc = s.mc.get()) mc->depth(value);
        value += s.kind == 2 ? s.depth : 1;
    }
}

// The stored value is also the factor updateframe() multiplies into each frame's alpha, so a fade
// lasts across frames.
void zubanimation::alpha(float value) {
    if (value == _alpha) return;
    _alpha = value;
    for (slot& s : slots_)
        if (zubmovieclip* mc = s.mc.get()) mc->alpha(value);
}

void zubanimation::tint(engine::Color value) {
    // Compares the squared colour distance. A change of 0.000005 in one channel gives 2.5e-11 and
    // is ignored, while 0.001 gives 1e-6 and is applied. An ignored change leaves _tint alone, so
    // tiny steps add up until they count.
    const engine::Color d = _tint - value;
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) return;
    _tint = value;
    for (slot& s : slots_)
        if (zubmovieclip* mc = s.mc.get()) mc->tint(value);
}
