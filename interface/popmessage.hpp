#pragma once
// The general pop-up message: a text (the translation of `message`, or the template's own) in an
// optional box, shown after `delay` seconds with a pop-in, closed `waktu` seconds later with a
// shrink. Only one message runs this cycle at a time: a new one removes the last (g.lastpopmessage).
// Waits are scaled seconds, so a message stands still while the game is paused.
//
// Depth: the text takes the counter of the pop's sorting layer + 2, the box the counter itself,
// and the counter moves on by 3; a pop on no layer or on a layer the game does not know leaves
// the counters alone.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

class popmessage : public zubmovieclip {
    ENGINE_TYPE(popmessage, zubmovieclip)

    float delay = 0;
    /// Seconds shown; 0 or less closes as soon as it has popped in.
    float waktu = 2;
    /// Term of the text; empty keeps the template's text.
    std::string message;
    engine::Ref<engine::GameObject> txt;
    engine::Ref<engine::RichTextLabel> tmp;
    bool fitBoxToText = false;
    /// At least 10 when used.
    int fitBoxMargin = 10;

    void awaken() override;
    void started() override;
    /// Shows the pop (the base activates every direct child).
    virtual void setall();
    bool hasLoop() const override { return false; }

protected:
    /// The message cycle; subclasses that show differently override started() instead.
    void runcycle();
    /// The kind recorded for the run report.
    virtual const char* kind() const { return "popmessage"; }

private:
    engine::Routine show();
    void applydepth();
};
