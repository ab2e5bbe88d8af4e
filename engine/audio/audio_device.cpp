#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::audio_device {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBytesPerSample = 2;  // AUDIO_S16SYS

struct Device {
    bool playback = false;
    bool tried = false;
    bool open = false;
    std::vector<bool> busy;
};

Device& device() {
    static Device d;
    return d;
}

int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool valid(int ch) {
    Device& d = device();
    return d.open && ch >= 0 && ch < static_cast<int>(d.busy.size());
}

}  // namespace

void setPlayback(bool on) {
    Device& d = device();
    if (d.open && d.playback != on)
        logWarning(LogModule::Audio, "device already open; playback mode stays as it was");
    else
        d.playback = on;
}

bool playback() {
    return device().playback && device().open;
}

bool playbackWanted() {
    return device().playback;
}

bool ensureOpen() {
    Device& d = device();
    if (d.tried) return d.open;
    d.tried = true;
    // Decode-only runs must never reach a real sound card.
    if (!d.playback) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError(LogModule::Audio, std::string("cannot start the audio subsystem: ") +
                                       SDL_GetError() + "; all sounds are silent");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
        // No sound card (a server, a virtual display): play silently, but still decode clips so
        // their lengths and timing stay right.
        logWarning(LogModule::Audio, std::string("cannot open the sound device: ") +
                                         Mix_GetError() + "; playing silently");
        d.playback = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
            logError(LogModule::Audio, std::string("cannot open the mixer: ") + Mix_GetError() +
                                           "; all sounds are silent");
            return false;
        }
    }
    d.open = true;
    d.busy.assign(static_cast<size_t>(Mix_AllocateChannels(kMinChannels)), false);
    return true;
}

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
    out.seconds =
        static_cast<double>(chunk->alen) / (kFrequency * kOutputChannels * kBytesPerSample);
    return out;
}

void freeChunk(void* chunk) {
    if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::optional<double> wavSeconds(const std::filesystem::path& file) {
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
    uint32_t rate = 0, blockAlign = 0;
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
            const uint32_t format = le16(f), channels = le16(f + 2), bits = le16(f + 14);
            rate = le32(f + 4);
            blockAlign = le16(f + 12);
            // Only plain integer PCM: its length is bytes over frame size. Anything else
            // (compressed, float, odd sizes) is measured by decoding.
            if (format != 1 || channels < 1 || channels > 8 || rate == 0 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                blockAlign != channels * bits / 8)
                return std::nullopt;
            fmt = true;
        } else if (id == "data") {
            if (!fmt) return std::nullopt;
            // A header that claims more than the file holds: the decoder reads what is there.
            const uint64_t avail = static_cast<uint64_t>(fileSize - body);
            const uint64_t bytes = std::min<uint64_t>(size, avail);
            if (bytes < blockAlign) return std::nullopt;
            return static_cast<double>(bytes / blockAlign) / rate;
        }
        in.seekg(body + size + (size & 1));
        if (!in || in.tellg() >= fileSize) return std::nullopt;
    }
}

Decoded measure(const std::filesystem::path& file, std::string* error) {
    Decoded out;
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

int play(void* chunk, bool loop, float volume01) {
    Device& d = device();
    if (!chunk || !d.playback || !d.open) return -1;
    auto it = std::find(d.busy.begin(), d.busy.end(), false);
    if (it == d.busy.end()) {
        int want = std::min(static_cast<int>(d.busy.size()) * 2, kMaxChannels);
        if (want <= static_cast<int>(d.busy.size())) {
            logWarning(LogModule::Audio, "all " + std::to_string(d.busy.size()) +
                                             " channels busy; a sound is skipped");
            return -1;
        }
        d.busy.resize(static_cast<size_t>(Mix_AllocateChannels(want)), false);
        it = std::find(d.busy.begin(), d.busy.end(), false);
        if (it == d.busy.end()) return -1;
    }
    int ch = static_cast<int>(it - d.busy.begin());
    Mix_Volume(ch, toMixVolume(volume01));
    if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0) < 0) {
        logError(LogModule::Audio, std::string("cannot play a sound: ") + Mix_GetError());
        return -1;
    }
    *it = true;
    return ch;
}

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
    return valid(ch) && Mix_Playing(ch) != 0;
}

int channelCount() {
    return device().open ? static_cast<int>(device().busy.size()) : 0;
}

}  // namespace engine::audio_device
