#pragma once
// Where the library's drawing goes: the engine's timed debug lines and immediate-mode
// vertices (both dropped silently without a render system). A DrawRecorder alive on the stack
// also keeps a copy of everything drawn, so code and tests can see it without pixels.
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

struct DrawnLine {
    Vec3 from{0.f}, to{0.f};
    Color color;
    float duration = 0.f;
};

struct DrawnVertex {
    Vec3 position{0.f};
    /// The texture coordinate given before it (zero when none was).
    Vec2 uv{0.f};
};

class DrawRecorder {
public:
    DrawRecorder();
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    std::vector<DrawnLine> lines;
    std::vector<DrawnVertex> vertices;
    void clear() {
        lines.clear();
        vertices.clear();
    }

private:
    DrawRecorder* previous_;
};

namespace DrawOutput {
/// A debug line kept for `duration` seconds.
void line(Vec3 from, Vec3 to, Color color, float duration);
/// The texture coordinate of the next vertex.
void texCoord(Vec2 uv);
/// One vertex of the primitive the caller opened.
void vertex(Vec3 position);
}  // namespace DrawOutput

}  // namespace Wyvrel::WyvrelCommon::Platform
