// Rich-text markup (label texts, translated terms): parse, strip, and lay out with the game's
// fonts, left to right, right to left and fitted to a box.
#include "engine/scene/resources.hpp"
#include "engine/text/rich_text_parser.hpp"
#include "engine/text/text_layout.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    engine::Resources::setRoot(GAME_RESOURCES_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup = fuzz::bytes(data, size);
    (void)engine::parseRichText(markup, "fuzz");
    (void)engine::stripRichText(markup);
    engine::TextLayoutParams params;
    params.owner = "fuzz";
    (void)engine::buildTextLayout(markup, params);
    params.rightToLeft = true;
    params.alignment = engine::TextAlignment::UpperRight;
    (void)engine::buildTextLayout(markup, params);
    // In a small box: shrunk, then wrapped.
    params.maxWidth = 0.6f;
    params.minFontSize = 0.1f;
    params.wrap = true;
    (void)engine::buildTextLayout(markup, params);
    return 0;
}
