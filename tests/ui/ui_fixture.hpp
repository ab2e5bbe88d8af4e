#pragma once
// An engine with input, canvas UI and an 800x600 screen, plus helpers to build canvas trees.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(800, 600);
        input = &eng.addSystem<engine::InputSystem>(engine::InputConfig{false, true});
        eng.addSystem<engine::UiSystem>();
        canvasObject = engine::GameObject::create("Canvas");
        canvas = canvasObject->addComponent<engine::Canvas>();
        canvasObject->addComponent<engine::RectTransform>();
    }

    /// A child element with the given anchors, pivot, size and anchored position.
    engine::RectTransform* element(const char* name, engine::GameObject* parent, engine::Vec2 aMin,
                                   engine::Vec2 aMax, engine::Vec2 pivot, engine::Vec2 size,
                                   engine::Vec2 pos = {0, 0}) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setParent(&parent->transform(), false);
        auto* rt = go->addComponent<engine::RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return rt;
    }

    /// Window pixel (y down) of a screen pixel (y up).
    static engine::Vec2 win(engine::Vec2 screen) { return {screen.x, 600 - screen.y}; }

    void press(engine::Vec2 screen) {
        input->queuePointerDown(win(screen));
        eng.tick();
    }
    void moveTo(engine::Vec2 screen) {
        input->queuePointerMove(win(screen));
        eng.tick();
    }
    void release() {
        input->queuePointerUp();
        eng.tick();
    }

    engine::Engine eng;
    engine::InputSystem* input = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
