#pragma once
// A sound clip. Clips are shared (std::shared_ptr) between the registry that loaded them and
// the sources playing them. A clip that failed to load is silent, has length 0 and ok() false.
// Samples are decoded only when playback is on (a window run); otherwise a clip holds its
// length alone, which is all the silent run's timing needs.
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
    /// Decoded samples for the mixer, decoded on first call if playback came on after the
    /// load; null without playback or when there are none.
    void* chunk() const;

private:
    AudioClip() = default;
    std::string name_;
    double length_ = 0;
    bool ok_ = false;
    mutable void* chunk_ = nullptr;
    mutable std::filesystem::path file_;  // samples not decoded yet; empty once tried
};

}  // namespace engine
