#pragma once
// Behaviours used by the utility tests.
#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"

namespace utiltest {

class Counter : public engine::Behaviour {
    ENGINE_TYPE(Counter, engine::Behaviour)
    int value = 0;
};

/// Routines that add to `ticks` once per frame.
class Ticker : public engine::Behaviour {
    ENGINE_TYPE(Ticker, engine::Behaviour)
    int ticks = 0;
    engine::Routine count();
    engine::Routine countBy(int step);
};

/// Records its hooks and relays to the children listed in `children`.
class Recorder : public Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour {
    ENGINE_TYPE(Recorder, Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour)
    std::vector<std::string> log;
    std::vector<Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviourChild*> children;

    void Start() override { log.push_back("start"); }
    void FixedUpdate() override {
        log.push_back("fixed");
        WyvrelBehaviour::FixedUpdate();
    }
    void OnLevelWasLoaded(int) override { log.push_back("level"); }
    std::vector<Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviourChild*>& GetBehaviourChildren() override {
        auto& list = WyvrelBehaviour::GetBehaviourChildren();
        list = children;
        return list;
    }
};

/// A behaviour that does not override GetBehaviourChildren.
class Plain : public Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour {
    ENGINE_TYPE(Plain, Wyvrel::WyvrelCommon::Abstract::WyvrelBehaviour)
};

}  // namespace utiltest
