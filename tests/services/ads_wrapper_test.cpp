// The ads wrapper: set-up and loads, readiness, the shows and their endings, switching ads off,
// the game audio under an ad, and the faults it must not have (a show that hangs, a failed load
// that is never asked for again, a reward lost after the close, two shows at once, a duplicate
// that shuts the ads down, ads before consent).
#include "tests/services/ads_fixture.hpp"

namespace adstest {
namespace {

using engine::AdFormat;

// Follows the state name through a whole round: off, loading, ready, showing, loading. The SDK's
// answers pass through the callback queue, so each scripted answer needs a tick before its effect
// can be seen.
TEST_F(AdsTest, Ads_StatesFromCreationToAShowAndTheNextLoad) {
    EXPECT_EQ(Ads::StateName(), "off");
    Ads* w = makewrapper();
    EXPECT_EQ(Ads::Instance.get(), w);
    EXPECT_TRUE(Ads::IsInitialized);  // asked for, before the SDK answers
    EXPECT_TRUE(Ads::AllowedToPlayAds);
    EXPECT_EQ(ads.initializeCalls, 1);
    EXPECT_TRUE(ads.requestConfiguration().childDirected);
    EXPECT_TRUE(ads.requestConfiguration().underAgeOfConsent);
    // Loads are held back until the SDK has answered the initialise call, by which time the
    // request configuration is already set.
    EXPECT_TRUE(ads.loads.empty());
    ads.completeInitialize();
    tick();
    ASSERT_EQ(ads.loads.size(), 2u);
    EXPECT_EQ(ads.loads[0].unitId, "unit-r");
    EXPECT_EQ(ads.loads[1].unitId, "unit-i");
    EXPECT_TRUE(log.contains("Requesting AdUnit (Rewarded): unit-r"));
    EXPECT_TRUE(log.contains("Requesting AdUnit (Interstitial): unit-i"));
    EXPECT_EQ(Ads::StateName(), "loading");
    EXPECT_FALSE(Ads::CanDisplayAd());

    ads.completeLoad(AdFormat::Rewarded);
    tick();
    EXPECT_EQ(Ads::StateName(), "ready");
    EXPECT_TRUE(Ads::IsRewardedAdReady());
    EXPECT_FALSE(Ads::IsInterstitialAdReady());
    // One ready ad of either kind is enough here, which is why code that needs a reward has to ask
    // for the rewarded ad by itself.
    EXPECT_TRUE(Ads::CanDisplayAd());

    Ads::ShowRewardedAd(recorder());
    EXPECT_EQ(Ads::StateName(), "showing");
    ads.finishShow(true);
    tick();
    EXPECT_EQ(ended, std::vector<std::string>{"closed:1"});
    EXPECT_EQ(Ads::StateName(), "loading");  // the next one is on its way
    // Two first loads plus one: only the ad that was used up is requested again.
    EXPECT_EQ(ads.loads.size(), 3u);
}

TEST_F(AdsTest, Ads_UnitsComeFromThisPlatformsRecord) {
    // Replaces the settings from the set-up before the wrapper is made. The only record now names
    // another platform, so no unit matches and a placeholder id is used, with which the loads are
    // still made.
    writesettings("Android");
    makewrapper();
    EXPECT_EQ(Ads::AdUnitRewarded(), "unexpected_platform");
    EXPECT_EQ(Ads::AdUnitInterstitial(), "unexpected_platform");
    ads.completeInitialize();
    tick();
    ASSERT_EQ(ads.loads.size(), 2u);
    EXPECT_EQ(ads.loads[0].unitId, "unexpected_platform");
}

// One way a rewarded show can end and the callback it must lead to.
struct Ending {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool rewardedLoaded;
    int outcome;  // 0 watched, 1 closed early, 2 fails to open, 3 no rewarded ad at all
    // True expects the reward callback and false the early-close one; the other must stay at zero.
    bool rewarded;
};

class AdsEndingTest : public AdsTest, public ::testing::WithParamInterface<Ending> {};

// An interstitial is loaded in every case, so an ad can be displayed even where no rewarded ad
// came. That case matches none of the branches below: no show begins, and the wrapper itself must
// report the early close.
TEST_P(AdsEndingTest, Ads_EveryEndingOfARewardedShowCallsItsCallbacksOnce) {
    const Ending& c = GetParam();
    ready(c.rewardedLoaded, true);
    EXPECT_TRUE(Ads::CanDisplayAd());
    int early = 0, rewarded = 0;
    Ads::ShowRewardedAd([&] { ++early; }, [&] { ++rewarded; });
    if (c.outcome == 0) ads.finishShow(true);
    if (c.outcome == 1) ads.finishShow(false);
    if (c.outcome == 2) ads.failShow("blank creative");
    // Past the wait for a late reward.
    tick(static_cast<int>(Ads::kLateRewardSeconds * 60) + 3);
    EXPECT_FALSE(Ads::IsAdPlaying);
    EXPECT_EQ(rewarded, c.rewarded ? 1 : 0);
    // Compared with exactly 1 after the wait, so an ending reported twice fails as well as one
    // that is lost.
    EXPECT_EQ(early, c.rewarded ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, AdsEndingTest,
                         ::testing::Values(Ending{"watched", true, 0, true},
                                           Ending{"closed_early", true, 1, false},
                                           Ending{"fails_to_open", true, 2, false},
                                           Ending{"only_an_interstitial", false, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tried without a wrapper and then with one whose consent is refused. In both the callback stays
// silent, unlike a show refused because another is running, which is answered with false.
TEST_F(AdsTest, Ads_ARewardedShowBeforeInitialisationCallsNothing) {
    Ads::ShowRewardedAd(recorder());
    tick();
    EXPECT_TRUE(ended.empty());
    Holtane::SetAdsConsent([] { return false; });
    makewrapper();
    Ads::ShowRewardedAd(recorder());
    tick();
    EXPECT_TRUE(ended.empty());
}

TEST_F(AdsTest, Ads_SwitchingOffDestroysBothAndOnRequestsBoth) {
    Ads* w = ready();
    ASSERT_TRUE(Ads::IsRewardedAdReady());
    ASSERT_TRUE(Ads::IsInterstitialAdReady());
    w->OnSDKToggled(false);
    EXPECT_FALSE(Ads::RewardedAd);
    EXPECT_FALSE(Ads::InterstitialAd);
    EXPECT_FALSE(Ads::RewardedAdRequestPending);
    EXPECT_EQ(ads.destroyed.size(), 2u);
    EXPECT_FALSE(Ads::CanDisplayAd());
    const size_t before = ads.loads.size();
    // Switching off a second time must not start any loads.
    w->OnSDKToggled(false);
    EXPECT_EQ(ads.loads.size(), before);
    w->OnSDKToggled(true);
    // Both kinds are requested again, hence two more than before.
    EXPECT_EQ(ads.loads.size(), before + 2);
}

TEST_F(AdsTest, Ads_GameAudioPausesWhileAnAdPlaysAndResumesTheFrameAfter) {
    ready();
    tick();
    EXPECT_FALSE(engine::AudioListener::paused());
    Ads::ShowRewardedAd(recorder());
    // The pause is seen after a tick, not right after the call that starts the show.
    tick();
    EXPECT_TRUE(engine::AudioListener::paused());
    ads.finishShow(true);
    tick();
    EXPECT_FALSE(engine::AudioListener::paused());
}

// --- Faults that must not come back ---------------------------------------------------------

TEST_F(AdsTest, Ads_AShowThatNeverClosesEndsAfterTheLimitWithoutReward) {
    // The scripted SDK is never told to finish the show, so only the wrapper's own time limit can
    // end it.
    ready();
    Ads::ShowRewardedAd(recorder());
    const int limit = static_cast<int>(Ads::kShowLimitSeconds * 60);
    // At 60 ticks a second the show must still run two ticks before the limit and be over two
    // ticks after it, as the next step adds four.
    tick(limit - 2);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(Ads::IsAdPlaying);
    tick(4);
    EXPECT_EQ(ended, std::vector<std::string>{"closed:0"});
    EXPECT_FALSE(Ads::IsAdPlaying);
    EXPECT_EQ(ads.destroyed.size(), 1u);  // the hung ad is closed
    EXPECT_TRUE(Ads::RewardedAdRequestPending);  // and the next one asked for
}

TEST_F(AdsTest, Ads_AFailedLoadIsAskedForAgainAfterABackOff) {
    makewrapper();
    ads.completeInitialize();
    tick();
    // The interstitial's load is left unanswered, so every load added to the count from here on is
    // a retry of the rewarded one. The state says "waiting" all the same, so it follows the
    // rewarded ad.
    ads.completeLoad(AdFormat::Rewarded, false, "network down");
    tick();
    EXPECT_FALSE(Ads::RewardedAdRequestPending);
    EXPECT_EQ(Ads::StateName(), "waiting");
    // 5 s, then 10 s: each failure waits twice as long.
    const int loadsBefore = static_cast<int>(ads.loads.size());
    // Five seconds are 300 ticks: nothing may be requested after 298, and the retry must be there
    // after 301. The second wait is bracketed in the same way, at 598 and 601 ticks.
    tick(5 * 60 - 2);
    EXPECT_EQ(static_cast<int>(ads.loads.size()), loadsBefore);
    tick(3);
    EXPECT_EQ(static_cast<int>(ads.loads.size()), loadsBefore + 1);
    EXPECT_EQ(Ads::StateName(), "loading");
    ads.completeLoad(AdFormat::Rewarded, false);
    tick();
    tick(10 * 60 - 2);
    EXPECT_EQ(static_cast<int>(ads.loads.size()), loadsBefore + 1);
    tick(3);
    EXPECT_EQ(static_cast<int>(ads.loads.size()), loadsBefore + 2);
    ads.completeLoad(AdFormat::Rewarded, true);
    tick();
    EXPECT_TRUE(Ads::IsRewardedAdReady());
    // None of the retries was turned away as a duplicate of a request still running.
    EXPECT_FALSE(log.contains("already requested"));
}

TEST_F(AdsTest, Ads_ARewardDeliveredJustAfterTheCloseStillCounts) {
    // Has to be added before the wrapper is made, which then uses this service in place of the
    // scripted one: the ad below becomes ready without any scripted load being completed.
    ManualAds& manual = core.engine->addSystem<ManualAds>(queue);
    makewrapper();
    // The initialise answer goes through the queue, and the load it leads to posts an answer of
    // its own, so two ticks leave room for both.
    tick(2);
    ASSERT_TRUE(Ads::IsRewardedAdReady());
    Ads::ShowRewardedAd(recorder());
    // Posts only the close. The wrapper can't tell yet whether a reward will follow, so it holds
    // back the result, and the reward that comes next turns it into a rewarded ending, reported
    // once.
    manual.close();
    tick(3);
    EXPECT_TRUE(ended.empty());  // waiting a moment for a late reward
    manual.reward();
    tick(2);
    EXPECT_EQ(ended, std::vector<std::string>{"closed:1"});
}

TEST_F(AdsTest, Ads_ASecondShowWhileOneRunsIsRefusedAsACloseWithoutReward) {
    ready();
    Ads::ShowRewardedAd(recorder());
    int second = 0;
    // Adds 10 for a reward and 1 for none, so a total of 1 means a single call without reward. It
    // is made at once, with no tick in between.
    Ads::ShowRewardedAd([&](bool r) { second += r ? 10 : 1; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ads.shown.size(), 1u);
    int interstitial = 0;
    // A loaded interstitial is refused too while the rewarded ad is showing, and its caller is
    // told at once that it closed.
    Ads::ShowInterstitialAd([&] { ++interstitial; });
    EXPECT_EQ(interstitial, 1);
    ads.finishShow(true);
    tick(2);
    // The refused calls left the running show alone: its caller still gets the reward, and only
    // once.
    EXPECT_EQ(ended, std::vector<std::string>{"closed:1"});
}

TEST_F(AdsTest, Ads_ADuplicateWrapperRemovesItselfAndShutsNothingDown) {
    Ads* first = ready();
    // Given another name so that the lookup below can tell the duplicate from the live wrapper.
    makewrapper("Ads (scene again)");
    tick();
    EXPECT_EQ(Ads::Instance.get(), first);
    EXPECT_EQ(core.engine->find("Ads (scene again)"), nullptr);
    EXPECT_TRUE(Ads::IsRewardedAdReady());
    EXPECT_TRUE(ads.destroyed.empty());
    EXPECT_EQ(ads.initializeCalls, 1);
    // The live one shuts the ads down when it goes.
    engine::destroy(&first->gameObject());
    EXPECT_FALSE(Ads::Instance);
    EXPECT_FALSE(Ads::RewardedAd);
    // The rewarded ad and the interstitial, both loaded and not yet shown.
    EXPECT_EQ(ads.destroyed.size(), 2u);
}

TEST_F(AdsTest, Ads_AWrapperGoneMidShowStillEndsTheShowForItsCaller) {
    Ads* w = ready();
    Ads::ShowRewardedAd(recorder());
    engine::destroy(&w->gameObject());
    // Reported during the destruction itself, without a tick, so a caller waiting on the show is
    // released even though the wrapper is gone.
    EXPECT_EQ(ended, std::vector<std::string>{"closed:0"});
    ads.finishShow(true);  // the SDK's late word changes nothing
    tick(40);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FALSE(Ads::IsAdPlaying);
}

// The answer is asked for again while the wrapper waits: once the flag turns true, a single tick
// is enough, with no call to tell the wrapper.
TEST_F(AdsTest, Ads_InitialiseOnlyOnceConsentIsGiven) {
    bool consent = false;
    Holtane::SetAdsConsent([&] { return consent; });
    makewrapper();
    tick(3);
    EXPECT_FALSE(Ads::IsInitialized);
    EXPECT_EQ(ads.initializeCalls, 0);
    consent = true;
    tick();
    EXPECT_TRUE(Ads::IsInitialized);
    EXPECT_EQ(ads.initializeCalls, 1);
}

TEST_F(AdsTest, Ads_TheInterstitialShowsWhenReadyAndElseClosesAtOnce) {
    // The rewarded ad loads and the interstitial's first load fails, so only the interstitial is
    // missing.
    ready(true, false);
    int closed = 0;
    Ads::ShowInterstitialAd([&] { ++closed; });
    EXPECT_EQ(closed, 1);  // none ready: at once (and one asked for)
    EXPECT_TRUE(Ads::InterstitialAdRequestPending);
    // Answers the load that the refused show asked for; the test does not wait out a back-off
    // first.
    ads.completeLoad(AdFormat::Interstitial);
    tick();
    Ads::ShowInterstitialAd([&] { ++closed; });
    EXPECT_TRUE(log.contains("Showing interstitial!"));
    // The count is still 1 because a show that has begun reports only when it closes.
    EXPECT_EQ(closed, 1);
    ads.finishShow(false);
    tick(2);
    EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace adstest
