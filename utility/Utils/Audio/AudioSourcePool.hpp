#pragma once
// Fire-and-forget one-shot sounds on pooled hidden objects, each with an audio source and an
// AudioSourceWrapper. An object plays, waits in game time until its clips have ended (so a
// paused game keeps it out), and goes back to the pool inactive. Main thread only. Pooled
// objects live in the persistent scene until placed under a parent; an object destroyed with
// its parent is skipped when the pool hands out its next item.
#include <memory>

#include "engine/core/ref.hpp"
#include "utility/API/IFactory.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"
#include "utility/Platform/CheckedRef.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Wyvrel::WyvrelCommon::Utils::Audio {

class AudioSourceWrapper final : public Abstract::WyvrelBehaviour {
    ENGINE_TYPE(AudioSourceWrapper, Abstract::WyvrelBehaviour)

    using Callback = WyvrelEvent<AudioSourceWrapper, AudioSourceWrapper&, const EventArgs&>;
    /// Raised once when the last one-shot has ended.
    Callback onClipsFinishedCallback;

    /// The first audio source on the object (looked up again when it is gone).
    engine::AudioSource* audioSource();
    /// Plays the clip once; the wrapper completes when the longest one-shot still playing ends
    /// (its length over the source's pitch, see AudioSourceUtils::GetClipLength).
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volumeScale);
    bool completed() const { return m_Completed; }
    /// Game time (scaled seconds) at which the one-shots end.
    double completionTime() const { return m_CompletionTime; }

    void Update() override;

private:
    engine::Ref<engine::AudioSource> m_CachedAudioSource;
    double m_CompletionTime = 0.0;
    bool m_Completed = true;
};

class AudioSourceFactory final : public API::IFactory<Platform::CheckedRef<AudioSourceWrapper>> {
public:
    /// A new hidden object "AudioSourceWrapper" with an audio source and the wrapper.
    Platform::CheckedRef<AudioSourceWrapper> Create() override;
};

class AudioSourcePool {
public:
    /// Plays the clip at a world position; returns the audio source used.
    static engine::AudioSource* PlayOneShot(Vec3 position, std::shared_ptr<engine::AudioClip> clip,
                                            float volumeScale = 1.f, float pitch = 1.f);
    /// The same at the parent's position, the object then placed under the parent so that it
    /// follows it (it stays there after it has gone back to the pool).
    static engine::AudioSource* PlayOneShot(engine::GameObject& parent, std::shared_ptr<engine::AudioClip> clip,
                                            float volumeScale = 1.f, float pitch = 1.f);
    /// Objects waiting in the pool.
    static int pooledCount();

    AudioSourcePool() = delete;

private:
    static AudioSourceWrapper* New();
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Audio
