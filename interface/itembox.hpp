#pragma once
// One box of the shop's strip. Its row comes from its object name ("itembox (17)" shows row 17)
// at every activation; while active it keeps its price button, equip button, marker and size in
// step with the coins, the ownership flags and the selection. Both buttons buy or equip through
// the scene's "UIshop".
#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
class SpriteBase;
class UiItem;
}  // namespace engine
class UIshop;

class itembox : public zubmovieclip {
    ENGINE_TYPE(itembox, zubmovieclip)

    int idx = -1;  ///< shop row; -1 while the name holds none
    int chnow = 0, bgnow = 0;
    engine::Ref<engine::SpriteBase> pic;
    engine::Ref<engine::RichTextLabel> txt;
    bool paid = false;
    bool uda = false;     ///< enlarged as the selection
    bool greyed = false;  ///< the price button shows "buttongrey"
    engine::Ref<engine::GameObject> buttonprice, buttonequipt, exclamation;
    engine::Ref<UIshop> UI;

    /// The row a box name stands for: its digits, with blanks and underscores around them
    /// allowed; false when it holds no number, digits in several groups, or more than the
    /// table's rows could need.
    static bool rowfromname(std::string_view name, int& row);

    /// Buys or equips this box's row through the shop controller.
    void clicked();
    /// Shows the price or the equip button as ownership and the equipped rows say.
    void refreshbutton();

    void awaken() override;
    void onEnable() override;
    bool hasLoop() const override { return false; }

private:
    engine::Routine checks();
    /// One pass of the per-frame checks (can-buy, centre, marker, paid, equip).
    void check();
    int category() const;
    engine::Connection priceclick_, equipclick_;
};
