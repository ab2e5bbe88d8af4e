#pragma once
// A debug label over a person: its number in the line (white for the first of a line, yellow for
// the others) and its kind; it goes once it is 4 units behind the left edge of the view.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class enemyinfo : public zubmovieclip {
    ENGINE_TYPE(enemyinfo, zubmovieclip)

    int num = 0;
    bool inline_ = false;
    bool firstinline = false;
    std::string nama;
    std::string clr;
    engine::Ref<engine::RichTextLabel> txt;

    void awaken() override;
    void started() override;
    bool hasLoop() const override { return false; }
    /// The label's markup for these values.
    std::string markup() const;

private:
    engine::Routine watch();
};
