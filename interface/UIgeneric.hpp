#pragma once
// The controller of every menu scene ("titlescreen", "storyscreen", ...): fades the scene in from
// white, starts the title music, fills the story screen's lists, and answers the scene's buttons.
// A scene change holds every button (level 1) and happens once: a second press of play or story
// before the scene has changed loads nothing more.
#include <string>

#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class TweenAnimation;
}  // namespace engine
class popweblink;

class UIgeneric : public zubmovieclip {
    ENGINE_TYPE(UIgeneric, zubmovieclip)

    std::string scene;
    engine::Ref<engine::GameObject> popsettings;
    engine::Ref<engine::GameObject> interstitialAd;
    engine::Ref<popweblink> weblink;  // the more-games panel (field "popweblink")
    bool uda = false;
    engine::Ref<engine::TweenAnimation> QLBannerAppear, QLBannerGoAway;

    void awaken() override;
    void started() override;
    bool hasLoop() const override { return false; }

    void story();
    void shop();
    void play();
    void title();
    void instructions();
    void gotoinstructions();
    void bigplaybutton();
    void settings();
    void moregames();

    /// The scene change asked for by this screen, empty before.
    const std::string& leavingTo() const { return leaving_; }

private:
    /// commonclass::loadscene then zub::disableallbuttons(1); once per screen.
    void change(const std::string& to);
    void bannerleaving();
    std::string leaving_;
};
