#pragma once
// A title overlay over the run scene: its play sends "begin" to the object "start" after the
// title pieces have left one after another; the shop opens the scene's shop and statistics
// objects. The cheat (coins set to 8500) works only with g.usecheats.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
}

class UIstart : public zubmovieclip {
    ENGINE_TYPE(UIstart, zubmovieclip)

    engine::Ref<engine::GameObject> popshop, popstats;

    static constexpr int kCheatCoins = 8500;

    void play();
    void shop();
    void sound();
    void moregames();
    void leaderboard();
    void home();
    void cheat();
    bool hasLoop() const override { return false; }

    /// Holds the buttons (level 1) and removes the title pieces, 0.06 s apart.
    static void titlepiecesleaving();
};
