/*
 * Checks the pitch and clip-length arithmetic by direct calls, and the pool of one-shot sources by
 * playing silent clips on a running engine. A pool test plays a clip, steps time with tick(), and
 * watches the source's game object go inactive when its wait is over. Sixty ticks make one second
 * of game time at time scale 1, so the tick counts follow from clip length and pitch.
 */
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/transform.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Platform/HideFlags.hpp"
#include "utility/Utils/Audio/AudioSourcePool.hpp"
#include "utility/Utils/Audio/AudioSourceUtils.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::Utils::Audio;

class AudioPoolTest : public EngineTest {
protected:
    engine::AudioSystem& audio = eng().addSystem<engine::AudioSystem>();
    std::shared_ptr<engine::AudioClip> clip(double seconds) { return engine::AudioClip::silence("beep", seconds); }
    // The wrapper sits on the same game object as the source, so it is looked up from there; s
    // must not be null.
    static AudioSourceWrapper* wrapperOf(engine::AudioSource* s) {
        return s->gameObject().getComponent<AudioSourceWrapper>();
    }
};

TEST(AudioSourceUtils, PitchArithmetic) {
    // Twelve semitones give 1.99993, not a full doubling, and the tolerance is tight enough to
    // reject 2. Going down twelve from 2 gives 2 / 1.99993 = 1.000035.
    EXPECT_NEAR(AudioSourceUtils::IncreaseSemitones(1, 12), 1.99993f, 1e-5f);
    EXPECT_FLOAT_EQ(AudioSourceUtils::IncreaseOctaves(1, 1), AudioSourceUtils::IncreaseSemitones(1, 12));
    EXPECT_NEAR(AudioSourceUtils::IncreaseSemitones(2, -12), 1.000035f, 1e-5f);
    auto c = engine::AudioClip::silence("c", 2);
    // Length is divided by the size of the pitch: 2 s at pitch 2 or -2 both last 1 s.
    EXPECT_FLOAT_EQ(AudioSourceUtils::GetClipLength(c.get(), 2), 1.f);
    EXPECT_FLOAT_EQ(AudioSourceUtils::GetClipLength(c.get(), -2), 1.f);
    // A pitch of 0 would never end: it counts as the smallest pitch, a long but finite wait.
    EXPECT_FLOAT_EQ(AudioSourceUtils::GetClipLength(c.get(), 0), 200.f);
    EXPECT_FLOAT_EQ(AudioSourceUtils::GetClipLength(nullptr, 1), 0.f);
}

TEST_F(AudioPoolTest, AClipReturnsItsObjectToThePoolWhenItEnds) {
    engine::AudioSource* s = AudioSourcePool::PlayOneShot(Vec3{1, 2, 3}, clip(2), 1, 2);
    ASSERT_NE(s, nullptr);
    engine::GameObject& go = s->gameObject();
    EXPECT_EQ(go.name(), "AudioSourceWrapper");
    EXPECT_EQ(Platform::hideFlags(go), Platform::HideAndDontSave);
    EXPECT_TRUE(near3(go.transform().position(), {1, 2, 3}));
    EXPECT_EQ(s->pitch, 2.f);
    EXPECT_EQ(s->oneShotCount(), 1);
    // 59 ticks are 59/60 s, one tick short of the end, so the object must still be out of the
    // pool.
    tick(59);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(AudioSourcePool::pooledCount(), 0);
    tick(1);  // 2 s at pitch 2: back after 1 s of game time
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(AudioSourcePool::pooledCount(), 1);
    engine::AudioSource* again = AudioSourcePool::PlayOneShot(Vec3{0, 0, 0}, clip(0.5));
    EXPECT_EQ(again, s);  // reused
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(AudioSourcePool::pooledCount(), 0);
}

TEST_F(AudioPoolTest, ALaterShorterClipDoesNotCutTheLongerOneShort) {
    engine::AudioSource* s = AudioSourcePool::PlayOneShot(Vec3{0, 0, 0}, clip(2));
    AudioSourceWrapper* w = wrapperOf(s);
    tick(30);
    // Played at 0.5 s, this clip would end at 0.75 s. The wrapper keeps the later end, 2.0 s, so
    // the object is still active after 90 ticks and goes back after 120.
    w->PlayOneShot(clip(0.25), 1);
    EXPECT_NEAR(w->completionTime(), 2.0, 1e-6);
    tick(60);
    EXPECT_TRUE(s->gameObject().activeSelf());
    tick(30);
    EXPECT_FALSE(s->gameObject().activeSelf());
    // A longer second clip does extend it.
    s = AudioSourcePool::PlayOneShot(Vec3{0, 0, 0}, clip(0.5));
    w = wrapperOf(s);
    w->PlayOneShot(clip(1), 1);
    EXPECT_NEAR(w->completionTime(), eng().time().time() + 1.0, 1e-6);
}

TEST_F(AudioPoolTest, PausedGameKeepsSourcesOutAndZeroPitchStillEnds) {
    engine::AudioSource* s = AudioSourcePool::PlayOneShot(Vec3{0, 0, 0}, clip(0.5));
    // At time scale 0 ticks add no game time, so the 0.5 s wait is still whole afterwards and
    // takes 30 more ticks.
    eng().time().setTimeScale(0);
    tick(120);
    EXPECT_TRUE(s->gameObject().activeSelf());
    eng().time().setTimeScale(1);
    tick(30);
    EXPECT_FALSE(s->gameObject().activeSelf());
    // Plain division by a pitch of 0 would give an infinite end time, and the object would never
    // come back.
    engine::AudioSource* stuck = AudioSourcePool::PlayOneShot(Vec3{0, 0, 0}, clip(0.01), 1, 0);
    EXPECT_TRUE(std::isfinite(wrapperOf(stuck)->completionTime()));
    EXPECT_GT(wrapperOf(stuck)->completionTime(), eng().time().time());
}

TEST_F(AudioPoolTest, AttachedSourcesFollowTheirParentAndDeadOnesAreSkipped) {
    auto* parent = engine::GameObject::create("parent");
    parent->transform().setPosition({5, 0, 0});
    engine::AudioSource* s = AudioSourcePool::PlayOneShot(*parent, clip(0.1));
    engine::GameObject& go = s->gameObject();
    EXPECT_EQ(go.transform().parent(), &parent->transform());
    parent->transform().setPosition({7, 0, 0});
    EXPECT_TRUE(near3(go.transform().position(), {7, 0, 0}));
    // Seven ticks are about 0.117 s, safely past the 0.1 s clip; six would land right on its end.
    tick(7);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(go.transform().parent(), &parent->transform());  // still under it in the pool
    engine::Ref<engine::GameObject> pooled(&go);
    // The pooled object is still a child, so it dies with its parent. The next play must get past
    // it and hand out a live, unparented object.
    engine::destroy(parent);
    tick();
    EXPECT_FALSE(pooled);
    engine::AudioSource* fresh = AudioSourcePool::PlayOneShot(Vec3{0, 0, 0}, clip(0.1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    EXPECT_EQ(fresh->gameObject().transform().parent(), nullptr);
}

}  // namespace
