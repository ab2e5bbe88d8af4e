/*
 * Runs one SDL_mixer device for the process: opens it, measures and decodes files, and hands out
 * channels. ensureOpen() makes a single attempt and records the format the mixer really has; the
 * length sums, streamable() and the carrier all rest on that format. play() and playStream() take
 * a channel from freeChannel() and mark it busy, and it stays taken, even after its sound has
 * ended, until halt() gives it back. Streamed files are read by streamFill() on the mixer's
 * thread.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::audio_device {

namespace {

constexpr int kDefaultFrequency = 44100;
constexpr int kDefaultChannels = 1;  // the game's clips are mono
constexpr int kBytesPerSample = 2;   // AUDIO_S16SYS

// A WAV played from its file: the mixer plays a short silent chunk in a loop on the channel and
// this fills each piece of it with the file's next samples (an effect, so the channel's volume,
// pause and halt apply as to any chunk).
struct Stream {
    int fd = -1;
    // offset is where the samples begin in the file; pos counts from there and runs up to bytes.
    uint64_t offset = 0, bytes = 0, pos = 0;
    bool loop = false;
    // Atomic because the mixer's thread sets it while playing() reads it from the caller's thread.
    std::atomic<bool> ended{false};
    ~Stream() {
        if (fd >= 0) ::close(fd);
    }
};

struct Device {
    bool playback = false;
    // Set before the first attempt to open, so a failure is not tried again.
    bool tried = false;
    bool open = false;
    int frequency = kDefaultFrequency;
    int channels = kDefaultChannels;
    // One flag per mixer channel, set once a sound has started and cleared by halt().
    std::vector<bool> busy;
    std::vector<Stream*> streams;  // per channel, owned by the mixer's effect while it plays
    std::vector<uint8_t> silence;  // the carrier of every stream
    // Points into silence without copying it, so that buffer must not be resized or freed while
    // the carrier exists.
    Mix_Chunk* carrier = nullptr;
};

Device& device() {
    static Device d;
    return d;
}

// Maps 0..1 to the mixer's 0..128, rounded: 0.5 gives 64 and 0.7 gives 90. Values outside the
// range are clamped.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool valid(int ch) {
    Device& d = device();
    return d.open && ch >= 0 && ch < static_cast<int>(d.busy.size());
}

// On the mixer's thread, under its lock.
void streamFill(int, void* out, int len, void* data) {
    auto* st = static_cast<Stream*>(data);
    auto* dst = static_cast<uint8_t*>(out);
    size_t want = static_cast<size_t>(len);
    // Goes round again after a short read or a wrap. Example: a looping stream with 1000 bytes
    // left and 4096 wanted reads 1000, sets pos to 0 and reads 3096 from the start.
    while (want > 0) {
        if (st->pos >= st->bytes) {
            // Without the test for zero bytes an empty looping stream would spin here for good.
            if (!st->loop || st->bytes == 0) {
                st->ended = true;
                std::memset(dst, 0, want);
                return;
            }
            st->pos = 0;
        }
        const size_t n = static_cast<size_t>(std::min<uint64_t>(want, st->bytes - st->pos));
        // pread takes the position explicitly, so pos alone says where the stream is.
        const ssize_t got = ::pread(st->fd, dst, n, static_cast<off_t>(st->offset + st->pos));
        // A read error or a file cut short ends the stream; the rest of the piece becomes silence.
        if (got <= 0) {
            st->ended = true;
            std::memset(dst, 0, want);
            return;
        }
        st->pos += static_cast<uint64_t>(got);
        dst += got;
        want -= static_cast<size_t>(got);
    }
}

// The mixer calls this when the effect leaves the channel, which is where a registered stream is
// freed. The slot is cleared only if it still holds this stream.
void streamDone(int ch, void* data) {
    auto* st = static_cast<Stream*>(data);
    Device& d = device();
    if (ch >= 0 && ch < static_cast<int>(d.streams.size()) && d.streams[ch] == st)
        d.streams[ch] = nullptr;
    delete st;
}

bool openMixer(int frequency, int channels) {
    // The final 0 allows no format changes, so SDL converts for the hardware and the mixer stays
    // at 16-bit samples, as kBytesPerSample assumes.
    return Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, channels, 1024, nullptr, 0) == 0;
}

}  // namespace

// Must be called before the device opens, because the driver is chosen then.
void setPlayback(bool on) {
    Device& d = device();
    if (d.open && d.playback != on)
        logWarning(LogModule::Audio, "device already open; playback mode stays as it was");
    else
        d.playback = on;
}

bool playback() {
    Device& d = device();
    // A sound played before any clip was loaded opens the device at the default format.
    if (d.playback && !d.tried) ensureOpen();
    return d.playback && d.open;
}

bool playbackWanted() {
    return device().playback;
}

bool openTried() {
    return device().tried;
}

int frequency() {
    return device().frequency;
}

int outputChannels() {
    return device().channels;
}

// Only the first call can choose the format; later calls ignore formatOf and return the first
// result.
bool ensureOpen(const std::filesystem::path& formatOf) {
    Device& d = device();
    if (d.tried) return d.open;
    d.tried = true;
    if (!formatOf.empty())
        if (auto info = wavInfo(formatOf)) {
            d.frequency = static_cast<int>(info->rate);
            // The mixer is opened as mono or stereo: a file with 6 channels opens it with 2.
            d.channels = std::clamp(static_cast<int>(info->channels), 1, 2);
        }
    // Decode-only runs must never reach a real sound card.
    if (!d.playback) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError(LogModule::Audio, std::string("cannot start the audio subsystem: ") +
                                       SDL_GetError() + "; all sounds are silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (!openMixer(d.frequency, d.channels)) {
        // No sound card (a server, a virtual display): play silently, but still decode clips so
        // their lengths and timing stay right.
        logWarning(LogModule::Audio, std::string("cannot open the sound device: ") +
                                         Mix_GetError() + "; playing silently");
        d.playback = false;
        // The subsystem is shut down first, because the driver hint is read only when it starts.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openMixer(d.frequency, d.channels)) {
            logError(LogModule::Audio, std::string("cannot open the mixer: ") + Mix_GetError() +
                                           "; all sounds are silent");
            return false;
        }
    }
    // Takes over the format actually in use, since decode() and streamable() calculate with it.
    int freq = 0, chans = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &chans) == 1) {
        d.frequency = freq;
        d.channels = chans;
    }
    d.open = true;
    // Sized by what the mixer really allocated; streams must keep the same length, as both are
    // indexed by channel.
    d.busy.assign(static_cast<size_t>(Mix_AllocateChannels(kMinChannels)), false);
    d.streams.assign(d.busy.size(), nullptr);
    return true;
}

// On success the caller owns the chunk and must pass it to freeChunk().
Decoded decode(const std::filesystem::path& file, std::string* error) {
    Decoded out;
    if (!ensureOpen()) {
        if (error) *error = "no audio device to decode with";
        return out;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return out;
    }
    out.chunk = chunk;
    out.ok = true;
    const Device& d = device();
    // The loader has converted the samples to the mixer's format, so the device's numbers apply,
    // not the file's. At 44100 Hz mono, 88200 bytes / (44100 * 1 * 2) is 1 second.
    out.seconds =
        static_cast<double>(chunk->alen) / (d.frequency * d.channels * kBytesPerSample);
    return out;
}

size_t chunkBytes(void* chunk) {
    return chunk ? static_cast<Mix_Chunk*>(chunk)->alen : 0;
}

bool chunkPlaying(void* chunk) {
    Device& d = device();
    if (!chunk || !d.open) return false;
    for (size_t ch = 0; ch < d.busy.size(); ++ch)
        if (d.busy[ch] && Mix_Playing(static_cast<int>(ch)) &&
            Mix_GetChunk(static_cast<int>(ch)) == chunk)
            return true;
    return false;
}

void freeChunk(void* chunk) {
    if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

// Walks the RIFF chunks until "data", skipping those it does not know. Needs no open device. A
// nullopt means the length has to come from decoding.
std::optional<WavInfo> wavInfo(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return std::nullopt;
    auto le32 = [](const unsigned char* p) {
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
               (uint32_t{p[3]} << 24);
    };
    auto le16 = [](const unsigned char* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); };
    if (std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head + 8), 4) != "WAVE")
        return std::nullopt;
    WavInfo info;
    bool fmt = false;
    for (;;) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) return std::nullopt;
        const std::string_view id(reinterpret_cast<char*>(ch), 4);
        const uint32_t size = le32(ch + 4);
        const std::streamoff body = in.tellg();
        if (id == "fmt ") {
            unsigned char f[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return std::nullopt;
            const uint32_t format = le16(f);
            info.channels = le16(f + 2);
            info.bits = le16(f + 14);
            info.rate = le32(f + 4);
            info.blockAlign = le16(f + 12);
            // Only plain integer PCM: its length is bytes over frame size. Anything else
            // (compressed, float, odd sizes) is measured by decoding.
            if (format != 1 || info.channels < 1 || info.channels > 8 || info.rate == 0 ||
                (info.bits != 8 && info.bits != 16 && info.bits != 24 && info.bits != 32) ||
                info.blockAlign != info.channels * info.bits / 8)
                return std::nullopt;
            fmt = true;
        } else if (id == "data") {
            // The frame size comes from "fmt ", so samples that precede it cannot be measured.
            if (!fmt) return std::nullopt;
            // A header that claims more than the file holds: the decoder reads what is there.
            const uint64_t avail = static_cast<uint64_t>(fileSize - body);
            const uint64_t bytes = std::min<uint64_t>(size, avail);
            if (bytes < info.blockAlign) return std::nullopt;
            info.dataOffset = static_cast<uint64_t>(body);
            // Cut to whole frames: 1003 bytes with 4-byte frames count as 1000. A stream that
            // loops therefore wraps on a frame boundary.
            info.dataBytes = bytes / info.blockAlign * info.blockAlign;
            return info;
        }
        // RIFF chunks are padded to an even length: one of 5 bytes takes up 6. Seeking from body
        // also passes any extra bytes of a long "fmt " chunk.
        in.seekg(body + size + (size & 1));
        // Seeking past the end does not fail by itself, so the position is compared with the file
        // size.
        if (!in || in.tellg() >= fileSize) return std::nullopt;
    }
}

std::optional<double> wavSeconds(const std::filesystem::path& file) {
    auto info = wavInfo(file);
    if (!info) return std::nullopt;
    // Frames over rate: 88200 bytes in 2-byte frames are 44100 frames, 1 second at 44100 Hz.
    return static_cast<double>(info->dataBytes / info->blockAlign) / info->rate;
}

// streamFill() copies file bytes straight into the mix with no conversion, so sample size, rate
// and channels must all match. False until the device is open.
bool streamable(const WavInfo& info) {
    const Device& d = device();
    return d.open && info.bits == 16 && static_cast<int>(info.rate) == d.frequency &&
           static_cast<int>(info.channels) == d.channels;
}

Decoded measure(const std::filesystem::path& file, std::string* error) {
    Decoded out;
    // The header route leaves the device closed; only the decoding below opens it.
    if (auto s = wavSeconds(file)) {
        out.seconds = *s;
        out.ok = true;
        return out;
    }
    out = decode(file, error);
    freeChunk(out.chunk);
    out.chunk = nullptr;
    return out;
}

namespace {
// A free channel of ours, grown when all are busy; -1 when none can be had.
int freeChannel() {
    Device& d = device();
    auto it = std::find(d.busy.begin(), d.busy.end(), false);
    if (it == d.busy.end()) {
        // Doubles from 64 to 128 to 256, then gives up with a warning.
        int want = std::min(static_cast<int>(d.busy.size()) * 2, kMaxChannels);
        if (want <= static_cast<int>(d.busy.size())) {
            logWarning(LogModule::Audio, "all " + std::to_string(d.busy.size()) +
                                             " channels busy; a sound is skipped");
            return -1;
        }
        // The mixer may grant fewer channels than asked, so the vectors follow its answer and the
        // search is repeated. The channel found is not marked busy here; callers do that once the
        // sound has started.
        d.busy.resize(static_cast<size_t>(Mix_AllocateChannels(want)), false);
        d.streams.resize(d.busy.size(), nullptr);
        it = std::find(d.busy.begin(), d.busy.end(), false);
        if (it == d.busy.end()) return -1;
    }
    return static_cast<int>(it - d.busy.begin());
}
}  // namespace

int play(void* chunk, bool loop, float volume01) {
    Device& d = device();
    if (!chunk || !d.playback || !d.open) return -1;
    const int ch = freeChannel();
    if (ch < 0) return -1;
    // Set before the start, so the first samples already have the right volume.
    Mix_Volume(ch, toMixVolume(volume01));
    if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0) < 0) {
        logError(LogModule::Audio, std::string("cannot play a sound: ") + Mix_GetError());
        return -1;
    }
    d.busy[static_cast<size_t>(ch)] = true;
    return ch;
}

int playStream(const std::filesystem::path& file, const WavInfo& info, bool loop,
               float volume01) {
    Device& d = device();
    if (!d.playback || !d.open || !streamable(info)) return -1;
    if (!d.carrier) {
        // About 46 ms of silence at the mixer's format: each piece the effect fills.
        d.silence.assign(static_cast<size_t>(2048 * d.channels * kBytesPerSample), 0);
        d.carrier = Mix_QuickLoad_RAW(d.silence.data(), static_cast<Uint32>(d.silence.size()));
        if (!d.carrier) return -1;
    }
    const int ch = freeChannel();
    if (ch < 0) return -1;
    auto* st = new Stream();
    // Each start opens its own descriptor, so one file can stream on several channels at different
    // positions.
    st->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (st->fd < 0) {
        logError(LogModule::Audio, "cannot open '" + file.string() + "' to stream it");
        delete st;
        return -1;
    }
    st->offset = info.dataOffset;
    st->bytes = info.dataBytes;
    st->loop = loop;
    // The effect goes on before the channel plays, so its first piece is the file's.
    if (Mix_RegisterEffect(ch, streamFill, streamDone, st) == 0) {
        logError(LogModule::Audio, std::string("cannot stream a sound: ") + Mix_GetError());
        delete st;
        return -1;
    }
    d.streams[static_cast<size_t>(ch)] = st;
    Mix_Volume(ch, toMixVolume(volume01));
    // The carrier always loops, even for a sound played once; the end of the file shows in the
    // stream's ended flag.
    if (Mix_PlayChannel(ch, d.carrier, -1) < 0) {
        logError(LogModule::Audio, std::string("cannot play a sound: ") + Mix_GetError());
        Mix_UnregisterAllEffects(ch);  // frees the stream
        return -1;
    }
    d.busy[static_cast<size_t>(ch)] = true;
    return ch;
}

// Halting also removes a playing channel's effects, which closes and frees its stream.
void halt(int ch) {
    if (!valid(ch)) return;
    Mix_HaltChannel(ch);
    device().busy[static_cast<size_t>(ch)] = false;
}

void setPaused(int ch, bool paused) {
    if (!valid(ch)) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void setVolume(int ch, float volume01) {
    if (valid(ch)) Mix_Volume(ch, toMixVolume(volume01));
}

bool playing(int ch) {
    if (!valid(ch) || Mix_Playing(ch) == 0) return false;
    const Stream* st = device().streams[static_cast<size_t>(ch)];
    // The looping carrier keeps Mix_Playing true after the file has run out, so a stream's own
    // flag decides.
    return !st || !st->ended;
}

int channelCount() {
    return device().open ? static_cast<int>(device().busy.size()) : 0;
}

}  // namespace engine::audio_device
