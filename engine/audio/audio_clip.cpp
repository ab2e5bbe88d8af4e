/*
 * Turns sound keys and files into shared clips and keeps a bounded cache of their decoded samples.
 * Loading only measures a file; chunk() decodes the samples when startOnMixer() first needs them,
 * and they stay until other clips push them out. A process-wide record lists the clips that hold
 * samples, with their byte total and a play counter, and dropChunk() takes a clip out of it again.
 */
#include "engine/audio/audio_clip.hpp"

#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

namespace {
// Clips holding decoded samples, for the bound.
struct Decoded {
    // Plain pointers that own nothing: dropChunk(), also run by the destructor, removes a clip
    // before it goes.
    std::vector<const AudioClip*> clips;
    size_t bytes = 0;
    // Counts plays, not time; a lower lastPlayed_ means the clip was played longer ago.
    uint64_t clock = 0;
};
Decoded& decoded() {
    static Decoded d;
    return d;
}
}  // namespace

AudioClip::~AudioClip() {
    dropChunk();
}

// Const because chunk() evicts other clips through const pointers; it changes only mutable fields
// and the shared record.
void AudioClip::dropChunk() const {
    if (!chunk_) return;
    Decoded& d = decoded();
    // Counted off first, since the size is read from the chunk that is freed below.
    d.bytes -= audio_device::chunkBytes(chunk_);
    std::erase(d.clips, this);
    audio_device::freeChunk(chunk_);
    chunk_ = nullptr;
}

size_t AudioClip::decodedBytes() {
    return decoded().bytes;
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view key) {
    if (!Resources::isSafeKey(key)) {
        // resolve() logs refused keys; an empty key is simply missing.
        if (!key.empty()) Resources::resolve(key, {".wav", ".ogg"});
        auto clip = std::shared_ptr<AudioClip>(new AudioClip());
        clip->name_ = std::string(key);
        if (key.empty()) logError(LogModule::Audio, "empty clip key; the clip is silent");
        return clip;
    }
    std::filesystem::path file = Resources::resolve(key, {".wav", ".ogg"});
    if (file.empty()) {
        logError(LogModule::Audio, "clip '" + std::string(key) +
                                       "' not found (.wav, .ogg) under '" +
                                       Resources::root().string() + "'; the clip is silent");
        auto clip = std::shared_ptr<AudioClip>(new AudioClip());
        clip->name_ = std::string(key);
        return clip;
    }
    auto clip = loadFile(file);
    clip->name_ = std::string(key);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = file.stem().string();
    std::string error;
    // With playback the mixer opens at the first clip's format, so the clips need no converting.
    if (audio_device::playbackWanted() && !audio_device::openTried())
        audio_device::ensureOpen(file);
    audio_device::Decoded d = audio_device::measure(file, &error);
    if (!d.ok) {
        logError(LogModule::Audio,
                 "cannot decode '" + file.string() + "': " + error + "; the clip is silent");
        return clip;
    }
    clip->file_ = file;
    clip->length_ = d.seconds;
    clip->ok_ = true;
    // Decided once, here: streamable() compares with the open mixer's format, so a long clip in
    // another format is decoded whole instead.
    if (d.seconds > kStreamSeconds && audio_device::playbackWanted())
        if (auto info = audio_device::wavInfo(file))
            clip->streamed_ = audio_device::streamable(*info);
    return clip;
}

void* AudioClip::chunk() const {
    if (!chunk_ && !streamed_ && !failed_ && !file_.empty() && audio_device::playbackWanted()) {
        std::string error;
        chunk_ = audio_device::decode(file_, &error).chunk;
        if (!chunk_) {
            failed_ = true;
            logError(LogModule::Audio,
                     "cannot decode '" + file_.string() + "': " + error + "; the clip is silent");
            return nullptr;
        }
        Decoded& d = decoded();
        d.clips.push_back(this);
        d.bytes += audio_device::chunkBytes(chunk_);
        lastPlayed_ = ++d.clock;
        // Over the bound: the clips played longest ago go (never one a channel still plays).
        while (d.bytes > kDecodedBound) {
            // Example with the 6 MiB bound: a third clip of 2.5 MiB makes 7.5, and dropping the
            // oldest leaves 5. The clip just decoded is exempt, as its chunk is about to be
            // returned.
            const AudioClip* oldest = nullptr;
            for (const AudioClip* c : d.clips)
                if (c != this && !audio_device::chunkPlaying(c->chunk_) &&
                    (!oldest || c->lastPlayed_ < oldest->lastPlayed_))
                    oldest = c;
            // All the others are playing, so the total may stay over the bound for now.
            if (!oldest) break;
            oldest->dropChunk();
        }
    }
    if (chunk_) lastPlayed_ = ++decoded().clock;
    return chunk_;
}

int AudioClip::startOnMixer(bool loop, float volume01) const {
    if (streamed_) {
        // The header is read again at each start; a file gone since loading gives -1.
        auto info = audio_device::wavInfo(file_);
        return info ? audio_device::playStream(file_, *info, loop, volume01) : -1;
    }
    void* c = chunk();
    return c ? audio_device::play(c, loop, volume01) : -1;
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    // file_ stays empty, so chunk() gives null and nothing reaches the mixer, while the length
    // still times a source. A negative or NaN length becomes 0.
    clip->length_ = seconds > 0 ? seconds : 0;
    clip->ok_ = true;
    return clip;
}

}  // namespace engine
