/*
 * Drives a panel that opens when its object is switched on and switches that object off again once
 * its closing slide ends. onEnable connects the buttons, drops the panel in and takes button level
 * 1; onDisable undoes the connections and the hold. The button handlers mostly share one guard,
 * moving() or closing_, and then open something over the panel: the language menu, a popup made by
 * name, or the legal page through ShowAgreement. The sound button instead flips g.mute and redraws
 * itself from it.
 */
#include "interface/UIsettings.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_animation.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/webview/app_info.hpp"
#include "engine/webview/platform.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"
#include "services/WebViewCanvas.hpp"
#include "state/g.hpp"

// The strings are the names that bindings use, as with resetgame, so a method renamed in C++ has
// to keep its string here.
ENGINE_DEFINE_TYPE(UIsettings, "UIsettings") {
    t.field("buttonlanguage", &UIsettings::buttonlanguage);
    t.field("buttonachievements", &UIsettings::buttonachievements);
    t.field("buttonrate", &UIsettings::buttonrate);
    t.field("buttoninfo", &UIsettings::buttoninfo);
    t.field("buttonsound", &UIsettings::buttonsound);
    t.field("buttonclose", &UIsettings::buttonclose);
    t.field("buttonprivacy", &UIsettings::buttonprivacy);
    t.field("buttonterms", &UIsettings::buttonterms);
    t.field("languagemenu", &UIsettings::languagemenu);
    t.field("ypos", &UIsettings::ypos);
    t.field("QLBannerAnimationDisappear", &UIsettings::QLBannerAnimationDisappear);
    t.method("language", &UIsettings::language);
    t.method("achievements", &UIsettings::achievements);
    t.method("rate", &UIsettings::rate);
    t.method("credits", &UIsettings::credits);
    t.method("sound", &UIsettings::sound);
    t.method("privacy", &UIsettings::privacy);
    t.method("terms", &UIsettings::terms);
    t.method("close", &UIsettings::close);
    t.method("resetgame", &UIsettings::resetgame);
    t.method("ShowAgreement", &UIsettings::ShowAgreement);
    t.method("ShowAgreementInWindow", &UIsettings::ShowAgreementInWindow);
    t.method("OpenPrivacyPolicy", &UIsettings::OpenPrivacyPolicy);
    t.method("OpenTerms", &UIsettings::OpenTerms);
    t.method("CloseWebview", &UIsettings::CloseWebview);
}

void UIsettings::onEnable() {
    zub::disableallbuttons(1);
    zub::enablebuttonsinchildren(go);
    closing_ = false;
    // The buttons are connected afresh on each enable, so the list starts empty and one press
    // reaches its handler once.
    links_.clear();
    // Ties one button to one member function; a button that is not set is skipped, so a scene may
    // leave some out.
    auto link = [this](engine::Ref<engine::UiItem>& b, void (UIsettings::*fn)()) {
        if (engine::UiItem* item = b.get())
            links_.push_back(item->clicked.connect([this, fn](engine::UiItem&) { (this->*fn)(); }));
    };
    link(buttonlanguage, &UIsettings::language);
    link(buttonachievements, &UIsettings::achievements);
    link(buttonrate, &UIsettings::rate);
    link(buttoninfo, &UIsettings::credits);
    link(buttonsound, &UIsettings::sound);
    link(buttonclose, &UIsettings::close);
    link(buttonprivacy, &UIsettings::privacy);
    link(buttonterms, &UIsettings::terms);
    // Taken before the panel is lifted: it is the target of the drop and the height that close
    // restores, so the panel must be at rest when it is enabled.
    ypos = tr->localPosition().y;
    y(ypos + 5.f);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, ypos, 1.f).setEase(engine::Ease::OutBounce);
    refreshsound();
    zub::fadecover(false);
}

void UIsettings::onDisable() {
    links_.clear();
    zub::enableallbuttons(1);
}

bool UIsettings::moving() const {
    return engine::tween::isTweening(*tr);
}

void UIsettings::refreshsound() {
    if (engine::UiItem* b = buttonsound.get())
        zub::setpic(&b->gameObject(), g.mute ? "button_sound_off" : "button_sound_on");
}

void UIsettings::language() {
    if (moving() || closing_) return;
    zub::playbuttonsfx();
    if (engine::GameObject* m = languagemenu.get()) m->setActive(true);
}

void UIsettings::achievements() {
    if (moving() || closing_) return;
    // The copy that zub::make produces is looked up with the suffix "(Clone)", not by the
    // template's bare name; without the suffix this test would miss a list that is already open.
    if (zub::find("popallbadges(Clone)")) return;
    zub::make("popallbadges", 0, 0, nullptr, "all", 0);
}

std::string UIsettings::rateaddress(const std::string& installer) {
    std::string lower = installer;
    // Lower case makes the search below ignore case, so "Amazon" and "AMAZON" both match. The
    // unsigned char parameter matters because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string id = engine::AppInfo::load().packageId;
    if (lower.find("amazon") != std::string::npos) return "amzn://apps/android?p=" + id;
    return "market://details?id=" + id;
}

void UIsettings::rate() {
    if (moving() || closing_) return;
    zub::playbuttonsfx();
    engine::Platform::openUrl(rateaddress(engine::Platform::installerName()));
}

void UIsettings::credits() {
    if (moving() || closing_) return;
    if (zub::find("popcredits(Clone)")) return;
    zub::playbuttonsfx();
    zub::make("popcredits", 0, 0, nullptr, "all", 0);
}

void UIsettings::sound() {
    if (moving() || closing_) return;
    // The switch comes before the click sound and the picture, so both follow the new setting.
    zub::mute(!g.mute);
    zub::playbuttonsfx();
    refreshsound();
}

void UIsettings::privacy() {
    // Beyond what OpenPrivacyPolicy does, the button also records the title screen as g.lastscene
    // and plays the click; terms does the same for its own anchor.
    g.lastscene = "titlescreen";
    zub::playbuttonsfx();
    ShowAgreement("textBox_priv_a");
}

void UIsettings::terms() {
    g.lastscene = "titlescreen";
    zub::playbuttonsfx();
    ShowAgreement("textBox_tou_a");
}

void UIsettings::close() {
    if (moving() || closing_) return;
    // Stays set after the slide has ended and is cleared by the next onEnable.
    closing_ = true;
    zub::playbuttonsfx();
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, tr->localPosition().y + 3.f, 0.3f)
        .setEase(engine::Ease::InQuart)
        .onComplete(
            [this] {
                // Restored before the object is hidden; otherwise the next onEnable would take the
                // raised position, 3 units higher, as the resting one.
                y(ypos);
                go->setActive(false);
            },
            engine::Ref<engine::Object>(this));
    // The cover and the banner start together with the slide and do not wait for its 0.3 s.
    zub::fadecover(true);
    if (engine::TweenAnimation* t = QLBannerAnimationDisappear.get()) {
        t->setEase(engine::Ease::InBounce);
        t->playBackwards();
    }
}

void UIsettings::resetgame() {
    if (moving() || closing_) return;
    if (zub::find("popreset(Clone)")) return;
    zub::make("popreset", 0, 0, nullptr, "all", 0);
    zub::playbuttonsfx();
}

// The link's id in the text has to be an anchor name, as it is passed on unchanged; the link's
// visible text is not used.
void UIsettings::OnTMPLinkClicked(std::string linkID, std::string) {
    ShowAgreement(linkID);
}

void UIsettings::ShowAgreement(std::string anchor) {
    if (WebViewCanvas* panel = WebViewCanvas::Instance())
        panel->OpenTermsWebView(anchor);
    else
        zub::trace("UIsettings: no legal-page panel to open " + anchor);
}

void UIsettings::ShowAgreementInWindow(int anchor) {
    // Checked before the cast, so AnchorName gets only values from textBox_priv_a up to the one
    // before NONE; -1, for example, is traced and dropped.
    if (anchor < WebViewCanvas::textBox_priv_a || anchor >= WebViewCanvas::NONE) {
        zub::trace("UIsettings: no legal section " + std::to_string(anchor));
        return;
    }
    ShowAgreement(WebViewCanvas::AnchorName(static_cast<WebViewCanvas::Anchor>(anchor)));
}

void UIsettings::OpenPrivacyPolicy() {
    ShowAgreement("textBox_priv_a");
}

void UIsettings::OpenTerms() {
    ShowAgreement("textBox_tou_a");
}

void UIsettings::CloseWebview() {
    if (WebViewCanvas* panel = WebViewCanvas::Instance()) panel->CloseWebView();
}
