// Language files: the list (l10n/languages.json) before a NUL byte, the English table
// (l10n/en.json) after it; without a NUL the input is the table and the list names English and
// Spanish. Looks terms up in every listed language, as labels do.
#include "engine/l10n/localization.hpp"
#include "engine/scene/resources.hpp"
#include "fuzz_support.hpp"

namespace {
fuzz::Scratch& scratch() {
    static fuzz::Scratch s("localization");
    return s;
}
constexpr std::string_view kList =
    R"({"default": "en", "languages": [{"name": "English", "code": "en"},
       {"name": "Español", "code": "es"}]})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    engine::Resources::setRoot(scratch().root());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::bytes(data, size);
    const bool hasList = in.find('\0') != std::string_view::npos;
    const auto [list, table] = fuzz::splitAtNul(in);
    scratch().clear();
    scratch().write("l10n/languages.json", hasList ? list : kList);
    scratch().write("l10n/en.json", hasList ? table : list);
    using engine::Localization;
    Localization::reload();
    std::vector<std::string> codes;
    for (const engine::Language& l : Localization::languages())
        codes.push_back(l.code);
    for (const std::string& code : codes) {
        Localization::setCurrentLanguage(code);
        (void)Localization::isRightToLeft();
        (void)Localization::currentLanguageName();
        for (const char* term : {"$coach", "$multiplier", "", "{0}"})
            (void)Localization::translate(term, {"1", "two"});
    }
    Localization::reload();
    return 0;
}
