// Counts what the boot preloader will count in a resource folder (atlases, their named
// pictures, one for the summary, clip libraries, their clips, part animations, sounds present)
// and writes it to settings/preload.json, so the loading bar ends exactly full.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "state/g.hpp"

namespace fs = std::filesystem;

namespace {
nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a missing, empty or malformed file comes back as a discarded
    // value, which both loops in main test for and skip.
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder gives an empty list, so it adds nothing to the count and the run goes on.
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: preloadcount RESOURCE_DIR\n");
        return 2;
    }
    fs::path root = argv[1];
    long count = 0;
    for (const fs::path& p : jsonFiles(root / "atlas")) {
        nlohmann::json j = readJson(p);
        if (j.is_discarded() || !j.is_object()) continue;
        // The atlas counts before its pictures are looked at, so one skipped by the test below
        // still adds 1. An atlas with three sprites, one of them with an empty name, adds 1 + 2 =
        // 3.
        ++count;
        std::string name = j.value("name", p.stem().string());
        if (name.find('@') != std::string::npos || !j.contains("sprites") ||
            !j["sprites"].is_array())
            continue;
        for (auto& s : j["sprites"])
            if (s.is_object() && s.contains("name") && s["name"].is_string() &&
                !s["name"].get<std::string>().empty())
                ++count;
    }
    ++count;  // the summary step after the pictures
    for (const fs::path& p : jsonFiles(root / "animations")) {
        nlohmann::json j = readJson(p);
        if (j.is_discarded() || !j.is_object()) continue;
        // Same scheme as the atlases: 1 for the library, then 1 for each clip with a non-empty
        // name.
        ++count;
        if (!j.contains("clips") || !j["clips"].is_array()) continue;
        for (auto& c : j["clips"])
            if (c.is_object() && c.contains("name") && c["name"].is_string() &&
                !c["name"].get<std::string>().empty())
                ++count;
    }
    // These names count without a look at the disk, unlike the sounds below.
    count += static_cast<long>(g.zubaninames.size());
    std::error_code ec;
    // A sound present as both .wav and .ogg counts once; one with neither adds nothing.
    for (const std::string& s : g.sfxnames)
        if (fs::exists(root / "audio" / (s + ".wav"), ec) ||
            fs::exists(root / "audio" / (s + ".ogg"), ec))
            ++count;
    fs::create_directories(root / "settings", ec);
    std::ofstream out(root / "settings" / "preload.json");
    out << nlohmann::json{{"usualElementCount", count}}.dump() << "\n";
    std::printf("preloadcount: %ld elements\n", count);
    // A file that could not be opened leaves the stream failed, which gives exit code 1.
    return out ? 0 : 1;
}
