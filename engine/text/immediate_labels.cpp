#include "engine/text/immediate_labels.hpp"

#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

struct Cached {
    TextLayout layout;
    int lastFrame = 0;
};

struct State {
    std::map<std::string, Cached> cache;
    const Engine* engine = nullptr;
    int frame = -1;
    int queued = 0;
};

State& state() {
    static State s;
    return s;
}

int currentFrame() {
    return Engine::current() ? Engine::current()->time().frameCount() : 0;
}

// Forgets texts not drawn in the last two ticks.
void beginFrame(State& s, int frame) {
    if (s.frame == frame && s.engine == Engine::current()) return;
    if (s.engine != Engine::current()) s.cache.clear();
    s.engine = Engine::current();
    s.frame = frame;
    s.queued = 0;
    for (auto it = s.cache.begin(); it != s.cache.end();)
        it = frame - it->second.lastFrame > 2 ? s.cache.erase(it) : std::next(it);
}

}  // namespace

void drawLabel(Rect r, std::string_view text, const ImmediateLabelStyle& style) {
    State& s = state();
    const int frame = currentFrame();
    beginFrame(s, frame);
    Camera* cam = Camera::main();
    if (!cam || text.empty()) return;

    TextLayoutParams p;
    p.fontSize = static_cast<float>(std::max(style.fontSize, 1));
    p.bold = style.bold;
    p.alignment = style.alignment;
    p.rasterScale = 1.f;
    p.owner = "immediate label";
    std::string key = std::string(text) + '\x1f' + std::to_string(style.fontSize) +
                      (style.bold ? "b" : "-") + std::to_string(static_cast<int>(style.alignment));
    Cached& c = s.cache[key];
    if (c.lastFrame == 0 || !c.layout.texture) c.layout = buildTextLayout(text, p);
    c.lastFrame = frame;
    const TextLayout& l = c.layout;
    if (!l.texture) return;

    // The layout's origin is the anchor point of the rectangle, in y-up screen pixels.
    const int col = static_cast<int>(style.alignment) % 3,
              row = static_cast<int>(style.alignment) / 3;
    const float screenH = static_cast<float>(Screen::height());
    const float ox = col == 0 ? r.x : col == 1 ? r.x + r.width * 0.5f : r.x + r.width;
    const float top = screenH - r.y, bottom = screenH - (r.y + r.height);
    const float oy = row == 2 ? top : row == 1 ? (top + bottom) * 0.5f : bottom;
    const float z = cam->nearClipPlane + 0.01f;
    auto world = [&](float x, float y) { return cam->screenToWorldPoint(Vec3(ox + x, oy + y, z)); };

    Immediate::setTexture(l.texture.get());
    Immediate::setBlend(BlendMode::Alpha);
    Immediate::begin(ImmediatePrimitive::Quads);
    for (const TextQuad& q : l.quads) {
        if (q.sprite) continue;
        const Color col4 =
            q.color ? Color(q.color->r, q.color->g, q.color->b, q.color->a * style.color.a)
                    : style.color;
        Immediate::color(col4);
        Immediate::texCoord({q.uvMin.x, q.uvMax.y});
        Immediate::vertex(world(q.rect.xMin(), q.rect.yMin()));
        Immediate::texCoord({q.uvMax.x, q.uvMax.y});
        Immediate::vertex(world(q.rect.xMax(), q.rect.yMin()));
        Immediate::texCoord({q.uvMax.x, q.uvMin.y});
        Immediate::vertex(world(q.rect.xMax(), q.rect.yMax()));
        Immediate::texCoord({q.uvMin.x, q.uvMin.y});
        Immediate::vertex(world(q.rect.xMin(), q.rect.yMax()));
    }
    Immediate::end();
    Immediate::setTexture(nullptr);
    ++s.queued;
}

void drawLabel(Vec2 pos, std::string_view text, const ImmediateLabelStyle& style) {
    drawLabel(Rect{pos.x, pos.y, 0.f, 0.f}, text, style);
}

int immediateLabelCount() {
    State& s = state();
    beginFrame(s, currentFrame());
    return s.queued;
}

}  // namespace engine
