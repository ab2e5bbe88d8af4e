#pragma once
// The legal-page scene "QLusageagreementscreen": on its first frame it picks the section from
// the preference "isPrivacyPolicy" ("True": privacy, anything else: terms), builds the page
// address (online page or the copy inside the app, with the section), and shows the page in the
// legal-page panel. When the panel is closed, or CloseWebView() is called, it goes back to the
// scene in g.lastscene (else the stored previous menu scene, else the title screen or the run).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class DisplayWebView : public engine::Behaviour {
    ENGINE_TYPE(DisplayWebView, engine::Behaviour)

    static constexpr const char* kShippedPage = "file:///android_asset/priv_tou_cached.html";

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    /// Cleared when the page address is built.
    bool firstFailure = true;

    /// The address built on the first frame (empty before).
    const std::string& address() const { return address_; }

    /// Plays the button sound, closes the panel and loads the last menu scene.
    void CloseWebView();

    void awake() override;
    void start() override;
    void update() override;

private:
    std::string address_;
    bool shown_ = false;
    bool leaving_ = false;
};
