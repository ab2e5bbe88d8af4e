/*
 * Runs one background track and a set of named loops. playbackgroundmusic ends the old track
 * through endTrack, then keeps what playloop returns in g.bgmusic and the wanted name in
 * g.bgmusicname. The pause, unpause, stop and volume calls share no pointer with playloop: they
 * find the object by the name it was given there.
 */
#include "framework/zub_music.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "framework/music.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"

namespace {
void endTrack(music* m, bool fadeout, float fadeoutspeed) {
    if (fadeout) {
        // playloop stored the fade-in speed in this same fadespeed field, so the fade-out speed
        // has to replace it before fadeoutmusic starts.
        m->fadeout = true;
        m->fadespeed = fadeoutspeed;
        m->fadeoutmusic(0);
    } else {
        m->die();
    }
}
}  // namespace

void zub::playbackgroundmusic(const std::string& nama, float volume, bool fadein, float fadeinspeed,
                              bool fadeout, float fadeoutspeed) {
    if (!g.bgmusicname.empty()) {
        // The early return needs a live track as well as an equal name. If the object has gone,
        // the same name starts a new one.
        if (music* current = g.bgmusic.get()) {
            if (g.bgmusicname == nama) return;
            endTrack(current, fadeout, fadeoutspeed);
        }
        g.bgmusicname.clear();
    }
    g.bgmusic = playloop(nama, volume, fadein, fadeinspeed);
    g.bgmusicname = nama;
}

void zub::stopbackgroundmusic(bool fadeout, float fadeoutspeed) {
    if (g.bgmusicname.empty()) return;
    if (music* current = g.bgmusic.get()) endTrack(current, fadeout, fadeoutspeed);
    // With the name cleared, a later request for the same track builds a new object, even while
    // the old one is still fading.
    g.bgmusicname.clear();
}

music* zub::playloop(const std::string& nama, float volume, bool fadein, float fadespeed) {
    engine::GameObject* o = make("music", 0, 0, nullptr, "all", 0);
    if (!o) return nullptr;
    o->setName(nama);
    music* m = o->getComponent<music>();
    if (!m) {
        trace("playloop: the template 'music' has no music behaviour");
        kill(o);
        return nullptr;
    }
    m->nama = nama;
    m->fadein = fadein;
    m->fadespeed = fadespeed;
    m->volume(volume);
    m->audiofile = g.resourcesdir + "audio/" + nama;
    m->loop = true;
    return m;
}

void zub::pauseloop(const std::string& nama) {
    if (engine::GameObject* o = find(nama))
        if (auto* s = o->getComponent<engine::AudioSource>()) s->pause();
}

void zub::unpauseloop(const std::string& nama) {
    if (engine::GameObject* o = find(nama))
        if (auto* s = o->getComponent<engine::AudioSource>()) s->unpause();
}

void zub::stoploop(const std::string& nama) {
    kill(find(nama), 0.f);
}

void zub::loopvolume(const std::string& nama, float vol) {
    if (engine::GameObject* o = find(nama))
        if (music* m = o->getComponent<music>()) m->volume(vol);
}
