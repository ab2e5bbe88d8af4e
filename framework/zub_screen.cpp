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

std::function<zub::deviceinfo()>& probe() {
    static std::function<zub::deviceinfo()> p;
    return p;
}

std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Moves every object with the tag by dx, dy in world units and tags it "shifted".
void shifttagged(const char* tag, float dx, float dy) {
    for (engine::GameObject* o : zub::findallgameobjectswithtag(tag)) {
        zub::setwpos(o, zub::wx(o) + dx, zub::wy(o) + dy);
        o->setTag("shifted");
    }
}

}  // namespace

zub::deviceinfo zub::device() {
    if (probe()) return probe()();
    deviceinfo d;
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && size > 0)
        d.memorymb = static_cast<int>(static_cast<long long>(pages) * size / (1024LL * 1024LL));
    return d;
}

void zub::setdeviceprobe(std::function<deviceinfo()> p) {
    probe() = std::move(p);
}

int zub::autoplatform(int w, int h, float dpi, const deviceinfo& dev) {
    int n;
    if (!g.isphone && (w > 2000 || h > 2000))
        n = 4;
    else
        n = (w > 1000 || h > 1000) ? 2 : 1;
    for (const std::string& fix : g.fixdevices)
        if (!fix.empty() && dev.model.find(fix) != std::string::npos) n = 1;
    // An unknown dpi (0, negative or not a number) gives no size in inches.
    if (dpi > 0.f && std::isfinite(dpi) && h / dpi < 4.f && w / dpi < 4.f) n = 1;
    if (std::max(w, h) < 1400) n = 1;
    if (dev.memorymb < 600) n = 1;
    return n;
}

void zub::setplatform(int num) {
    const deviceinfo dev = device();
    int n = num;
    if (num <= 0)
        n = autoplatform(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi(),
                         dev);
    if (n == 1 || n == 2 || n == 4)
        engine::SpriteCollection::setResolutionVariant(std::to_string(n) + "x");
    engine::logInfo("Device RAM : " + std::to_string(dev.memorymb) +
                    " | Platform : " + engine::SpriteCollection::resolutionVariant());
}

void zub::cekscreenextents() {
    engine::ToolkitCamera* cam = nullptr;
    if (engine::GameObject* o = find(engine::ToolkitCamera::kDefaultObjectName))
        cam = o->getComponent<engine::ToolkitCamera>();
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
        const float diff = std::fabs(s.x) < g.hscreenwid / 2 ? s.x : g.hscreenwid + s.x;
        g.screenoffset = diff;
        if (diff < 0) {
            g.screenoffset = std::max(-diff, 1.06f) / 2;
            const float off = g.screenoffset;
            shifttagged("left", -off, 0);
            shifttagged("right", off, 0);
            shifttagged("lefthalf", -off / 2, 0);
            shifttagged("righthalf", off / 2, 0);
        }
    } else {
        g.screenoffset = s.height - g.screenhei;
        if (s.y < -1) g.screenoffset /= 2;
        if (s.width > s.height && g.screenoffset > 0) {
            g.screenoffset = std::min(g.screenoffset, 1.06f);
            const float off = g.screenoffset;
            shifttagged("top", 0, off);
            shifttagged("tophalf", 0, off / 2);
            shifttagged("bottom", 0, -off);
            shifttagged("bottomhalf", 0, -off / 2);
        }
    }
    engine::logInfo("<color=cyan>Platform : " + engine::SpriteCollection::resolutionVariant() +
                    " xMin :" + num(s.xMin()) + " xMax :" + num(s.xMax()) +
                    " yMin :" + num(s.yMin()) + " yMax :" + num(s.yMax()) + "</color>");
    engine::logInfo("Screen offset: " + num(g.screenoffset) + " | Screen extents :" + s.toString());
}
