#pragma once
// A generic dropping panel with a close button (template; removes itself when closed). It holds
// the scene's buttons at level 4 while it lives; a second close does nothing.
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class UiItem;
}

class UIpopup : public zubmovieclip {
    ENGINE_TYPE(UIpopup, zubmovieclip)

    engine::Ref<engine::UiItem> buttonclose;

    void onEnable() override;
    void onDisable() override;
    void started() override;
    bool hasLoop() const override { return false; }

    void close();

private:
    engine::Connection close_;
    bool closing_ = false;
};
