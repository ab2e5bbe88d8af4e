#include "engine/text/font_cache.hpp"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace engine::text_detail {
namespace {

struct Cache {
    bool initTried = false;
    bool initOk = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    // Under `root`: the font files found by key, and the fonts given by key and size. Every
    // label asks for its faces several times a layout, and a lookup on disk per run was a good
    // share of a label's first layout; keyed by the key alone, the lookups copy no string.
    std::string root;
    std::unordered_map<std::string, std::filesystem::path> found;
    std::unordered_map<std::string, std::vector<std::pair<int, TTF_Font*>>> given;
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

// Forgets what was found under another resource root.
void followRoot(Cache& c) {
    const std::string& root = Resources::root().native();
    if (root == c.root) return;
    c.root = root;
    c.found.clear();
    c.given.clear();
}

// The font file of `key`; null when there is none (a missing one may appear later).
const std::filesystem::path* resolveFont(const std::string& key) {
    Cache& c = cache();
    followRoot(c);
    if (auto it = c.found.find(key); it != c.found.end()) return &it->second;
    auto path = Resources::resolve(key, {".ttf", ".otf"});
    if (path.empty()) return nullptr;
    return &c.found.emplace(key, std::move(path)).first->second;
}

// Opens `key`, found at `path`, at `pixelSize`: once per file and size.
TTF_Font* open(Cache& c, const std::string& key, const std::filesystem::path& path,
               int pixelSize) {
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

}  // namespace

bool fontExists(const std::string& key) {
    return resolveFont(key) != nullptr;
}

TTF_Font* font(const std::string& key, int pixelSize) {
    if (!ensureInit()) return nullptr;
    Cache& c = cache();
    pixelSize = std::max(pixelSize, 1);
    followRoot(c);
    // Given before under this root: its file was found then.
    if (auto given = c.given.find(key); given != c.given.end())
        for (const auto& [size, f] : given->second)
            if (size == pixelSize) return f;
    const std::filesystem::path* path = resolveFont(key);
    if (!path) {
        if (c.reported.insert(key).second)
            logError(LogModule::Text, "font '" + key + "' not found");
        return nullptr;
    }
    TTF_Font* f = open(c, key, *path, pixelSize);
    // Kept too when it failed: it is not tried again, as by path.
    c.given[key].emplace_back(pixelSize, f);
    return f;
}

void closeAllFonts() {
    Cache& c = cache();
    for (auto& [k, f] : c.fonts)
        if (f) TTF_CloseFont(f);
    c.fonts.clear();
    c.files.clear();
    c.reported.clear();
    c.root.clear();
    c.found.clear();
    c.given.clear();
}

}  // namespace engine::text_detail
