#pragma once
// Private to engine/audio: the SDL_mixer device, decoding and channels. Playback happens only
// after setPlayback(true) (a window run); otherwise the device is opened on SDL's dummy driver
// just to decode clips, and nothing is ever mixed.
#include <filesystem>

namespace engine::audio_device {

inline constexpr int kMinChannels = 64;
inline constexpr int kMaxChannels = 256;

/// Chooses real playback (window run) or decode-only; takes effect when the device opens.
void setPlayback(bool on);
bool playback();
/// Opens the device once; false (logged once) when it cannot be opened.
bool ensureOpen();

struct Decoded {
    void* chunk = nullptr;  // Mix_Chunk, or null
    double seconds = 0;
};
/// Decodes a WAV or OGG file; chunk null when it cannot (the caller logs).
Decoded decode(const std::filesystem::path& file, std::string* error);
void freeChunk(void* chunk);

/// Starts a chunk on a free channel of ours; -1 when playback is off or no channel is free.
int play(void* chunk, bool loop, float volume01);
/// Halts a channel and gives it back; ignored for -1.
void halt(int channel);
void setPaused(int channel, bool paused);
void setVolume(int channel, float volume01);
/// True while the mixer still plays the channel.
bool playing(int channel);
/// Channels allocated on the mixer (0 before the device opens).
int channelCount();

}  // namespace engine::audio_device
