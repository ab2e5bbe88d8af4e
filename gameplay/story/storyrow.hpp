#pragma once
// The story screen's street, built like the run's scenery but growing to the left: the rows
// (road, fence, houses, trees) scroll right, and while a piece is still right of one unit past
// the left screen edge it places its successor on its left; once it has moved off the right edge
// it dies. The first piece of each row is placed in the scene. Nothing measures or replicates
// before the scene's "background" has finished its intro zoom (x scale back to 1); a scene
// without one counts as done, and the wait gives up after kIntroBoundFrames.
//
// Pieces compare their world x with g.hscreenwid, so the story scene's camera is centred on the
// origin.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
}

class storyrow : public zubmovieclip {
    ENGINE_TYPE(storyrow, zubmovieclip)

    /// Set once the successor has been made.
    bool uda = false;

    /// Frames the pieces wait for the intro zoom at most (ten seconds).
    static constexpr int kIntroBoundFrames = 600;

    void onEnable() override;
    bool hasLoop() const override { return false; }

    /// Waits while the object "background" is zoomed in (x scale above 1); ends at once without
    /// one, and after kIntroBoundFrames at the latest. `bg` keeps the object found.
    static engine::Routine waitforintro(engine::Ref<engine::GameObject>& bg);

protected:
    /// One frame, then cekout().
    engine::Routine run();
    virtual engine::Routine cekout() = 0;
    /// Local x of the successor, from the measured width.
    virtual float gap() = 0;
    /// True when the piece has moved far enough right to die.
    virtual bool gone() = 0;
    /// Makes the successor at (gap(), 0) under the same parent; sets `uda`.
    void replicate(const std::string& key);
    /// Watches the left edge every frame until replicated, then the death test every 0.3 s.
    engine::Routine watch(const std::string& key);

    engine::Ref<engine::GameObject> background;
};

class storystreet : public storyrow {
    ENGINE_TYPE(storystreet, storyrow)
    static constexpr float kWidth = 14.2f;

protected:
    engine::Routine cekout() override;
    float gap() override { return x() - kWidth; }
    bool gone() override;
};

class storyfence : public storyrow {
    ENGINE_TYPE(storyfence, storyrow)
    static constexpr float kWidth = 7.11f;

protected:
    engine::Routine cekout() override;
    float gap() override { return x() - kWidth; }
    bool gone() override;
};

class storyhouse : public storyrow {
    ENGINE_TYPE(storyhouse, storyrow)
    static constexpr float kGap = 9.f;

    /// The next house picture: the front of g.storyhouses while it lasts, then the bag of
    /// g.housetype ("housetype"). Empty when both are empty.
    static std::string nexthouse();

protected:
    engine::Routine cekout() override;
    float gap() override { return x() - kGap; }
    bool gone() override;

private:
    bool picked_ = false;
};

class storytree : public storyrow {
    ENGINE_TYPE(storytree, storyrow)

protected:
    engine::Routine cekout() override;
    float gap() override;
    bool gone() override;

private:
    bool picked_ = false;
};
