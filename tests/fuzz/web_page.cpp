// Pages for the in-app web view: parse, then find every section the game may jump to.
#include "engine/webview/web_page.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto page = engine::WebPage::parse(fuzz::bytes(data, size), "legal/fuzz.html");
    if (!page) return 0;
    for (const char* a : {"textBox_priv_a", "textBox_tou_a", "textBox_analytics_a", "textBox_ads_a", "NONE"}) {
        const int at = page->findAnchor(a);
        if (at >= static_cast<int>(page->lines.size())) __builtin_trap();
    }
    return 0;
}
