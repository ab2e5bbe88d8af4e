/*
 * Plays fire-and-forget clips by taking a wrapper out of the pool, waking its object, placing it,
 * listening for its end and starting the clip. From then on the wrapper's own Update compares game
 * time with the stored end time and raises the finish event, whose handler puts the object to
 * sleep and stores it again. Pool and subscriptions sit together in one lazily built state, which
 * is replaced as a whole when the engine or the runtime epoch changes.
 */
#include "utility/Utils/Audio/AudioSourcePool.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "utility/Platform/HideFlags.hpp"
#include "utility/Platform/WyvrelRuntime.hpp"
#include "utility/Utils/Audio/AudioSourceUtils.hpp"
#include "utility/Utils/ObjectPool.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Audio {

ENGINE_DEFINE_TYPE(AudioSourceWrapper, "AudioSourceWrapper") {}

namespace {
double gameTime() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->time().time() : 0.0;
}
}  // namespace

engine::AudioSource* AudioSourceWrapper::audioSource() {
    if (engine::AudioSource* s = m_CachedAudioSource.get()) return s;
    m_CachedAudioSource = gameObject().getComponent<engine::AudioSource>();
    return m_CachedAudioSource.get();
}

void AudioSourceWrapper::PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volumeScale) {
    engine::AudioSource* source = audioSource();
    // With no source nothing is scheduled, and the completion state stays as it was.
    if (!source) return;
    // Needs the final pitch on the source and must run before the clip is moved away below. A 3 s
    // clip at pitch 1.5 started at time 10 ends at 12; a null clip has length 0 and ends at once.
    const double ends = gameTime() + AudioSourceUtils::GetClipLength(clip.get(), source->pitch);
    // A shorter clip started later must not cut the wait for a longer one still playing.
    m_CompletionTime = m_Completed ? ends : std::max(m_CompletionTime, ends);
    m_Completed = false;
    source->playOneShot(std::move(clip), volumeScale);
}

void AudioSourceWrapper::Update() {
    WyvrelBehaviour::Update();
    // The same slack as the engine's delayed destroys: sums of 1/60 land a hair short.
    if (!m_Completed && gameTime() + 1e-9 >= m_CompletionTime) {
        // Set before the event is raised: a handler that starts another clip clears the flag
        // again, and setting it afterwards would lose that new wait.
        m_Completed = true;
        onClipsFinishedCallback.Raise(*this, EventArgs::Empty);
    }
}

Platform::CheckedRef<AudioSourceWrapper> AudioSourceFactory::Create() {
    engine::GameObject* go = engine::GameObject::create("AudioSourceWrapper");
    go->addComponent<engine::AudioSource>();
    auto* wrapper = go->addComponent<AudioSourceWrapper>();
    Platform::setHideFlags(*go, Platform::HideAndDontSave);
    return wrapper;
}

namespace {
using Pool = ObjectPool<Platform::CheckedRef<AudioSourceWrapper>, AudioSourceFactory>;

struct PoolState {
    engine::Engine* engine = nullptr;
    int epoch = -1;
    Pool pool{AudioSourceFactory{}};
    std::unordered_map<int, Subscription> finishing;  // by instance id
};

// The pool of the current engine (its items could not live in another).
PoolState& state() {
    static std::unique_ptr<PoolState> s;
    engine::Engine* e = engine::Engine::current();
    const int epoch = Platform::WyvrelRuntime::epoch();
    // A change of either value drops the old pool along with its subscriptions, so a reference
    // returned earlier must not be kept across such a change.
    if (!s || s->engine != e || s->epoch != epoch) {
        s = std::make_unique<PoolState>();
        s->engine = e;
        s->epoch = epoch;
    }
    return *s;
}

void onFinished(AudioSourceWrapper& wrapper) {
    PoolState& s = state();
    // The entry goes first because the next play of this wrapper adds its own; the object is
    // already inactive when the pool receives it, and New() wakes it again.
    s.finishing.erase(wrapper.instanceId());
    wrapper.gameObject().setActive(false);
    s.pool.Store(&wrapper);
}

engine::AudioSource* play(AudioSourceWrapper* wrapper, Vec3 position, std::shared_ptr<engine::AudioClip> clip,
                          float volumeScale, float pitch) {
    engine::GameObject& go = wrapper->gameObject();
    // A reused object may still hang under the parent of its previous play, so it is detached
    // before it is placed.
    go.transform().setParent(nullptr, true);
    Platform::setHideFlags(go, Platform::HideAndDontSave);
    go.transform().setPosition(position);
    engine::AudioSource* source = wrapper->audioSource();
    // Must come before PlayOneShot, which divides the clip length by this pitch to find the end
    // time.
    source->pitch = pitch;
    state().finishing[wrapper->instanceId()] =
        wrapper->onClipsFinishedCallback.Add([](AudioSourceWrapper& w, const EventArgs&) { onFinished(w); });
    wrapper->PlayOneShot(std::move(clip), volumeScale);
    return source;
}
}  // namespace

AudioSourceWrapper* AudioSourcePool::New() {
    // Checked before state() is touched, so this call builds no pool for a null engine.
    if (!engine::Engine::current()) throw std::logic_error("The audio source pool needs an engine");
    Pool& pool = state().pool;
    for (;;) {
        Platform::CheckedRef<AudioSourceWrapper> item = pool.New();
        AudioSourceWrapper* wrapper = item.get();
        if (!wrapper) continue;  // destroyed behind the pool's back: drop it
        wrapper->gameObject().setActive(true);
        return wrapper;
    }
}

engine::AudioSource* AudioSourcePool::PlayOneShot(Vec3 position, std::shared_ptr<engine::AudioClip> clip,
                                                  float volumeScale, float pitch) {
    return play(New(), position, std::move(clip), volumeScale, pitch);
}

engine::AudioSource* AudioSourcePool::PlayOneShot(engine::GameObject& parent, std::shared_ptr<engine::AudioClip> clip,
                                                  float volumeScale, float pitch) {
    AudioSourceWrapper* wrapper = New();
    engine::AudioSource* source =
        play(wrapper, parent.transform().position(), std::move(clip), volumeScale, pitch);
    // Parenting comes last because play() clears the parent.
    wrapper->gameObject().transform().setParent(&parent.transform(), true);
    return source;
}

int AudioSourcePool::pooledCount() {
    return state().pool.count();
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Audio
