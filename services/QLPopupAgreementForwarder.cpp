/*
 * Turns link clicks and button presses into calls on the current WebViewCanvas, which it looks up
 * afresh each time, so it holds no pointer that could go stale. Link ids and anchors are passed on
 * unchecked, because the panel itself refuses unknown ones.
 */
#include "services/QLPopupAgreementForwarder.hpp"

#include "engine/core/log.hpp"

ENGINE_DEFINE_TYPE(QLPopupAgreementForwarder, "QLPopupAgreementForwarder") {
    using F = QLPopupAgreementForwarder;
    // The bound OnLinkClicked is the one-argument form. The casts pick the string overloads, since
    // ShowAgreement and ShowAgreementInWindow also accept an Anchor.
    t.method("OnLinkClicked", &F::OnLinkClickedId)
        .method("ShowAgreement", static_cast<void (F::*)(const std::string&)>(&F::ShowAgreement))
        .method("ShowAgreementInWindow",
                static_cast<void (F::*)(const std::string&)>(&F::ShowAgreementInWindow))
        .method("OpenTerms", &F::OpenTerms)
        .method("OpenPrivacyPolicy", &F::OpenPrivacyPolicy)
        .method("CloseWebview", &F::CloseWebview);
}

namespace {

WebViewCanvas* panel() {
    WebViewCanvas* c = WebViewCanvas::Instance();
    if (!c) engine::logError("QLPopupAgreementForwarder: there is no legal-page panel");
    return c;
}

}  // namespace

void QLPopupAgreementForwarder::OnLinkClicked(const std::string& linkId, const std::string&) {
    if (WebViewCanvas* c = panel()) c->OpenTermsWebView(linkId);
}

void QLPopupAgreementForwarder::ShowAgreement(const std::string& anchor) {
    if (WebViewCanvas* c = panel()) c->OpenTermsWebView(anchor);
}

void QLPopupAgreementForwarder::ShowAgreementInWindow(const std::string& anchor) {
    if (WebViewCanvas* c = panel()) c->OpenTermsWebView(anchor);
}

void QLPopupAgreementForwarder::OpenTerms() {
    // The enum value selects the Anchor overload, which converts it with AnchorName and passes
    // "textBox_tou_a" to the string overload.
    ShowAgreement(WebViewCanvas::textBox_tou_a);
}

void QLPopupAgreementForwarder::OpenPrivacyPolicy() {
    ShowAgreement(WebViewCanvas::textBox_priv_a);
}

void QLPopupAgreementForwarder::CloseWebview() {
    if (WebViewCanvas* c = panel()) c->CloseWebView();
}
