#pragma once
// The controller of a yes/no dialog, on the child "UIcontroller" of the dialog template
// ("popquit" over the pause screen, "popreset" in the settings). Its title picks what yes does:
// "exitapp" quits the app, "quitgame" leaves the run for the title screen, "resetgame" clears
// the progress, "buyupgrade" only closes; no always closes. The dialog holds the scene's
// buttons at level 3 while it is open, and gives them (and the pause state it found) back once,
// when it has left. Presses wait while the controller's own transform is still dropping in.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"

namespace engine {
class UiItem;
}

class UIconfirmation : public engine::Behaviour {
    ENGINE_TYPE(UIconfirmation, engine::Behaviour)

    std::string title;
    engine::Ref<engine::UiItem> button1;  // yes
    engine::Ref<engine::UiItem> button2;  // no
    bool pausestatus = false;             // the game was paused when the dialog opened

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void exitapp();
    /// Leaves the run: the title screen, or the first scene while there is no title screen.
    void quitgame();
    void resetgame();
    void buyupgrade();
    /// Slides the dialog away and restores the buttons and the pause state; once.
    void close();

    /// True from the first close or quit on: nothing else may happen to the dialog.
    bool closing() const { return closing_; }
    /// The scene quitting a run goes to: "titlescreen" when it exists, else "start".
    static std::string quitTarget();

private:
    /// False while the controller is still moving in, or once it is closing.
    bool ready() const;
    engine::Connection yes_, no_;
    bool closing_ = false;
};
