#pragma once
// The crowd of the story screen: each person picks its kind (the front of
// g.storypeopletypefirst while it lasts, then the bag of g.storypeopletype), stands mirrored at
// 0.7 scale beside its predecessor and makes the next one on its left, until the crowd reaches
// local x kLeftEnd. A person dies once it has moved two units past the right screen edge.
//
// Every person is counted in made() and listed in g.stp; the list is pruned of the dead, so it
// never grows without bound (only the count is read). A person whose kind comes out empty
// (both lists empty) removes itself and makes nothing.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
}

class storypeople : public zubmovieclip {
    ENGINE_TYPE(storypeople, zubmovieclip)

    std::string nama;
    float ska = 0.7f;
    bool uda = false;

    static constexpr float kLeftEnd = -158.f;
    /// Narrower than this, a person makes no successor.
    static constexpr float kMinWidth = 0.1f;
    /// Frames a new person waits at most for its act to show before it is measured.
    static constexpr int kMeasureFrames = 10;

    void started() override;
    bool hasLoop() const override { return false; }

    /// The person's kind for a new person (consumes the front of g.storypeopletypefirst).
    static std::string nextkind();
    /// People made since start-up (the process's count, never reset by the story screen).
    static long made();
    /// Tests: forget the count.
    static void resetmade();

    engine::Routine begin();
    /// Makes the next person on the left once the left edge is near; true when it has.
    bool cekmake();
    engine::Routine cekout();

private:
    engine::Ref<engine::GameObject> background_;
};
