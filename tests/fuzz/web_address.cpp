// Addresses handed to the web view and the system browser: the https rule, the page of an
// address, the known sections, and opening outside the game.
#include "engine/webview/platform.hpp"
#include "engine/webview/web_page.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view url = fuzz::bytes(data, size);
    if (auto ok = engine::normalizeWebAddress(url)) {
        if (!ok->starts_with("https://")) __builtin_trap();
        // An accepted address stays accepted, unchanged.
        if (engine::normalizeWebAddress(*ok) != ok) __builtin_trap();
        (void)engine::pageOf(*ok);
    }
    (void)engine::pageOf(url);
    (void)engine::isKnownAnchor(url);
    (void)engine::Platform::openUrl(url);
    return 0;
}
