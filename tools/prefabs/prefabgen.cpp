// prefabgen: writes the templates that follow from the state tables rather than by hand, into
// RESOURCE_DIR/prefabs/ (after the art is generated):
//   enN.json       every person kind "en1" .. "en59" (the companion "en28" among them) and
//   bonusN.json    the bonus holders "bonus1" .. "bonus9": the people class (or the class of the
//                  kind in kPersonClass), its idle act named like the kind, and the child
//                  "headcollider" (tag and physics layer "head"): a trigger over the top of the
//                  head, as wide as the kind (g.allwid) and reaching down from its height
//                  (g.allhei), so the runner lands on top of the head
// Deterministic: the same tables give the same files.
//
//   prefabgen RESOURCE_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "state/g.hpp"

namespace fs = std::filesystem;
// Keys keep the order written, so the files read like the hand-written templates.
using json = nlohmann::ordered_json;

namespace {

// Size of a kind missing from the tables: the generated art's default figure.
constexpr float kDefaultWid = 0.9f, kDefaultHei = 1.5f;
// The head collider covers this share of the height, at most kHeadMax units.
constexpr float kHeadShare = 0.4f, kHeadMax = 0.6f;

// Kinds whose class is not the plain people base (the walkers and riders bring their own).
const std::map<std::string, std::string> kPersonClass = {
    {"en11", "movingenemy"},   {"en31", "movingenemy"},   {"en35", "movingenemy"},
    {"en58", "movingenemy"},   {"en59", "movingenemy"},   {"en29", "movingpindo"},
    {"bonus1", "movingenemy"}, {"bonus2", "movingenemy"}, {"bonus3", "movingenemy"},
    {"bonus4", "movingenemy"}, {"bonus5", "movingenemy"}, {"bonus6", "movingenemy"},
    {"bonus7", "movingenemy"}, {"bonus8", "movingenemy"}, {"bonus9", "movingenemy"}};

double round3(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

bool writeJson(const fs::path& p, const json& j) {
    std::ofstream f(p, std::ios::binary);
    f << j.dump(1) << "\n";
    if (!f) std::fprintf(stderr, "prefabgen: cannot write %s\n", p.string().c_str());
    return bool(f);
}

json person(const std::string& kind) {
    const float w = g.allwid.count(kind) ? g.allwid.at(kind) : kDefaultWid;
    const float h = g.allhei.count(kind) ? g.allhei.at(kind) : kDefaultHei;
    const float band = std::min(kHeadMax, h * kHeadShare);
    auto cls = kPersonClass.find(kind);
    json head = {{"name", "headcollider"},
                 {"tag", "head"},
                 {"layer", "head"},
                 {"components", json::array({{{"type", "BoxCollider2D"},
                                              {"isTrigger", true},
                                              {"size", {round3(w), round3(band)}},
                                              {"offset", {0, round3(h - band / 2)}}}})}};
    return {{"name", kind},
            {"components",
             json::array({{{"type", cls == kPersonClass.end() ? "enemy" : cls->second}}})},
            {"children", json::array({head})}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: prefabgen RESOURCE_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path out = root / "prefabs";
    fs::create_directories(out);
    bool ok = true;
    for (int i = 1; i <= 59; ++i) {
        const std::string kind = "en" + std::to_string(i);
        ok = writeJson(out / (kind + ".json"), person(kind)) && ok;
    }
    for (int i = 1; i <= 9; ++i) {
        const std::string kind = "bonus" + std::to_string(i);
        ok = writeJson(out / (kind + ".json"), person(kind)) && ok;
    }
    std::printf("prefabgen: 59 people and 9 bonus holders\n");
    return ok ? 0 : 1;
}
