#pragma once
// A sound clip. Clips are shared (std::shared_ptr) between the registry that loaded them and
// the sources playing them. A clip that failed to load is silent, has length 0 and ok() false.
// Loading reads a clip's length (and checks the file); samples are decoded only when playback
// is on (a window run), on the clip's first play, and the decoded clips not played for longest
// are dropped once they pass a bound. Long PCM clips (the music loops) are never decoded whole:
// they stream from their file as they play.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Loads the resource key ("audio/zclick"), trying .wav then .ogg. Never null: a missing,
    /// refused or undecodable file logs one error line and gives a silent clip of length 0.
    static std::shared_ptr<AudioClip> load(std::string_view key);
    /// Loads a file by path; never null, failures as for load().
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file);
    /// A clip of silence with the given length in seconds (tests, placeholders); ok() is true.
    static std::shared_ptr<AudioClip> silence(std::string name, double seconds);

    /// The key or file stem it was loaded from.
    const std::string& name() const { return name_; }
    /// Length in seconds (0 for a clip that failed to load).
    double length() const { return length_; }
    /// True when it was read (or made as silence).
    bool ok() const { return ok_; }
    /// Decoded samples for the mixer, decoded on the first call (again after being dropped);
    /// null without playback, for a streamed clip, or when there are none.
    void* chunk() const;
    /// True when the clip plays from its file instead of from decoded samples.
    bool streamed() const { return streamed_; }
    /// Starts the clip on a mixer channel (see audio_device::play); -1 when nothing plays.
    int startOnMixer(bool loop, float volume01) const;
    /// Clips longer than this stream from their file.
    static constexpr double kStreamSeconds = 8.0;
    /// Bytes of decoded samples all clips hold together, and the bound they are kept within.
    static size_t decodedBytes();
    static constexpr size_t kDecodedBound = size_t{6} << 20;

private:
    AudioClip() = default;
    std::string name_;
    double length_ = 0;
    bool ok_ = false;
    void dropChunk() const;
    mutable void* chunk_ = nullptr;
    std::filesystem::path file_;      // where the samples are; empty for silence
    mutable bool failed_ = false;     // the samples did not decode: logged once, never again
    bool streamed_ = false;
    mutable uint64_t lastPlayed_ = 0;
};

}  // namespace engine
