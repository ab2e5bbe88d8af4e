/*
 * Opens the legal-page panel in start() and then polls it every frame until it is closed. The
 * panel closing and a direct call both end in CloseWebView(), where leaving_ lets the exit run
 * only once. shown_ records that the panel really opened.
 */
#include "services/DisplayWebView.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/store/preferences.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/webview/platform.hpp"
#include "engine/webview/web_view.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"
#include "services/PreferenceKeysHelper.hpp"
#include "services/WebViewCanvas.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(DisplayWebView, "DisplayWebView") {
    t.field("canvas", &DisplayWebView::canvas)
        .field("rectTransform", &DisplayWebView::rectTransform)
        .method("CloseWebView", &DisplayWebView::CloseWebView);
}

void DisplayWebView::awake() {
    engine::logInfo("DisplayWebView");
}

void DisplayWebView::start() {
    const bool privacy =
        engine::preferences().getString(PreferenceKeysHelper::kIsPrivacyPolicy) == "True";
    const char* anchor = privacy ? "textBox_priv_a" : "textBox_tou_a";
    // The probe is the platform's reachability; any doubt counts as offline.
    const bool online = engine::Platform::isNetworkReachable();
    // The panel receives only the anchor; this full address serves the log and address(). Offline
    // with the privacy choice it is kShippedPage followed by "#textBox_priv_a".
    address_ = (online ? engine::WebViewSettings::load().pageUrl : std::string(kShippedPage)) +
               "#" + anchor;
    firstFailure = false;
    engine::logInfo("DisplayWebView: legal page " + address_);
    if (WebViewCanvas* panel = WebViewCanvas::Instance()) {
        panel->OpenTermsWebView(anchor);
        // If the panel stayed closed, update() must not take that for the player closing it and
        // leave the scene.
        shown_ = panel->state() != WebViewCanvas::State::Closed;
    } else {
        engine::logError("DisplayWebView: there is no legal-page panel to show the page in");
    }
}

void DisplayWebView::update() {
    WebViewCanvas* panel = WebViewCanvas::Instance();
    // A panel that no longer exists counts as closed, so the player is not left on an empty scene.
    if (shown_ && !leaving_ && (!panel || panel->state() == WebViewCanvas::State::Closed))
        CloseWebView();
}

void DisplayWebView::CloseWebView() {
    if (leaving_) return;
    // Set before the panel is closed, so neither update() nor a second press can load a scene
    // again.
    leaving_ = true;
    zub::playbuttonsfx();
    if (WebViewCanvas* panel = WebViewCanvas::Instance()) panel->CloseWebView();
    // An unset and an empty last scene are treated alike and fall through to the stored one.
    std::string back = g.lastscene.value_or(std::string());
    if (back.empty())
        if (PreferenceKeysHelper* keys = PreferenceKeysHelper::Instance())
            back = keys->GetPreviousSceneName();
    // Opened directly (no menu before it): the title screen, or the run until there is one.
    if (back.empty())
        back = engine::Resources::resolve("scenes/titlescreen", {".json"}).empty() ? "start"
                                                                                  : "titlescreen";
    zub::loadscene(back);
    engine::logInfo("CloseWebView()");
}
