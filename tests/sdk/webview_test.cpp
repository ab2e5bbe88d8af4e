/*
 * Covers the web view from the address rules up to the component. An address is normalised or
 * refused, a page is parsed into styled lines with anchors, and the view shows a window of those
 * lines through a text target on its own object. Its callbacks are held back until the engine
 * ticks, so the component tests collect them in one event list and compare it after a tick. The
 * platform queries are checked for their desktop answers.
 */
#include <gtest/gtest.h>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/l10n/text_target.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/webview/platform.hpp"
#include "engine/webview/web_page.hpp"
#include "engine/webview/web_view.hpp"
#include "engine/webview/webview_types.hpp"

namespace {

using namespace engine;

// A refused address comes back as an empty optional. An accepted one keeps its path and fragment,
// and only a plain http scheme is rewritten.
TEST(WebAddress_Rules, OnlyHttpsAndHttpUpgraded) {
    struct Case {
        const char* in;
        const char* out;  // null: refused
    };
    const Case cases[] = {
        {"https://headhopper.example/legal/", "https://headhopper.example/legal/"},
        {"http://headhopper.example/legal", "https://headhopper.example/legal"},
        {"https://headhopper.example/legal/#textBox_tou_a",
         "https://headhopper.example/legal/#textBox_tou_a"},
        {"file:///android_asset/priv_tou_cached.html", nullptr},
        {"javascript:alert(1)", nullptr},
        {"HTTP://shout.example/", nullptr},
        {"https://", nullptr},
        {"https://user@evil.example/", nullptr},
        {"https://a.example/x'); location.replace('y", nullptr},
        {"https://a.example/<script>", nullptr},
        {"https://a.example/with space", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        auto r = normalizeWebAddress(c.in);
        if (c.out) {
            // Has to stop the test here, because reading an empty optional on the next line is
            // undefined.
            ASSERT_TRUE(r);
            EXPECT_EQ(*r, c.out);
        } else {
            EXPECT_FALSE(r);
        }
    }
}

// Names must match exactly: another case, a shortened name or a trailing space is not accepted.
// "NONE" counts as known although the shipped page has no such section, so a known anchor may
// still not be found.
TEST(WebAnchor_Rules, OnlyTheKnownSections) {
    for (const char* a :
         {"textBox_priv_a", "textBox_tou_a", "textBox_analytics_a", "textBox_ads_a", "NONE"})
        EXPECT_TRUE(isKnownAnchor(a)) << a;
    for (const char* a : {"", "none", "textBox_priv", "');alert(1);('", "textBox_priv_a "})
        EXPECT_FALSE(isKnownAnchor(a)) << a;
}

TEST(WebPage_Parse, ShippedLegalPageHasEverySection) {
    Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/../content");
    auto text = Resources::loadText("legal/priv_tou", {".html"});
    ASSERT_TRUE(text);
    auto page = WebPage::parse(*text, "legal/priv_tou");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->title.empty());
    EXPECT_EQ(page->lines.front().style, WebLineStyle::Title);
    // Starting at -1 lets one comparison check two things: the anchor exists, as a missing one
    // gives -1, and the sections come in this order.
    int last = -1;
    for (const char* a :
         {"textBox_priv_a", "textBox_tou_a", "textBox_analytics_a", "textBox_ads_a"}) {
        SCOPED_TRACE(a);
        int at = page->findAnchor(a);
        ASSERT_GT(at, last);
        EXPECT_EQ(page->lines[at].style, WebLineStyle::Heading);
        last = at;
    }
    EXPECT_EQ(page->findAnchor("NONE"), -1);
    // The paragraph is never closed, and badly nested markup gives no page at all instead of a
    // partial one.
    EXPECT_FALSE(WebPage::parse("<html><body><p>unclosed</body></html>", "test"));
}

TEST(WebPage_Parse, DeepMarkupIsCutWithOneLine) {
    // Nesting far deeper than the stack allows, in blocks and inside a line.
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // The depth limit is met twice, by blocks around a paragraph and by bold tags inside a line.
    // The second paragraph sits at a shallow level after the first cut, so its text shows that
    // parsing goes on past what was dropped.
    const std::string html = "<html><body>" + repeat("<div>", 100000) + "<p>lost</p>" +
                             repeat("</div>", 100000) + "<p>kept " + repeat("<b>", 100000) +
                             "lost" + repeat("</b>", 100000) + "</p></body></html>";
    testkit::LogCapture log;
    auto page = WebPage::parse(html, "deep.html");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->lines.size(), 1u);
    // The text after the space was cut, and the space left at the end is trimmed.
    EXPECT_EQ(page->lines[0].text, "kept");
    // Two places go too deep, but the page is reported only once.
    EXPECT_EQ(log.count("WebPage: deep.html nests markup deeper than 64 levels"), 1);
}

// Keeps the last text the view wrote. Nothing hands it to the view: being a text target on the
// same object is enough.
class TextSink : public Component, public TextTarget {
    ENGINE_TYPE(TextSink, Component)
    void setText(const std::string& t) override { text = t; }
    std::string text;
};

}  // namespace

// Placed at file scope, between the two unnamed namespaces; the class can still be named here
// because the members of an unnamed namespace are visible in the rest of the file.
ENGINE_DEFINE_TYPE(TextSink, "WebTextSink") {}

namespace {

// Builds one object with the text sink and the view, and turns every callback into a line of the
// event list, so that tests can check both the content and the order.
class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerWebViewTypes();
        Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/../content");
        sdkCallbacks(engine);
        auto* go = GameObject::create("webview");
        sink = go->addComponent<TextSink>();
        view = go->addComponent<WebView>();
        // The callbacks are matched by position and take the same argument type, so swapping two
        // would still compile and only mislabel the events.
        view->setCallbacks({[this](const std::string& u) { events.push_back("started " + u); },
                            [this](const std::string& u) { events.push_back("loaded " + u); },
                            [this](const std::string& e) { events.push_back("error " + e); },
                            [this](const std::string& m) { events.push_back("message " + m); },
                            [this](const std::string& u) { events.push_back("hooked " + u); }});
    }
    Engine engine;
    WebView* view = nullptr;
    TextSink* sink = nullptr;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, WebView_LegalAddressIsAnsweredByTheShippedPage) {
    EXPECT_TRUE(view->loadUrl("http://headhopper.example/legal#textBox_tou_a"));
    EXPECT_FALSE(view->loaded());
    EXPECT_TRUE(events.empty());  // callbacks wait for the tick
    engine.tick();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "loaded https://headhopper.example/legal#textBox_tou_a");
    EXPECT_TRUE(view->loaded());
    // The fragment of the address chose the first visible line; no separate jump was made.
    EXPECT_EQ(view->page().lines[view->firstVisibleLine()].anchor, "textBox_tou_a");
    // A reverse search that may only begin at position 0 is a test for "starts with".
    EXPECT_EQ(sink->text.rfind("<b>Terms of use</b>", 0), 0u) << sink->text;

    EXPECT_TRUE(view->jumpToAnchor("textBox_priv_a"));
    EXPECT_FALSE(view->jumpToAnchor("NONE"));  // no such section: stays
    EXPECT_EQ(view->page().lines[view->firstVisibleLine()].anchor, "textBox_priv_a");
    EXPECT_FALSE(view->jumpToAnchor("');alert(1);//"));

    view->setLinesPerScreen(5);
    view->scrollBy(100000);
    // Scrolling stops when the last five lines fill the screen, so the first visible line is the
    // line count minus 5; upwards it stops at 0.
    EXPECT_EQ(view->firstVisibleLine(), static_cast<int>(view->page().lines.size()) - 5);
    view->scrollBy(-100000);
    EXPECT_EQ(view->firstVisibleLine(), 0);
    view->setVisible(false);
    // Hiding the view empties the text target.
    EXPECT_EQ(sink->text, "");
}

// Both loads return false but report differently. The refused address gives a single error, while
// the well-formed one is started and then fails for want of a network: 1 + 2 = 3 events.
TEST_F(WebViewTest, WebView_RefusedAndOfflineAddressesReportErrors) {
    EXPECT_FALSE(view->loadUrl("file:///etc/passwd"));
    EXPECT_FALSE(view->loadUrl("https://elsewhere.example/"));
    engine.tick();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].rfind("error refused address", 0), 0u);
    EXPECT_EQ(events[1], "started https://elsewhere.example/");
    EXPECT_EQ(events[2].rfind("error no network", 0), 0u);
    EXPECT_FALSE(view->loaded());
}

TEST_F(WebViewTest, WebView_HtmlLinksUserAgentAndNoCallbackAfterDestroy) {
    EXPECT_TRUE(
        view->loadHtml("<html><body><h2 id=\"textBox_ads_a\">Ads</h2><p>x</p></body></html>",
                       "http://headhopper.example/legal/"));
    view->requestUserAgent();
    view->openLink("https://headhopper.example/contact/");
    // Leaves no trace in the list below: a link whose address is refused does not reach the hook.
    view->openLink("javascript:void(0)");
    engine.tick();
    EXPECT_EQ(events, (std::vector<std::string>{"started https://headhopper.example/legal/",
                                                "loaded https://headhopper.example/legal/",
                                                std::string("message ua=") + WebView::kUserAgent,
                                                "hooked https://headhopper.example/contact/"}));
    events.clear();
    // The answer is already on its way when the object is destroyed, and it must be dropped
    // instead of reaching a view that is gone. The list was cleared first so that only this
    // request could fill it.
    view->requestUserAgent();
    engine::destroy(&view->gameObject());
    engine.tick();
    EXPECT_TRUE(events.empty());
}

TEST(Platform_Desktop, AnswersNone) {
    EXPECT_EQ(Platform::installerName(), "");
    EXPECT_FALSE(Platform::isAppInstalled("com.example.other"));
    EXPECT_FALSE(Platform::isNetworkReachable());
    EXPECT_FALSE(Platform::openUrl("market://details?id=com.example"));
    EXPECT_FALSE(Platform::openUrl("file:///etc/passwd"));
    // The one query that must have an answer on a desktop; the others report nothing or refuse.
    EXPECT_FALSE(Platform::runtimePlatform().empty());
}

}  // namespace
