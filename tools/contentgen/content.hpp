#pragma once
// Everything one run of the generator produces, before it is written.
#include <string>
#include <vector>

#include "tools/contentgen/picture.hpp"
#include "tools/contentgen/rig.hpp"

namespace cg {

struct Clip {
    std::string name;
    int fps = 30;
    std::string wrap = "loop";  ///< "loop", "once", "pingpong" or "loopsection"
    int loopStart = 0;
    std::vector<std::string> frames;  ///< picture names
};

struct ClipLibrary {
    std::string name;
    std::vector<Clip> clips;
};

struct Content {
    Catalog pictures;
    std::vector<Animation> animations;
    std::vector<ClipLibrary> clipLibraries;
};

// Each adds its kind of content; they read the name tables of the state record.
void addCharacters(Content& c);  ///< the runner in every costume, and the story figure
void addPeople(Content& c);      ///< passers-by, cops, bonus holders, the witch
void addCreatures(Content& c);   ///< non-human actors, pointers and instructions
void addScenery(Content& c);     ///< strips, houses, trees, clouds, planets, rocks, items
void addInterface(
    Content& c);  ///< framework and interface pictures, icons, badges, letters, coins and clips
void addScreens(Content& c);  ///< title, settings, dialog, shop, HUD and end-screen pieces
void addEffects(Content& c);  ///< effect pictures and the explosion clips
void addWorlds(Content& c);   ///< props and actors of the special worlds and bonuses

/// Deterministic generator for art variety (splitmix64).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    float uniform(float lo, float hi);
    int below(int n);

private:
    uint64_t s_;
};
uint64_t hashName(const std::string& s);

}  // namespace cg
