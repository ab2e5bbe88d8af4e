// prefabgen: writes the templates that follow from the state tables rather than by hand, into
// RESOURCE_DIR/prefabs/ (after the art is generated, whose atlases give the picture sizes):
//   enN.json       every person kind "en1" .. "en59" (the companion "en28" among them) and
//   bonusN.json    the bonus holders "bonus1" .. "bonus9": the people class (or the class of the
//                  kind in kPersonClass), its idle act named like the kind, and the child
//                  "headcollider" (tag and physics layer "head"): a trigger over the top of the
//                  head, as wide as the kind (g.allwid) and reaching down from its height
//                  (g.allhei), so the runner lands on top of the head
//   background1.json  the neighbourhood's first street: static strips and pieces on the
//                  parallax layers the runner moves (street, fences, houses, trees1/2,
//                  clouds1/2), long enough for a run
// Deterministic: fixed seeds, sorted output.
//
//   prefabgen RESOURCE_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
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

// Street layout in world units: people stand on g.ylandnormal; the sidewalk's back edge.
constexpr float kSidewalkTop = 0.5f;
// A parallax layer moves on with the runner, so the further layers need less length.
constexpr float kStreetEnd = 1000.f, kHousesEnd = 620.f, kTreesEnd = 520.f, kCloudsEnd = 320.f;

struct Size {
    float w = 0, h = 0;
};

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    float uniform(float lo, float hi) {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(s_ >> 40) / 16777216.f;
    }
    size_t below(size_t n) { return n ? static_cast<size_t>(uniform(0, 1) * n) % n : 0; }

private:
    uint64_t s_;
};

double round3(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

std::map<std::string, Size> pictureSizes(const fs::path& atlasDir) {
    std::map<std::string, Size> sizes;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(atlasDir, ec)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("sprites")) continue;
        const float ppu = j.value("pixelsPerUnit", 100.f);
        for (auto& s : j["sprites"])
            if (s.contains("name") && s.contains("rect") && s["rect"].size() == 4)
                sizes[s["name"].get<std::string>()] = {s["rect"][2].get<float>() / ppu,
                                                       s["rect"][3].get<float>() / ppu};
    }
    return sizes;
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

json sprite(const std::string& name, const std::string& pic, float x, float y,
            const std::string& layer, int order, float scale = 1) {
    json c = {
        {"type", "Sprite"}, {"picture", pic}, {"sortingLayerName", layer}, {"sortingOrder", order}};
    if (scale != 1) c["scale"] = {scale, scale, 1};
    return {{"name", name}, {"position", {round3(x), round3(y)}}, {"components", json::array({c})}};
}

json layer(const std::string& name, json children) {
    return {{"name", name}, {"children", std::move(children)}};
}

// Strips tile edge to edge, taking their pictures in list order.
json strips(const gstate::StringList& pics, const std::map<std::string, Size>& sizes, float y,
            const std::string& sorting, int order, int& problems) {
    json out = json::array();
    float x = -6.4f;
    for (size_t i = 0; x < kStreetEnd; ++i) {
        const std::string& pic = pics[i % pics.size()];
        auto s = sizes.find(pic);
        if (s == sizes.end()) {
            std::fprintf(stderr, "prefabgen: no picture '%s'\n", pic.c_str());
            ++problems;
            break;
        }
        out.push_back(sprite(pic + "_" + std::to_string(i), pic, x, y, sorting, order));
        x += s->second.w;
    }
    return out;
}

// Pieces drawn from `pics` in a row with random gaps; `windows` adds each house's window layer.
json row(const gstate::StringList& pics, const std::map<std::string, Size>& sizes, Rng& r, float x,
         float end, float gapMin, float gapMax, float yMin, float yMax, const std::string& sorting,
         int order, float scale, bool windows, int& problems) {
    json out = json::array();
    for (size_t i = 0; x < end && !pics.empty(); ++i) {
        const std::string& pic = pics[r.below(pics.size())];
        auto s = sizes.find(pic);
        if (s == sizes.end()) {
            std::fprintf(stderr, "prefabgen: no picture '%s'\n", pic.c_str());
            ++problems;
            break;
        }
        const float y = r.uniform(yMin, yMax);
        const std::string id = pic + "_" + std::to_string(i);
        out.push_back(sprite(id, pic, x, y, sorting, order, scale));
        if (windows && sizes.count(pic + " 1"))
            out.push_back(sprite(id + " 1", pic + " 1", x, y, sorting, order + 1, scale));
        x += s->second.w * scale + r.uniform(gapMin, gapMax);
    }
    return out;
}

json background1(const std::map<std::string, Size>& sizes, int& problems) {
    Rng r(0x5eed0001ull);
    json layers = json::array();
    // Back to front: the larger a layer's parallax factor, the further away it is.
    layers.push_back(layer("clouds1", row(g.cloudtype, sizes, r, -4, kCloudsEnd, 3, 9, 5.2f, 7.f,
                                          "bg1", 1, 1, false, problems)));
    layers.push_back(layer("clouds2", row(g.simplecloudtype, sizes, r, -2, kCloudsEnd, 4, 10, 3.6f,
                                          5.4f, "bg1", 2, 1, false, problems)));
    layers.push_back(layer("trees2", row(g.treetype, sizes, r, -3, kTreesEnd, 2, 6, 0.9f, 1.1f,
                                         "bg2", 1, 0.75f, false, problems)));
    layers.push_back(
        layer("trees1", row(g.treetype, sizes, r, -1, kTreesEnd, 3, 8, kSidewalkTop + 0.15f,
                            kSidewalkTop + 0.3f, "bg2", 2, 1, false, problems)));
    layers.push_back(layer("houses", row(g.housetype, sizes, r, -5, kHousesEnd, 0.4f, 1.6f,
                                         kSidewalkTop, kSidewalkTop, "bg2", 3, 1, true, problems)));
    layers.push_back(
        layer("fences", strips(g.bgslicefence, sizes, kSidewalkTop - 0.05f, "bg3", 1, problems)));
    const float streetH = sizes.count("street1") ? sizes.at("street1").h : 1.6f;
    layers.push_back(layer(
        "street", strips(g.bgslicestreet, sizes, kSidewalkTop - streetH, "bg3", 2, problems)));
    return {{"name", "background1"}, {"children", layers}};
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
    int problems = 0;
    bool ok = true;
    for (int i = 1; i <= 59; ++i) {
        const std::string kind = "en" + std::to_string(i);
        ok = writeJson(out / (kind + ".json"), person(kind)) && ok;
    }
    for (int i = 1; i <= 9; ++i) {
        const std::string kind = "bonus" + std::to_string(i);
        ok = writeJson(out / (kind + ".json"), person(kind)) && ok;
    }
    const auto sizes = pictureSizes(root / "atlas");
    if (sizes.empty())
        std::fprintf(stderr, "prefabgen: no atlases under %s\n", root.c_str()), ++problems;
    ok = writeJson(out / "background1.json", background1(sizes, problems)) && ok;
    std::printf("prefabgen: 59 people, 9 bonus holders and background1%s\n",
                problems ? " with problems" : "");
    return ok && problems == 0 ? 0 : 1;
}
