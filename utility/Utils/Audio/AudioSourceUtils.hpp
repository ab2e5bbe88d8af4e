#pragma once
#include <cmath>
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Audio {

class AudioSourceUtils {
public:
    static constexpr float SEMITONE = 1.05946f;
    static constexpr int SEMITONES_PER_OCTAVE = 12;
    /// Pitches nearer 0 than this count as this (a pitch of 0 would never end).
    static constexpr float MIN_PITCH = 0.01f;

    /// Seconds the clip plays at the pitch: its length over |pitch|, the pitch taken as at
    /// least MIN_PITCH. 0 without a clip.
    static float GetClipLength(const engine::AudioClip* clip, float pitch) {
        if (!clip) return 0.f;
        const float p = std::fabs(pitch) < MIN_PITCH ? MIN_PITCH : std::fabs(pitch);
        return static_cast<float>(clip->length()) / p;
    }
    static float IncreaseSemitones(float pitch, float semitones) { return std::pow(SEMITONE, semitones) * pitch; }
    static float IncreaseOctaves(float pitch, float octaves) {
        return std::pow(SEMITONE, static_cast<float>(SEMITONES_PER_OCTAVE) * octaves) * pitch;
    }

    AudioSourceUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Audio
