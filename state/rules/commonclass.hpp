#pragma once
// Shared rules of the game: progress loading and saving, coin awards, achievements, voice lines,
// the scene-change rule and the people-line operations. Static operations only.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}
class LinePerson;

class commonclass {
public:
    // Progress ---------------------------------------------------------------------------
    /// Loads the seven progress keys from the save store into g, checking what it reads.
    static void loadhighscore();
    /// Writes the seven progress keys as one transaction; false when nothing was written.
    static bool savehighscore();
    /// Clears score, coins and achievements (owned rows stay), saves, and tells the player.
    static void resethighscore();
    /// Applies the run feature of an owned shop row and settles g.newbonus / g.newbuy.
    static void addpaiditem(int idx);
    /// Locks every achievement and saves the array.
    static void resetachievements();

    // Coins, achievements, voice, scenes -------------------------------------------------
    /// Counts `total` coins into g.got at once (0: by the object's tag) and throws up to 20 coin
    /// pictures around the object as decoration.
    static void makecoins(engine::GameObject* it, int total, float offsety);
    /// Asks for the pictures of a landing on a head, the coins (every page of their spin) and
    /// the bounce, and of the trampoline that catches a fall while the run has one: ahead of
    /// the first landing of a run or of a return to earth, and now and then on earth.
    static void warmlanding();
    /// The "+N" coin pop-up at (xx, yy).
    static void popcoins(int total, float xx, float yy);
    /// The score praise for `num` heads; replaces one already shown.
    static void popscoremessage(int num, float waktu, float xx, float yy);
    /// Unlocks achievement 1..10 once: saves at once and queues its banner. Other numbers are
    /// ignored.
    static void achievement(int num);
    /// Shows the banner of achievement `num`.
    static void achievementnotification(int num);
    /// Plays a voice line unless one is playing (force: cuts it); at most one at a time.
    static void say(const std::string& vo, float delay, bool force);
    /// Changes scene by the shared rule (the fading loader when enabled and possible), then
    /// warmscene(name).
    static void loadscene(const std::string& name);
    /// Asks for the pictures a scene shows in its first frames, so that they go up with the
    /// scene rather than one page a frame after it: for "start", the run's first screen (its
    /// background and the first houses), the runner walking in, the people it meets and its
    /// first landing on them. Nothing for other scenes.
    static void warmscene(const std::string& name);
    /// The earth background a run starts in, from the chosen scenery row; 0 when that row is
    /// no earth background.
    static int startbackground();
    /// The character a run starts with, from the chosen character row; none when that row is
    /// no character.
    static std::optional<std::string> startcharacter();
    /// True while the press is in the top-right corner where the pause button sits.
    static bool pressingpause();
    /// Puts the tap pointer above a person.
    static void highlight(LinePerson* it);
    /// Whether the maker's video app is installed; never on desktop.
    static bool isQLappinstalled();
    static void submitleaderboard(int64_t skor);
    static void showLoadingAd();
    static void showPrerollAd();

    // People-line operations -------------------------------------------------------------
    /// Fixes where the next person may stand (g.nextperson).
    static void setnextperson(float xx);
    /// The person farthest ahead (by x, from a sorted copy: g.en keeps its creation order);
    /// null when none.
    static LinePerson* lastperson();
    /// The second farthest (same order); null with fewer than two.
    static LinePerson* onebeforelast();
    /// Sends everyone beyond xpos out of play (people to x -100, traps 100 back).
    static void removepeopleafter(float xpos);
    /// The kind of the next ordinary person: not on the line already, and allowed on this
    /// background. Always returns; when no kind qualifies it gives the last draw.
    static std::string getrandomperson();
    /// Destroys everything still alive in g.en, g.enfly, g.misc and g.allcoins and empties them.
    static void clearenemies();
    static bool adaflyingenemy();
    /// Shrinks the named object away after `delay` seconds (unscaled) and destroys it.
    static void removeobject(const std::string& nama, float delay);
    /// The same for one object (none: nothing), for callers that must not reach by name.
    static void removeobject(engine::GameObject* o, float delay);
};
