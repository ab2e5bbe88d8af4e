/*
 * Collects text labels during a tick and draws them in one overlay pass. drawLabel lays a text out
 * or reuses its cached layout, turns the glyphs into coloured quads and queues them; drawQueued,
 * hooked into the render system, draws the queue and empties it. Both work on one process-wide
 * State, and drawLabel calls beginFrame before touching it, so that leftovers of an earlier tick
 * or another engine are gone.
 */
#include "engine/text/immediate_labels.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

struct Cached {
    TextLayout layout;
    // 0 means not laid out yet or last drawn in frame 0; drawLabel builds the layout in both
    // cases.
    int lastFrame = 0;
};

// One label's glyph quads in overlay pixels (top-left origin, y down).
struct Queued {
    // Shares ownership with the layout, so a layout rebuilt before the draw does not take the
    // texture away.
    std::shared_ptr<Texture> texture;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

struct State {
    std::map<std::string, Cached> cache;
    std::vector<Queued> queue;
    Connection hook;
    const RenderSystem* hookedTo = nullptr;
    const Engine* engine = nullptr;
    int frame = -1;
};

State& state() {
    static State s;
    return s;
}

int currentFrame() {
    return Engine::current() ? Engine::current()->time().frameCount() : 0;
}

// Drops labels of a tick that rendered nothing and forgets texts not drawn in the last two ticks.
void beginFrame(State& s, int frame) {
    if (s.frame == frame && s.engine == Engine::current()) return;
    // Frame numbers of two engines cannot be compared: an entry with a higher lastFrame from the
    // old one would give a negative age and stay.
    if (s.engine != Engine::current()) s.cache.clear();
    s.engine = Engine::current();
    s.frame = frame;
    s.queue.clear();
    for (auto it = s.cache.begin(); it != s.cache.end();)
        it = frame - it->second.lastFrame > 2 ? s.cache.erase(it) : std::next(it);
}

void drawQueued(OverlayContext& ctx) {
    State& s = state();
    // Labels queued after the render of their tick still show in the next one, never later.
    const int age = currentFrame() - s.frame;
    if (s.engine != Engine::current() || age < 0 || age > 1) s.queue.clear();
    for (const Queued& q : s.queue)
        ctx.drawTriangles(q.texture.get(), q.vertices.data(), static_cast<int>(q.vertices.size()),
                          q.indices.data(), static_cast<int>(q.indices.size()), BlendMode::Alpha);
    s.queue.clear();
}

// The label pass runs in the current render system's overlay, after every camera.
bool hookRenderSystem(State& s) {
    RenderSystem* rs = findSystem<RenderSystem>();
    if (!rs) return false;
    // Hooks again only for a different render system or a lost connection, not for every label.
    if (s.hookedTo != rs || !s.hook.connected()) {
        s.hook = rs->addOverlayHook(drawQueued);
        s.hookedTo = rs;
    }
    return true;
}

}  // namespace

void drawLabel(Rect r, std::string_view text, const ImmediateLabelStyle& style) {
    State& s = state();
    const int frame = currentFrame();
    beginFrame(s, frame);
    if (text.empty() || !hookRenderSystem(s)) return;

    TextLayoutParams p;
    p.fontSize = static_cast<float>(std::max(style.fontSize, 1));
    p.bold = style.bold;
    p.alignment = style.alignment;
    p.rasterScale = 1.f;
    p.owner = "immediate label";
    // Colour is left out since it is applied per vertex, so labels differing only in colour share
    // a layout. The separator keeps text and size apart: without it "a1" at size 4 and "a" at size
    // 14 would both begin "a14".
    std::string key = std::string(text) + '\x1f' + std::to_string(style.fontSize) +
                      (style.bold ? "b" : "-") + std::to_string(static_cast<int>(style.alignment));
    Cached& c = s.cache[key];
    if (c.lastFrame == 0 || !c.layout.texture) c.layout = buildTextLayout(text, p);
    c.lastFrame = frame;
    const TextLayout& l = c.layout;
    if (!l.texture) return;

    // The layout's origin is the anchor point of the rectangle; its y grows up, the overlay's
    // grows down.
    const int col = static_cast<int>(style.alignment) % 3,
              row = static_cast<int>(style.alignment) / 3;
    const float ox = col == 0 ? r.x : col == 1 ? r.x + r.width * 0.5f : r.x + r.width;
    const float oy = row == 2 ? r.y : row == 1 ? r.y + r.height * 0.5f : r.y + r.height;
    auto at = [&](float x, float y) { return Vec2(ox + x, oy - y); };

    Queued q;
    q.texture = l.texture;
    for (const TextQuad& g : l.quads) {
        if (g.sprite) continue;
        // A tagged colour keeps its own red, green and blue, but its alpha is scaled by the
        // label's: 0.5 and 0.5 give 0.25.
        const Color col4 =
            g.color ? Color(g.color->r, g.color->g, g.color->b, g.color->a * style.color.a)
                    : style.color;
        const int base = static_cast<int>(q.vertices.size());
        // yMin is the glyph's lower edge on screen, so it takes uvMax.y.
        q.vertices.push_back({at(g.rect.xMin(), g.rect.yMin()), col4, {g.uvMin.x, g.uvMax.y}});
        q.vertices.push_back({at(g.rect.xMax(), g.rect.yMin()), col4, {g.uvMax.x, g.uvMax.y}});
        q.vertices.push_back({at(g.rect.xMax(), g.rect.yMax()), col4, {g.uvMax.x, g.uvMin.y}});
        q.vertices.push_back({at(g.rect.xMin(), g.rect.yMax()), col4, {g.uvMin.x, g.uvMin.y}});
        q.indices.insert(q.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    s.queue.push_back(std::move(q));
}

void drawLabel(Vec2 pos, std::string_view text, const ImmediateLabelStyle& style) {
    // With no width or height, every column and row falls on `pos`; the alignment decides which
    // point of the text sits there.
    drawLabel(Rect{pos.x, pos.y, 0.f, 0.f}, text, style);
}

int immediateLabelCount() {
    State& s = state();
    // Run first so that labels left from an earlier tick are not counted.
    beginFrame(s, currentFrame());
    return static_cast<int>(s.queue.size());
}

}  // namespace engine
