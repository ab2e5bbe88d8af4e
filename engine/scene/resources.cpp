/*
 * Maps short keys to files under one process-wide root folder. Text loads go through resolve(),
 * which checks the key and then tries the extensions in the order given, the first regular file
 * winning. Folder listing makes the same key check and gives back names in key form. Refused keys
 * are logged, while a file that isn't there gives an empty result without a log line.
 */
#include "engine/scene/resources.hpp"

#include <cstdio>

#include "engine/core/log.hpp"

namespace engine {
namespace {
// A function-local static is built at first use, so setRoot() works even when called while other
// files' statics are being initialised.
std::filesystem::path& rootPath() {
    static std::filesystem::path p = "resources";
    return p;
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) {
    rootPath() = std::move(root);
}
const std::filesystem::path& Resources::root() {
    return rootPath();
}

bool Resources::isSafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    if (key.find(':') != std::string_view::npos) return false;  // drive letters, URLs
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        std::string_view part =
            key.substr(start, end == std::string_view::npos ? key.size() - start : end - start);
        // Only a whole part counts: "a/../b" splits into "a", ".." and "b" and is refused, while
        // "a..b" is one part and passes.
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::filesystem::path Resources::resolve(std::string_view key,
                                         std::initializer_list<std::string_view> extensions) {
    if (!isSafeKey(key)) {
        logError(LogModule::Scene, "resources: refused key '" + std::string(key) +
                                       "' (must stay inside the resource folder)");
        return {};
    }
    std::filesystem::path base = root() / std::string(key);
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::filesystem::path p = base;
        // += adds the text as it stands, so "v1.2" with ".json" gives "v1.2.json";
        // replace_extension would drop the ".2".
        p += std::string(ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::optional<std::string> Resources::loadText(std::string_view key,
                                               std::initializer_list<std::string_view> extensions) {
    std::filesystem::path p = resolve(key, extensions);
    if (p.empty()) return std::nullopt;
    // One read into a string of the file's size: a stream copy through a string buffer cost a
    // tenth of the boot, which reads a thousand files.
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    if (!ec) out.resize(static_cast<size_t>(size));
    // Cuts the string to the bytes really read. If the size could not be taken, out is still empty
    // here and the loop below reads the whole file.
    out.resize(std::fread(out.data(), 1, out.size(), f));
    // A file that grew since its size was taken is read to its end.
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        out.append(chunk, n);
    // Asked before fclose, after which f may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

std::vector<std::string> Resources::listFolder(std::string_view folderKey,
                                               std::initializer_list<std::string_view> extensions) {
    if (!isSafeKey(folderKey)) {
        logError(LogModule::Scene,
                 "resources: refused folder key '" + std::string(folderKey) + "'");
        return {};
    }
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::path dir = root() / std::string(folderKey);
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        for (std::string_view want : extensions)
            if (ext == want) {
                out.push_back(std::string(folderKey) + "/" + entry.path().stem().string());
                break;
            }
    }
    std::sort(out.begin(), out.end());
    // Two wanted extensions with one stem, such as a.png and a.jpg, give the key twice; unique
    // drops only neighbours, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
