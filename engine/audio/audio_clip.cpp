#include "engine/audio/audio_clip.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

AudioClip::~AudioClip() {
    audio_device::freeChunk(chunk_);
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
    const bool decodeNow = audio_device::playbackWanted();
    audio_device::Decoded d =
        decodeNow ? audio_device::decode(file, &error) : audio_device::measure(file, &error);
    if (!d.ok) {
        logError(LogModule::Audio,
                 "cannot decode '" + file.string() + "': " + error + "; the clip is silent");
        return clip;
    }
    clip->chunk_ = d.chunk;
    if (!decodeNow) clip->file_ = file;
    clip->length_ = d.seconds;
    clip->ok_ = true;
    return clip;
}

void* AudioClip::chunk() const {
    if (!chunk_ && !file_.empty() && audio_device::playbackWanted()) {
        const std::filesystem::path file = std::move(file_);
        file_.clear();
        std::string error;
        chunk_ = audio_device::decode(file, &error).chunk;
        if (!chunk_)
            logError(LogModule::Audio,
                     "cannot decode '" + file.string() + "': " + error + "; the clip is silent");
    }
    return chunk_;
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = seconds > 0 ? seconds : 0;
    clip->ok_ = true;
    return clip;
}

}  // namespace engine
