#pragma once
// The run's scenery builds itself: every piece (a strip of ground, wall or sky, a house, a tree,
// a cloud) makes its successor to its right from its own template once the camera nears its end,
// and dies once it has fallen far enough behind the camera. There is no manager.
//
// Where the pieces live:
//   - Each scenery root (`background1` .. `background5`, `backgroundvoid`, `backgroundspace`,
//     `backgroundpaper`, `backgrounddrawing`, `backgroundbutterflies`) is a template nested in the
//     run scene, inactive until the runner shows it. It holds the parallax layers the runner
//     moves (`movebg`), each with the first piece of its chain; successors are made under the
//     same layer, in its local coordinates.
//   - World pieces are drawn by the run camera and compare their world x with the camera limits
//     g.camxmin / g.camxmax.
//   - Pieces tagged "sky" are screen-fixed backdrops (the void, space and drawing worlds, and the
//     still backdrops of the paper and butterfly worlds). They compare their world x with the
//     half screen width g.hscreenwid, so they need a view centred on the origin: the backdrop
//     camera "BGcamera" of the run scene (centre origin, zoom 1, depth -1, clears to the sky
//     colour) draws them, and only them, from render layer kSkyRenderLayer; the run camera
//     draws over it without clearing and leaves that layer out. Sky pictures (8.2 units high)
//     are drawn at kSkyScale so one fills the 3.2-unit-high backdrop view. The sky layers sit in
//     a child of their root whose name holds "sky", which the return to earth never moves.
//
// Every replicating piece starts its routine `cekout` each time it is enabled (the engine ends
// an object's routines when it is deactivated), so a background switched off and on again picks
// up where it was: a piece that has replicated (`uda`) only waits for its death check.
#include <functional>
#include <string>

#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class Engine;
}

/// Render layer of the screen-fixed sky pieces; the backdrop camera draws only this layer.
inline constexpr int kSkyRenderLayer = 6;
/// Scale of a sky picture (8.2 units high) in the 3.2-unit-high backdrop view.
inline constexpr float kSkyScale = 0.4f;

class SceneryPiece : public zubmovieclip {
    ENGINE_TYPE(SceneryPiece, zubmovieclip)

    /// Narrower than this, a piece would make its successor on top of itself, frame after frame.
    static constexpr float kMinWidth = 0.1f;

    /// Set once the successor has been made; a piece replicates at most once in its life.
    bool uda = false;

    void onEnable() override;
    bool hasLoop() const override { return false; }

protected:
    /// The replication routine; started at every enable, it ends with the object's activity.
    virtual engine::Routine cekout() = 0;
    /// `wid` = the width of the combined bounds of the object and its children.
    void measure();
    /// Makes `key` at local (nx, ny) under the same parent and sets `uda`. Refused (traced, no
    /// successor) when `checkwidth` and the measured width is below kMinWidth, or when the
    /// successor would not lie at least kMinWidth to the right.
    engine::GameObject* replicate(const std::string& key, float nx, float ny, bool checkwidth);
    /// Every 0.5 s of scaled time (still while the game is paused): dies once `gone()` holds.
    engine::Routine diewhen(std::function<bool()> gone);
    /// The sprite's own scale, on all three axes (under the transform, which the maker resets).
    void setspritescale(float s);
    /// Mirrors the piece half the time (random(100) > 50) and moves it right by its width, so
    /// the mirrored picture covers the same place (scenery pictures pivot on their left edge).
    void mirrorhalfthetime();
};

/// Live replicating scenery pieces (active or not) of the engine; the run report prints it.
int sceneryPiecesAlive(const engine::Engine& engine);

/// Runs `mc->loop()` once per frame, from the frame after its first, while the game is not
/// paused (g.paused 0). Started from `onEnable`, so the loop resumes after the object was
/// switched off and on again, unlike the display object's own loop, which ends for good.
engine::Routine loopwhileenabled(zubmovieclip* mc);
