/*
 * Fits the game to the screen in two independent parts. setplatform asks device for the memory and
 * model, lets autoPlatform pick a variant if none was given, and passes it to the sprite
 * collection. cekscreenextents stores the cameras and visible area in g, then moves objects tagged
 * as edge anchors by an offset worked out from that area.
 */
#include "framework/zub_screen.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"

namespace {

// Holds the replacement query in a function-local static; while it is empty, device asks the
// system.
std::function<zub::DeviceInfo()>& probe() {
    static std::function<zub::DeviceInfo()> p;
    return p;
}

// Stream formatting drops trailing zeros: 1.06 prints as "1.06", where std::to_string would give
// "1.060000".
std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Moves every object with the tag by dx, dy in world units and tags it "shifted".
void shiftTagged(const char* tag, float dx, float dy) {
    for (engine::GameObject* o : zub::findallgameobjectswithtag(tag)) {
        zub::setwpos(o, zub::wx(o) + dx, zub::wy(o) + dy);
        // The new tag keeps a later call from finding the object again and moving it twice.
        o->setTag("shifted");
    }
}

}  // namespace

zub::DeviceInfo zub::device() {
    if (probe()) return probe()();
    DeviceInfo d;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 on failure; memoryMb then stays 0, which autoPlatform treats as low memory.
    // The product is taken as long long: 1048576 pages of 4096 bytes make 4096 MB.
    if (pages > 0 && size > 0)
        d.memoryMb = static_cast<int>(static_cast<long long>(pages) * size / (1024LL * 1024LL));
    return d;
}

void zub::setDeviceProbe(std::function<DeviceInfo()> p) {
    probe() = std::move(p);
}

// The size sets a first choice, and the later tests can only lower it to 1. A 2560 x 1440 screen
// at 300 dpi with 4096 MB gives 4, or 2 when g.isphone is set. A 1300 x 800 screen starts at 2 and
// ends at 1.
int zub::autoPlatform(int w, int h, float dpi, const DeviceInfo& dev) {
    int n;
    if (!g.isphone && (w > 2000 || h > 2000))
        n = 4;
    else
        n = (w > 1000 || h > 1000) ? 2 : 1;
    // Empty entries are skipped because an empty string is found in any model name.
    for (const std::string& fix : g.fixdevices)
        if (!fix.empty() && dev.model.find(fix) != std::string::npos) n = 1;
    // An unknown dpi (0, negative or not a number) gives no size in inches.
    if (dpi > 0.f && std::isfinite(dpi) && h / dpi < 4.f && w / dpi < 4.f) n = 1;
    if (std::max(w, h) < 1400) n = 1;
    if (dev.memoryMb < 600) n = 1;
    return n;
}

void zub::setplatform(int num) {
    const DeviceInfo dev = device();
    int n = num;
    if (num <= 0)
        n = autoPlatform(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi(),
                         dev);
    if (n == 1 || n == 2 || n == 4)
        engine::SpriteCollection::setResolutionVariant(std::to_string(n) + "x");
    engine::logInfo("Device RAM : " + std::to_string(dev.memoryMb) +
                    " | Platform : " + engine::SpriteCollection::resolutionVariant());
}

void zub::cekscreenextents() {
    engine::ToolkitCamera* cam = nullptr;
    if (engine::GameObject* o = find(engine::ToolkitCamera::kDefaultObjectName))
        cam = o->getComponent<engine::ToolkitCamera>();
    // g.camera is overwritten even with null, while g.GUIcam and g.screen keep their old values
    // when their camera is not found.
    g.camera = cam;
    if (engine::GameObject* o = find(engine::ToolkitCamera::kInterfaceObjectName))
        g.GUIcam = o->getComponent<engine::ToolkitCamera>();
    if (cam) {
        g.screen = cam->screenExtents();
        g.cameracenter = cam->originAtCenter();
        g.screenoffset = 0;
    }
    const engine::Rect& s = g.screen;
    if (!g.landscapemode) {
        // Handles an origin at the left edge or at the centre. With hscreenwid = 3.2, s.x = -0.6
        // is used as it is and s.x = -3.8 becomes -0.6; negative means the view reaches past the
        // design's edge.
        const float diff = std::fabs(s.x) < g.hscreenwid / 2 ? s.x : g.hscreenwid + s.x;
        g.screenoffset = diff;
        if (diff < 0) {
            g.screenoffset = std::max(-diff, 1.06f) / 2;
            const float off = g.screenoffset;
            shiftTagged("left", -off, 0);
            shiftTagged("right", off, 0);
            shiftTagged("lefthalf", -off / 2, 0);
            shiftTagged("righthalf", off / 2, 0);
        }
    } else {
        g.screenoffset = s.height - g.screenhei;
        // A clearly negative lower edge means the extra height is split between top and bottom:
        // 0.8 extra becomes 0.4 per side.
        if (s.y < -1) g.screenoffset /= 2;
        if (s.width > s.height && g.screenoffset > 0) {
            // The shift is capped at 1.06 units; the "half" tags move by half of it.
            g.screenoffset = std::min(g.screenoffset, 1.06f);
            const float off = g.screenoffset;
            shiftTagged("top", 0, off);
            shiftTagged("tophalf", 0, off / 2);
            shiftTagged("bottom", 0, -off);
            shiftTagged("bottomhalf", 0, -off / 2);
        }
    }
    engine::logInfo("<color=cyan>Platform : " + engine::SpriteCollection::resolutionVariant() +
                    " xMin :" + num(s.xMin()) + " xMax :" + num(s.xMax()) +
                    " yMin :" + num(s.yMin()) + " yMax :" + num(s.yMax()) + "</color>");
    engine::logInfo("Screen offset: " + num(g.screenoffset) + " | Screen extents :" + s.toString());
}
