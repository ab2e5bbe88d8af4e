#pragma once
// Command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw every tick, not only for a screenshot
    int frames = -1;  // -1: until quit (window) or 120 (headless)
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshot;   // PNG written after the last frame
    std::string input;        // replayed pointer/key events
    std::string scene;        // first scene instead of the boot path
    std::string resources;    // resource folder (default: next to the executable)
    bool trace = false;       // debug-only log lines in a release build
    std::string exitOnScene;  // quit once this scene is active (start-up measurements)
    // Scene changes through the fading loader at given ticks (smoke tests of the scene flow).
    std::vector<std::pair<int, std::string>> fadeTo;
    int width = 960, height = 540;
    int reportEvery = 0;       // 0: no state report lines
    bool autoplay = false;     // test tooling: play the run by itself
    int autoplayUntil = -1;    // with autoplay: the tick from which it stops playing (-1: never)
    std::string record;        // with autoplay: write its presses as a replay file
    bool writeSave = false;    // write a save fixture to the data folder and exit
    std::vector<int> ownRows;  // with writeSave: shop rows owned
    int coins = -1;            // with writeSave: coins held (-1: none)
    int scenery = -1;          // with writeSave: shop row of the chosen scenery (-1: default)
    bool accept = false;       // with writeSave: store the usage agreement as accepted
    std::string ads;           // "fill", "nofill" or "fail": what every simulated ad load does
    std::string language;      // language code or name to start in (screenshots of each language)
    bool help = false;
};

/// Parses argv; on a bad argument prints why to stderr and returns nullopt.
std::optional<AppOptions> parseOptions(int argc, char** argv);
/// The --help text.
const char* usageText();
