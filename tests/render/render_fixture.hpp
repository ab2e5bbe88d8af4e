#pragma once
// A headless engine with a small software-rendered screen where one world unit is one pixel
// (orthographic size = half the height), camera at (0, 0, -10).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"

namespace rt {

inline engine::Pixel px(int r, int g, int b, int a = 255) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
            static_cast<uint8_t>(a)};
}

inline std::string str(const engine::Pixel& p) {
    std::string s = "(";
    s += std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ",";
    s += std::to_string(p.a) + ")";
    return s;
}

/// Channel-wise equality within `tol` (blending rounds differently between renderers).
inline ::testing::AssertionResult near(const engine::Pixel& got, const engine::Pixel& want,
                                       int tol = 2) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol &&
        d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << str(got) << " expected " << str(want);
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 32, kH = 32;

    void SetUp() override {
        engine::registerRenderTypes();
        engine::RenderConfig cfg;
        cfg.width = kW;
        cfg.height = kH;
        rs = &eng.addSystem<engine::RenderSystem>(cfg);
        ASSERT_TRUE(rs->ok());
        camGo = engine::GameObject::create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform().setPosition({0.f, 0.f, -10.f});
        cam = camGo->addComponent<engine::Camera>();
        cam->orthographicSize = kH / 2.f;
        cam->backgroundColor = engine::Color::black();
    }

    /// A coloured quad of `size` world units centred at (x, y).
    engine::MeshRenderer* quad(const std::string& name, engine::Color c, float x = 0, float y = 0,
                               float size = 8, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::create(name);
        if (parent) go->transform().setParent(&parent->transform(), false);
        go->transform().setLocalPosition({x, y, 0.f});
        auto* m = go->addComponent<engine::MeshRenderer>();
        m->setQuad({size, size});
        m->color = c;
        return m;
    }

    /// Renders now and reads the pixel at the screen point (origin bottom-left).
    engine::Pixel renderAt(int x, int y) {
        rs->renderFrame(eng);
        return rs->readPixel(x, y);
    }

    engine::Engine eng;
    engine::RenderSystem* rs = nullptr;
    engine::GameObject* camGo = nullptr;
    engine::Camera* cam = nullptr;
};

}  // namespace rt
