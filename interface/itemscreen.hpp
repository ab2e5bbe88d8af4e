#pragma once
// An item detail panel for the selected shop row: picture, name, description, price, and yes /
// no buttons for a row not owned or a back button for one owned. Nothing makes it yet.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class itemscreen : public zubmovieclip {
    ENGINE_TYPE(itemscreen, zubmovieclip)

    int idx = -1;
    int multiplier = 0;
    engine::Ref<engine::RichTextLabel> name, description, price;
    engine::Ref<engine::GameObject> pic, ribbon, buttonyes, buttonno, buttonback;

    void started() override;
    void removed() override;
    bool hasLoop() const override { return false; }
};
