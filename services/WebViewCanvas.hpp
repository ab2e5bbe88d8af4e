#pragma once
// The persistent legal-page panel: slides up from the bottom edge over a full-screen blocker and
// shows the in-app web view in its region, scrolled to a section. The address is the translation
// of a localisation term (each language may point at its own page); offline, the page text
// shipped with the game is shown under that address. The slides run on unscaled time, so the
// panel works over a paused game.
//
// Safe by construction: only https addresses, only the known section anchors (never any script
// built from one), at most one web view (an open while one is open, opening or closing is
// ignored), a close cancels an opening, and a page that never reports loaded stops being waited
// for after kLoadTimeoutSeconds.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class WebView;
}  // namespace engine

class WebViewCanvas : public engine::Behaviour {
    ENGINE_TYPE(WebViewCanvas, engine::Behaviour)

    /// The page sections; the names are the anchors.
    enum Anchor { textBox_priv_a = 0, textBox_tou_a = 1, textBox_analytics_a = 2, textBox_ads_a = 3, NONE = 4 };
    static const char* AnchorName(Anchor anchor);

    enum class State { Closed, Opening, Open, Closing };

    static constexpr double kSlideSeconds = 0.25;
    /// Unscaled seconds to wait for the page-loaded callback before giving up on the jump.
    static constexpr double kLoadTimeoutSeconds = 10.0;

    std::string AgreementTerm = "Dev/AgreementURL";
    /// Resource key of the page text shown without a network.
    std::string FallbackTermsHTML = "legal/priv_tou";
    /// The panel that slides in; its rectangle's height is the slide distance.
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::RectTransform> WebViewRegion;
    engine::Ref<engine::CanvasGroup> Blocker;
    /// The close button's image and the picture it shows (from the loaded atlases).
    engine::Ref<engine::Image> CloseImage;
    std::string ClosePicture = "buttonclose";

    /// The live panel; null when none.
    static WebViewCanvas* Instance();

    /// The page address: the term's translation made https, with "/" after a bare path; empty
    /// (logged) when the translation is not a usable https address.
    std::string AgreementURL() const;
    /// The address rule on its own: "http://" becomes "https://"; "/" is appended to a bare path
    /// (not after a file name, a query or a fragment); nullopt when not an accepted address.
    static std::optional<std::string> agreementAddress(std::string_view translation);
    /// AgreementURL, then "#" and the anchor when the anchor is a known one; an unknown anchor is
    /// refused (logged) and gives the address alone.
    std::string GetAnchorURL(const std::string& anchor) const;

    /// Opens the legal page at a section (empty: the top). Online it loads the address; offline
    /// the shipped page text under it. Unknown anchors are refused (logged).
    void OpenTermsWebView(const std::string& anchor);
    void OpenTermsWebView(Anchor anchor) { OpenTermsWebView(std::string(AnchorName(anchor))); }
    /// Opens any accepted address at a known anchor (or none).
    void OpenWebView(const std::string& url, const std::string& anchor);
    /// Opens page text under a base address at a known anchor (or none).
    void OpenWebViewHTML(const std::string& url, const std::string& html, const std::string& anchor);
    /// Slides the panel out and removes the web view; cancels an opening. Harmless when closed.
    void CloseWebView();

    /// The screen rectangle of the web view's region (pixels, origin bottom-left).
    engine::Rect Region() const;
    /// sin(t × π/2).
    static float EaseOut(float t);

    State state() const { return state_; }
    /// The live web view; null while closed.
    engine::WebView* webView() const;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// Ends whatever is open or moving at once (the panel's object went inactive).
    void closeNow();
    bool beginOpen(const std::string& anchor);
    engine::Routine openRoutine(std::string url, std::string html, bool isHtml, std::string anchor);
    engine::Routine closeRoutine();
    engine::Routine transition(float fromY, float toY, float fromAlpha, float toAlpha, double seconds);
    void applySlide(float y, float alpha);
    float offscreenY() const;
    void showClosePicture();
    void layWebView();

    engine::Ref<engine::WebView> webView_;
    State state_ = State::Closed;
    engine::RoutineHandle routine_;
    bool loaded_ = false;
    bool loadFailed_ = false;
};
