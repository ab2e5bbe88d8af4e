#pragma once
// The generated resource folder, read once: atlases with their sprites, clip libraries.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct AtlasInfo {
    std::string file;
    nlohmann::json json;
};

struct GeneratedContent {
    std::string root;
    std::vector<AtlasInfo> atlases;
    std::map<std::string, int> pictureCount;  ///< picture name to the number of atlases holding it
    std::vector<nlohmann::json> clipLibraries;
    std::set<std::string> clipNames;
    bool has(const std::string& picture) const { return pictureCount.count(picture) > 0; }
};

/// Loaded on first use from TEST_RESOURCES_DIR.
const GeneratedContent& generated();
/// Base name of a part: without a trailing "copy" and up to four characters after it.
std::string baseName(const std::string& part);
