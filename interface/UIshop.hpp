#pragma once
// The shop screen's controller: three categories over the 46 shop rows, a strip of item boxes
// dragged under the finger whose box nearest the centre line is the selection, buying and
// equipping with saving and achievements, the category markers, the highlight of the equipped
// row, and a hidden coin button that works only when cheats are on.
//
// Item presses are ignored for `nopress` frames after a category switch or a scroll, and before
// the first category has opened. Only one category switch runs at a time.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
class ScrollArea;
}  // namespace engine
class shopcoins;

class UIshop : public zubmovieclip {
    ENGINE_TYPE(UIshop, zubmovieclip)

    int nopress = 0;  ///< frames
    int coinnow = -999;
    int centerbox = -1;
    int cheatcount = 0;
    int startindex = 0, itemcount = 0;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> exclamation1, exclamation2, exclamation3;
    bool udatouch = false;
    float itemspacing = 0;                   ///< world units
    engine::Ref<engine::GameObject> hilite;  // set in the scene
    engine::Ref<shopcoins> coindisplay;      // set in the scene
    engine::Ref<engine::RichTextLabel> itemname, itemdescription;
    std::vector<engine::Ref<engine::GameObject>> itemboxes;
    engine::Ref<engine::ScrollArea> scrollarea;  // set in the scene
    std::string NotEnoughCoins;                  ///< term of the short-of-coins message (scene)

    /// Category 1 (bonus items), 2 (characters) or 3 (sceneries) of a shop row; 0 outside.
    static int categoryof(int row);
    /// The first row of category 1..3 (0, 16, 42); 0 for any other category.
    static int firstrowof(int category);

    void showcategory1() { showcategory(1); }
    void showcategory2() { showcategory(2); }
    void showcategory3() { showcategory(3); }
    /// Switches to category 1..3 unless it is shown, is being switched to, or no category has
    /// opened yet; plays the button sound.
    void showcategory(int category);
    void home();
    void playagain();
    /// Buy or equip of shop row `row`: ignored while presses are blocked.
    void itemclick(int row);
    /// The hidden coin button: every fifth press adds 250000 coins when cheats are on.
    void cheat();
    /// The strip moved: item presses wait, and the strip snaps a little later.
    void onscrolling();
    /// Moves the strip so that box index k is on the centre line.
    void centeron(int k);
    /// Shows each category's marker when it has a row the coins can buy.
    void refreshmarkers();
    /// Puts the highlight under the equipped row's box, or hides it.
    void refreshhighlight();
    /// True while a category switch is in progress.
    bool switching() const { return switching_; }

    void awaken() override;
    void started() override;
    void loop() override;
    void onDisable() override;

private:
    engine::Routine opening();
    engine::Routine switchto(int category);
    void select(int row);
    void buy(int row);
    void equip(int row);
    bool switching_ = false;
    engine::Connection scrolled_;
};
