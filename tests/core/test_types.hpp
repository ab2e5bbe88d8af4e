#pragma once
// Behaviours used by the core tests: they record their hooks in one shared journal.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/routine/routine.hpp"

namespace coretest {

std::vector<std::string>& journal();

class Recorder : public engine::Behaviour {
    ENGINE_TYPE(Recorder, engine::Behaviour)
    std::string label = "r";
    int hits = 0;
    float lastFloat = 0;
    std::string lastText;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Recorder> peer;
    std::vector<int> numbers;
    engine::Color tint;
    engine::Vec3 offset{0.f};
    engine::EventList onHit;
    // What the parent looked like when awake ran (creation must come before parenting).
    bool hadParentAtAwake = false;

    void awake() override {
        hadParentAtAwake = transform().parent() != nullptr;
        journal().push_back(label + ".awake");
    }
    void onEnable() override { journal().push_back(label + ".enable"); }
    void start() override { journal().push_back(label + ".start"); }
    void update() override { journal().push_back(label + ".update"); }
    void lateUpdate() override { journal().push_back(label + ".late"); }
    void onDisable() override { journal().push_back(label + ".disable"); }
    void onDestroy() override { journal().push_back(label + ".destroy"); }

    void hit() { ++hits; }
    void hitFloat(float f) { lastFloat = f; }
    void hitText(std::string s) { lastText = s; }
};

void registerCoreTestTypes();

}  // namespace coretest
