#pragma once
// Private to engine/audio: the SDL_mixer device, decoding and channels. Playback happens only
// after setPlayback(true) (a window run). Without playback nothing is ever mixed, so a clip
// needs only its length: a PCM WAV's comes from its header; other files are decoded on SDL's
// dummy driver and the samples dropped at once.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::audio_device {

inline constexpr int kMinChannels = 64;
inline constexpr int kMaxChannels = 256;

/// Chooses real playback (window run) or decode-only; takes effect when the device opens.
void setPlayback(bool on);
bool playback();
/// True when playback was asked for (the device may not be open yet).
bool playbackWanted();
/// Opens the device once; false (logged once) when it cannot be opened.
bool ensureOpen();

struct Decoded {
    void* chunk = nullptr;  // Mix_Chunk, or null
    double seconds = 0;
    bool ok = false;  // read (and decoded, when chunk is asked for)
};
/// Decodes a WAV or OGG file; chunk null when it cannot (the caller logs).
Decoded decode(const std::filesystem::path& file, std::string* error);
void freeChunk(void* chunk);
/// Length in seconds from a PCM WAV header; nullopt when the file is not one (decode it instead).
std::optional<double> wavSeconds(const std::filesystem::path& file);
/// Length only: from the header when it can, else by decoding and dropping the samples.
Decoded measure(const std::filesystem::path& file, std::string* error);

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
