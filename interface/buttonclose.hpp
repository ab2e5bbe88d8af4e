#pragma once
// A close button: a press on its collider fades the screen in from white, gives the scene its
// level-1 buttons back and removes ObjectToClose. Without an object to close (none set, or
// already gone after an earlier press) a press does nothing.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
}

class buttonclose : public engine::Behaviour {
    ENGINE_TYPE(buttonclose, engine::Behaviour)

    engine::Ref<engine::GameObject> ObjectToClose;

    void onPointerDown() override;
};
