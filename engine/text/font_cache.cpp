#include "engine/text/font_cache.hpp"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace engine::text_detail {
namespace {

struct Cache {
    bool initTried = false;
    bool initOk = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    // Font files found, by resource root and key: every label lays out through here, and a
    // lookup on disk per run of text was a good share of a label's first layout.
    std::map<std::pair<std::string, std::string>, std::filesystem::path> found;
    // The bytes of each font file, read once: opened from a file, FreeType seeks and reads it a
    // few bytes at a time for every size, tens of thousands of calls over the boot.
    std::map<std::string, std::string> files;
    ~Cache() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

bool ensureInit() {
    Cache& c = cache();
    if (!c.initTried) {
        c.initTried = true;
        c.initOk = TTF_WasInit() || TTF_Init() == 0;
        if (!c.initOk)
            logError(LogModule::Text, std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    return c.initOk;
}

std::filesystem::path resolveFont(const std::string& key) {
    Cache& c = cache();
    auto k = std::make_pair(Resources::root().string(), key);
    if (auto it = c.found.find(k); it != c.found.end()) return it->second;
    auto path = Resources::resolve(key, {".ttf", ".otf"});
    if (!path.empty()) c.found.emplace(std::move(k), path);  // a missing one may appear later
    return path;
}

}  // namespace

bool fontExists(const std::string& key) {
    return !resolveFont(key).empty();
}

TTF_Font* font(const std::string& key, int pixelSize) {
    if (!ensureInit()) return nullptr;
    Cache& c = cache();
    pixelSize = std::max(pixelSize, 1);
    const auto path = resolveFont(key);
    if (path.empty()) {
        if (c.reported.insert(key).second)
            logError(LogModule::Text, "font '" + key + "' not found");
        return nullptr;
    }
    auto k = std::make_pair(path.string(), pixelSize);
    if (auto it = c.fonts.find(k); it != c.fonts.end()) return it->second;
    auto file = c.files.find(k.first);
    if (file == c.files.end()) {
        std::optional<std::string> bytes = Resources::loadText(key, {".ttf", ".otf"});
        file = c.files.emplace(k.first, bytes ? std::move(*bytes) : std::string()).first;
    }
    // The bytes outlive the font: both stay in the cache until closeAllFonts.
    SDL_RWops* rw =
        file->second.empty()
            ? nullptr
            : SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f && c.reported.insert(key).second)
        logError(LogModule::Text, "font '" + k.first + "' could not be opened: " +
                                      (rw ? TTF_GetError() : "the file cannot be read"));
    c.fonts.emplace(k, f);
    return f;
}

void closeAllFonts() {
    Cache& c = cache();
    for (auto& [k, f] : c.fonts)
        if (f) TTF_CloseFont(f);
    c.fonts.clear();
    c.files.clear();
    c.reported.clear();
    c.found.clear();
}

}  // namespace engine::text_detail
