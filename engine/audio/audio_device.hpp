#pragma once
// Private to engine/audio: the SDL_mixer device, decoding and channels. Playback happens only
// after setPlayback(true) (a window run). A clip's length comes from its PCM WAV header; other
// files are decoded on SDL's dummy driver and the samples dropped at once. With playback the
// mixer opens at the clips' own format (the first clip's), samples decode on a clip's first
// play, and long PCM clips stream from their file instead of being decoded whole.
#include <cstdint>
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
/// Opens the device once, at the format of the WAV `formatOf` when given and readable (else
/// 44.1 kHz mono); false (logged once) when it cannot be opened.
bool ensureOpen(const std::filesystem::path& formatOf = {});
/// True once opening was tried (whatever came of it).
bool openTried();
/// The open mixer's samples per second and output channels (the defaults before it opens).
int frequency();
int outputChannels();

struct Decoded {
    void* chunk = nullptr;  // Mix_Chunk, or null
    double seconds = 0;
    bool ok = false;  // read (and decoded, when chunk is asked for)
};
/// Decodes a WAV or OGG file; chunk null when it cannot (the caller logs).
Decoded decode(const std::filesystem::path& file, std::string* error);
void freeChunk(void* chunk);
/// A plain integer PCM WAV's format and where its samples are.
struct WavInfo {
    uint32_t rate = 0, channels = 0, bits = 0, blockAlign = 0;
    uint64_t dataOffset = 0, dataBytes = 0;  // bytes the file really holds
};
std::optional<WavInfo> wavInfo(const std::filesystem::path& file);
/// Length in seconds from a PCM WAV header; nullopt when the file is not one (decode it instead).
std::optional<double> wavSeconds(const std::filesystem::path& file);
/// True when the file can stream straight into the open mixer: a PCM WAV in its format.
bool streamable(const WavInfo& info);
/// Bytes of a decoded chunk (0 for null).
size_t chunkBytes(void* chunk);
/// True while a channel of ours plays the chunk.
bool chunkPlaying(void* chunk);
/// Length only: from the header when it can, else by decoding and dropping the samples.
Decoded measure(const std::filesystem::path& file, std::string* error);

/// Starts a chunk on a free channel of ours; -1 when playback is off or no channel is free.
int play(void* chunk, bool loop, float volume01);
/// Starts the samples of a streamable WAV (see streamable) on a free channel, read from the
/// file as they are mixed; -1 as for play, or when the file cannot be opened.
int playStream(const std::filesystem::path& file, const WavInfo& info, bool loop, float volume01);
/// Halts a channel and gives it back; ignored for -1.
void halt(int channel);
void setPaused(int channel, bool paused);
void setVolume(int channel, float volume01);
/// True while the mixer still plays the channel.
bool playing(int channel);
/// Channels allocated on the mixer (0 before the device opens).
int channelCount();

}  // namespace engine::audio_device
