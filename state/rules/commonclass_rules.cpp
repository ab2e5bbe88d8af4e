/*
 * Rules shared during play: paying out coins, showing pop-ups, granting achievements, speaking
 * lines and warming what the start scene shows first. Pop-ups are created by name and then given
 * their values through zub::setField. The warm-up derives background and character from the chosen
 * shop rows, using the same category offsets as loadhighscore. An achievement is marked in g and
 * stored at once, without waiting for savehighscore.
 */
#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/store/save_store.hpp"
#include "engine/webview/platform.hpp"
#include "framework/field_access.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_music.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"
#include "state/rules/lineperson.hpp"

namespace {
const char* const kCoin = "coin";
}  // namespace

// A total of 0 asks for the amount to be taken from the object's tag: 2 by default, 4, 6 or 20 for
// the three tags below. Any other total is used as given and the tag is ignored. A null object is
// allowed; the coins then appear around the origin.
void commonclass::makecoins(engine::GameObject* it, int total, float offsety) {
    if (total == 0) {
        total = 2;
        if (it) {
            const std::string& tag = it->tag();
            if (tag == "doublecoins") total = 4;
            if (tag == "triplecoins") total = 6;
            if (tag == "bigbonus") total = 20;
        }
    }
    // The full amount is credited here, while the loop below makes at most 20 coin objects: a
    // total of 50 adds 50 but shows 20.
    g.got += total;
    float cx = it ? zub::wx(it) : 0.f;
    // While g.uphigh is set, offsety is ignored in favour of a fixed -1.2, and the spread below is
    // halved.
    float cy = (it ? zub::wy(it) : 0.f) + (g.uphigh ? -1.2f : offsety);
    float d = g.uphigh ? 0.05f : 0.1f;
    for (int i = 0; i < std::min(total, 20); ++i)
        zub::make(kCoin, cx - d + zub::randomf(2 * d), cy - 2 * d + zub::randomf(2 * d), nullptr,
                  "all", 0);
    zub::playsound("zcoin", 1, 0);
}

void commonclass::warmlanding() {
    zub::warmprefab(kCoin);
    zub::warmprefab("fxbounce");
    if (g.trampoline > 0) {
        zub::warmact("trampoline");
        zub::warmprefab("fxtrampoline");
    }
}

void commonclass::popcoins(int total, float xx, float yy) {
    engine::GameObject* go = zub::make("popcoins", xx, yy, nullptr, "all", 0);
    zub::setField(go, "popcoins", "total", total);
    zub::setField(go, "popcoins", "delay", 1.3f);
    zub::setField(go, "popcoins", "waktu", 1.5f);
}

void commonclass::popscoremessage(int num, float waktu, float xx, float yy) {
    // Removes the message still on screen so that two never overlap. The lookup uses the name of
    // the created object, which carries the "(Clone)" suffix.
    if (engine::GameObject* old = zub::find("popscoremessage(Clone)")) zub::kill(old, 0);
    engine::GameObject* go = zub::make("popscoremessage", xx, yy, nullptr, "all", 0);
    zub::setField(go, "popscoremessage", "num", num);
    zub::setField(go, "popscoremessage", "waktu", waktu);
}

void commonclass::achievement(int num) {
    // Checks the fixed number range and also the real array length, since g.achievements may be
    // shorter than the range and is indexed right after.
    if (num < kAchievementGymClassHero || num > kAchievementLast ||
        static_cast<size_t>(num) >= g.achievements.size()) {
        zub::trace("achievement " + std::to_string(num) + " is not one of 1..10; ignored");
        return;
    }
    // An achievement already earned is neither stored nor announced again, so callers may report
    // the same one repeatedly.
    if (g.achievements[static_cast<size_t>(num)] != 0) return;
    g.achievements[static_cast<size_t>(num)] = 1;
    engine::saveStore().setIntArray("achievements", g.achievements);
    achievementnotification(num);
}

void commonclass::achievementnotification(int num) {
    engine::GameObject* go =
        zub::make("popachievementnotification", 0, g.screenoffset * 0.5f + 1.2f, nullptr, "all", 0);
    zub::setField(go, "popachievementnotification", "idx", num);
}

// Without force, a line that comes while another is playing is dropped, not queued. With force,
// the current one is stopped first. The new source is kept in g.playerVO, which the next call
// tests.
void commonclass::say(const std::string& vo, float delay, bool force) {
    if (engine::AudioSource* playing = g.playerVO.get(); playing && playing->isPlaying()) {
        if (!force) return;
        playing->stop();
    }
    g.playerVO = zub::playsoundclip(vo, 1, delay);
}

void commonclass::loadscene(const std::string& name) {
    zub::loadscene(name);
    warmscene(name);
}

void commonclass::warmscene(const std::string& name) {
    if (name != "start") return;
    int bg = startbackground();
    if (bg == 0) bg = kBgStreet;  // as start does
    zub::warmprefab("background" + std::to_string(bg));
    // The street's houses take their pictures in order (house::nexthousetype): its first
    // screen shows four of them, and the fifth comes on in the run's first ticks.
    if (bg == kBgStreet)
        for (size_t i = 0; i < 5 && i < g.housetype.size(); ++i) {
            // Each house type has two pictures, its key and the key followed by " 1", and both are
            // warmed.
            zub::warmpic(g.housetype[i]);
            zub::warmpic(g.housetype[i] + " 1");
        }
    // The runner walks in running, and the first people, drawn from every kind, come within a
    // second: each of their pages would otherwise go up in the frame that first shows it.
    std::optional<std::string> who = startcharacter();
    if (!who && !g.playernames.empty()) who = g.playernames.front();  // as start does
    if (who) zub::warmact(*who + "run");
    for (const std::string& kind : g.enemytype)
        zub::warmact(kind);
    // Its first landing comes as it reaches them.
    warmlanding();
}

// Turns the chosen shop row into a background number: with 16 and 26 rows ahead of the sceneries,
// row 43 gives 43 - 16 - 26 + 1 = 2. A result outside the known backgrounds becomes 0, which
// warmscene replaces with the street. Missing category counts are read as 0 instead of being
// indexed.
int commonclass::startbackground() {
    // Shop rows: the base scenery (row 42) is background 1.
    const int cat1 = g.itemcategorycount.size() > 1 ? g.itemcategorycount[1] : 0;
    const int cat2 = g.itemcategorycount.size() > 2 ? g.itemcategorycount[2] : 0;
    const int bg = g.chosenbackground - cat1 - cat2 + kBgStreet;
    return bg >= kBgStreet && bg <= kBgWhiteWall ? bg : 0;
}

// The row's distance from the first character indexes g.playernames, so row 18 gives entry 2. A
// row outside that list yields no name, and warmscene then takes the first one.
std::optional<std::string> commonclass::startcharacter() {
    // Shop rows: the base character row is 16.
    const int cat1 = g.itemcategorycount.size() > 1 ? g.itemcategorycount[1] : 0;
    const int who = g.chosencharacter - cat1;
    if (who < 0 || who >= static_cast<int>(g.playernames.size())) return std::nullopt;
    return g.playernames[static_cast<size_t>(who)];
}

// True only while a press is registered and the pointer is past both limits, in GUI coordinates; a
// pointer exactly on a limit does not count.
bool commonclass::pressingpause() {
    if (g.mousepress <= 0) return false;
    engine::Vec2 p = zub::GUImousepos();
    return p.x > 2.2f && p.y > 1.f;
}

// The pointer is attached to the person's transform, 0.4 above its height, and the reference is
// kept on the person.
void commonclass::highlight(LinePerson* it) {
    if (!it) return;
    it->highlight = zub::attachani("pointer", 0, it->hei + 0.4f, &it->transform(), "all", 0, false);
}

bool commonclass::isQLappinstalled() {
    return engine::Platform::isAppInstalled("com.dovrin.qlvideoapp");
}

void commonclass::submitleaderboard(int64_t) {}
void commonclass::showLoadingAd() {}
void commonclass::showPrerollAd() {}
