#pragma once
// The toolkit's part of the tick: sprite animators advance at step 6 by the scaled delta, and
// toolkit cameras write their Camera rectangles at step 7 (after late update, before render).
#include "engine/core/system.hpp"

namespace engine {

class ToolkitSystem final : public System {
public:
    void onAnimate(Engine& engine) override;
    void onLateRoutines(Engine& engine) override;
};

}  // namespace engine
