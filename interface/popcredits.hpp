#pragma once
// The credits panel (template "popcredits"): holds the scene's buttons at level 4 and removes
// itself when closed; the settings panel below keeps its cover. A second close does nothing.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class UiItem;
}

class popcredits : public zubmovieclip {
    ENGINE_TYPE(popcredits, zubmovieclip)

    engine::Ref<engine::UiItem> buttonclose;

    void started() override;
    bool hasLoop() const override { return false; }

    void close();

private:
    engine::Connection close_;
    bool closing_ = false;
};
