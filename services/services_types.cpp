/*
 * Registers the service component types by calling staticType() on each class, one call per type.
 * The calls are made for their effect: the returned type is dropped and nothing is kept here. The
 * list is written out by hand, so a new service component needs both its header among the includes
 * and its own call in the function.
 */
#include "services/services_types.hpp"

#include "services/AdDebugger.hpp"
#include "services/Ads.hpp"
#include "services/AgreeementAccepted.hpp"
#include "services/AnalyticsController.hpp"
#include "services/DisplayWebView.hpp"
#include "services/GDPR.hpp"
#include "services/IsStaging.hpp"
#include "services/NotInPelmark.hpp"
#include "services/OnlyInPelmark.hpp"
#include "services/OpenURL.hpp"
#include "services/PlayerPreferenceController.hpp"
#include "services/PlayerPreferenceEventManager.hpp"
#include "services/PreferenceKeysHelper.hpp"
#include "services/QLPopupAgreementForwarder.hpp"
#include "services/QLRateThisGame.hpp"
#include "services/QLUsageAgreementManager.hpp"
#include "services/SkipSceneIfPelmark.hpp"
#include "services/WebViewCanvas.hpp"
#include "services/adreward.hpp"

void registerServicesTypes() {
    // Plain statements and the (void) calls below do the same work; the cast only marks the result
    // as unused on purpose.
    Holtane::Ads::staticType();
    AdDebugger::staticType();
    adreward::staticType();
    (void)PreferenceKeysHelper::staticType();
    (void)Common::PlayerPreferenceController::staticType();
    (void)Common::PlayerPreferenceEventManager::staticType();
    (void)GDPR::staticType();
    (void)AgreeementAccepted::staticType();
    (void)WebViewCanvas::staticType();
    (void)QLPopupAgreementForwarder::staticType();
    (void)DisplayWebView::staticType();
    (void)AnalyticsController::staticType();
    (void)OnlyInPelmark::staticType();
    (void)NotInPelmark::staticType();
    (void)SkipSceneIfPelmark::staticType();
    (void)IsStaging::staticType();
    (void)OpenURL::staticType();
    (void)QLRateThisGame::staticType();
    (void)QLUsageAgreementManager::staticType();
}
