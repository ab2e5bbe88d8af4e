// The ads wrapper waits for the usage agreement itself (no test answer in its place): nothing
// is initialised or requested before it, and the SDK starts in the tick after it is accepted.
#include "engine/ads/fake_ad_service.hpp"
#include "services/Ads.hpp"
#include "services/AdsConsent.hpp"
#include "services/consent.hpp"
#include "services_fixture.hpp"

namespace servicestest {
namespace {

using Holtane::Ads;

class AdsConsentTest : public ServicesTest {
protected:
    AdsConsentTest() {
        Ads::ResetStatics();
        Holtane::SetAdsConsent({});
    }
    ~AdsConsentTest() override {
        core.engine.reset();
        Ads::ResetStatics();
    }
    engine::FakeAdService& ads = core.engine->addSystem<engine::FakeAdService>(queue);
};

TEST_F(AdsConsentTest, Ads_NothingIsRequestedUntilTheAgreementIsAccepted) {
    object("Ads")->addComponent<Ads>();
    tick(30);
    EXPECT_FALSE(Holtane::AdsConsentGiven());
    EXPECT_FALSE(Ads::IsInitialized);
    EXPECT_EQ(ads.initializeCalls, 0);
    EXPECT_EQ(ads.pendingLoads(), 0);
    EXPECT_EQ(log.count("waiting for consent"), 1);

    consent::store(true);
    tick();
    EXPECT_TRUE(Ads::IsInitialized);
    EXPECT_EQ(ads.initializeCalls, 1);
    ads.completeInitialize();
    tick();
    EXPECT_EQ(ads.pendingLoads(), 2);  // the rewarded ad and the interstitial
}

TEST_F(AdsConsentTest, Ads_AcceptedBeforeInitialisesAtCreation) {
    consent::store(true);
    object("Ads")->addComponent<Ads>();
    EXPECT_TRUE(Ads::IsInitialized);
    EXPECT_EQ(ads.initializeCalls, 1);
}

}  // namespace
}  // namespace servicestest
