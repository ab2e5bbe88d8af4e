#pragma once
// Forwards the agreement pop-up's links and buttons to the legal-page panel
// (WebViewCanvas::Instance()); does nothing, logged, while there is no panel.
#include <string>

#include "engine/core/component.hpp"
#include "services/WebViewCanvas.hpp"

class QLPopupAgreementForwarder : public engine::Behaviour {
    ENGINE_TYPE(QLPopupAgreementForwarder, engine::Behaviour)

    /// A link of the pop-up's text was clicked: opens the page at the section its id names.
    void OnLinkClicked(const std::string& linkId, const std::string& linkText);
    /// The text label's bound form (the link id alone).
    void OnLinkClickedId(const std::string& linkId) { OnLinkClicked(linkId, {}); }
    void ShowAgreement(const std::string& anchor);
    void ShowAgreement(WebViewCanvas::Anchor anchor) { ShowAgreement(std::string(WebViewCanvas::AnchorName(anchor))); }
    void ShowAgreementInWindow(const std::string& anchor);
    void ShowAgreementInWindow(WebViewCanvas::Anchor anchor) {
        ShowAgreementInWindow(std::string(WebViewCanvas::AnchorName(anchor)));
    }
    /// Opens the terms of use.
    void OpenTerms();
    /// Opens the privacy policy.
    void OpenPrivacyPolicy();
    void CloseWebview();
};
