#pragma once
// Shared pieces of the special worlds: the world table (scenery root, music), the quiet maker
// for actors whose templates may not ship yet, and the bounds that keep transitions from
// waiting forever.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace worlds {

/// The background track of a world id and how it comes in and goes out.
struct Track {
    const char* name;
    bool fadein;
    float fadeinspeed;
    bool fadeout;
    float fadeoutspeed;
};
/// Earth ids (up to 10) share one track; unknown special ids fall back to it.
Track trackof(int idx);

/// The actors the worlds are made of, laid by the runner's transitions and the spawners.
inline constexpr const char* kUFO = "UFO";
inline constexpr const char* kInvader = "en101";
inline constexpr const char* kAlphabet = "alphabet";
inline constexpr const char* kPencil = "pencil2";
inline constexpr const char* kButterfly = "butterfly";
/// The templates of the actors a world shows from its first frames (none for earth ids).
std::vector<std::string> actorsof(int idx);

/// True when template `key` is loaded or can be loaded, without a log line when it cannot.
bool hastemplate(const std::string& key);
/// zub::make on layer "all", order 0, only when the template exists: none (silently) when not.
engine::GameObject* makeifthere(const std::string& key, float x, float y,
                                engine::Transform* parent = nullptr);

/// Frames the UFO pick-up may last after its tween started (the tween takes 90).
inline constexpr int kAbductionFrames = 150;
/// Frames the space arrival may wait for the first invader under the runner.
inline constexpr int kArrivalFrames = 900;
/// Invaders of one visit to space: a lower row of 16 and an upper row of 15.
inline constexpr int kLowerRow = 16;
inline constexpr int kUpperRow = 15;

}  // namespace worlds
