/*
 * Parses the atlas and animation JSON under the test resource folder on the first call and hands
 * the same read-only result to each later caller. A missing folder leaves its lists empty. A file
 * that does not parse stays in the lists as a discarded JSON value, so a test can still see that
 * it was there.
 */
#include "content_fixture.hpp"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

const GeneratedContent& generated() {
    static const GeneratedContent c = [] {
        GeneratedContent g;
        g.root = TEST_RESOURCES_DIR;
        std::vector<fs::path> files;
        if (fs::is_directory(g.root + "/atlas"))
            for (auto& e : fs::directory_iterator(g.root + "/atlas"))
                if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory iteration has no specified order; sorting makes the atlas order repeatable.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::ifstream in(f);
            AtlasInfo a{f.string(), nlohmann::json::parse(in, nullptr, false)};
            if (a.json.is_object())
                for (auto& s : a.json["sprites"])
                    g.pictureCount[s["name"].get<std::string>()]++;
            g.atlases.push_back(std::move(a));
        }
        if (fs::is_directory(g.root + "/animations"))
            for (auto& e : fs::directory_iterator(g.root + "/animations")) {
                std::ifstream in(e.path());
                auto lib = nlohmann::json::parse(in, nullptr, false);
                if (lib.is_object())
                    for (auto& clip : lib["clips"])
                        g.clipNames.insert(clip["name"].get<std::string>());
                g.clipLibraries.push_back(std::move(lib));
            }
        return g;
    }();
    return c;
}

std::string baseName(const std::string& part) {
    // tail is the number of characters after "copy": "armcopy12" matches at tail 2, where at is 9
    // - 4 - 2 = 3. The length check keeps at least one character in front.
    for (size_t tail = 0; tail <= 4; ++tail) {
        if (part.size() < 5 + tail) break;
        size_t at = part.size() - 4 - tail;
        if (part.compare(at, 4, "copy") == 0) return part.substr(0, at);
    }
    return part;
}
