#pragma once
// Background music and named loops on `music` objects (one object per track, named after it).
// Exactly one background track is kept in g.bgmusic / g.bgmusicname.
#include <string>

class music;

namespace zub {

/// Makes `nama` the background track; the same track keeps playing untouched. The previous
/// track fades out at `fadeoutspeed` (with `fadeout`) or is removed at once.
void playbackgroundmusic(const std::string& nama, float volume, bool fadein, float fadeinspeed,
                         bool fadeout, float fadeoutspeed);
/// Ends the background track (faded or at once); nothing when none is wanted.
void stopbackgroundmusic(bool fadeout, float fadeoutspeed);
/// A new track object named `nama` playing "audio/" + nama from its first frame; none when
/// the "music" template is missing. The pointer is valid for this call only.
music* playloop(const std::string& nama, float volume, bool fadein, float fadespeed);
/// Pause or resume the audio source of the object named `nama`; nothing when absent.
void pauseloop(const std::string& nama);
void unpauseloop(const std::string& nama);
/// Removes the object named `nama` at once; nothing when absent.
void stoploop(const std::string& nama);
/// Sets the `volume` of the track object named `nama`; nothing when absent.
void loopvolume(const std::string& nama, float vol);

}  // namespace zub
