// Reading the XML part-animation pairs into the registry, and animation depths.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>

#include <pugixml.hpp>

#include "engine/scene/resources.hpp"
#include "framework/zub.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"

namespace {

// Content never comes near these; they keep a broken file from exhausting memory. Each part
// frame holds six floats, so the product cap is 24 MB.
constexpr int kMaxFrameCount = 100000;
constexpr long long kMaxPartFrames = 1000000;

/// A value given as an attribute or as a child element's text; null when neither exists.
const char* rawValue(const pugi::xml_node& node, const char* name) {
    if (pugi::xml_attribute a = node.attribute(name)) return a.value();
    if (pugi::xml_node c = node.child(name)) return c.text().get();
    return nullptr;
}

/// The "C" locale's white space, without a locale look-up for each of a million values.
constexpr bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimmed(const char* v) {
    std::string_view s(v ? v : "");
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

/// A plain decimal ("-61.17") of at most seven digits, the form nearly every frame value has:
/// its digits and the power of ten it is divided by are exact floats, so one division rounds
/// it exactly as from_chars does. False for anything else.
bool shortDecimal(std::string_view s, float& out) {
    size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    std::uint32_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && count < 7) {
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
            ++count;
            decimals += point ? 1 : 0;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const float f = static_cast<float>(digits) / kPowers[decimals];
    out = s[0] == '-' ? -f : f;
    return true;
}

/// shortDecimal's number read straight from the attribute's text, in one pass with no length
/// taken: white space, an optional '+', then the same form. False for anything else, which
/// then goes the long way.
bool plainDecimal(const char* p, float& out) {
    if (!p) return false;
    while (isSpace(*p))
        ++p;
    if (*p == '+') ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint32_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (count == 7) return false;
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
            ++count;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (isSpace(*p))
        ++p;
    if (*p != '\0' || count == 0) return false;
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const float f = static_cast<float>(digits) / kPowers[decimals];
    out = negative ? -f : f;
    return true;
}

/// A number's leading value; `fallback` for empty or non-numeric text.
float parseFloat(const char* v, float fallback) {
    float quick = 0;
    if (plainDecimal(v, quick)) return quick;
    const std::string_view s = trimmed(v);
    float f = 0;
    if (shortDecimal(s, f)) return f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
    return ec == std::errc() ? f : fallback;
}

float floatValue(const pugi::xml_node& node, const char* name, float fallback) {
    return parseFloat(rawValue(node, name), fallback);
}

struct frameValues {
    int index = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
    /// `key` is a value's name as pugixml keeps it (NUL-terminated); picked by its first
    /// letter, then compared whole.
    void set(const char* key, const char* v) {
        switch (key[0]) {
        case 'i':
            if (std::strcmp(key, "index") == 0) {
                int i = 0;
                std::string_view s = trimmed(v);
                index =
                    std::from_chars(s.data(), s.data() + s.size(), i).ec == std::errc() ? i : 0;
            }
            break;
        case 'x':
            if (key[1] == '\0') x = parseFloat(v, 0);
            break;
        case 'y':
            if (key[1] == '\0') y = parseFloat(v, 0);
            break;
        case 'r':
            if (std::strcmp(key, "rotation") == 0) rotation = parseFloat(v, 0);
            break;
        case 's':
            if (std::strcmp(key, "scaleX") == 0)
                scaleX = parseFloat(v, 1);
            else if (std::strcmp(key, "scaleY") == 0)
                scaleY = parseFloat(v, 1);
            break;
        case 'a':
            if (std::strcmp(key, "alpha") == 0) alpha = parseFloat(v, 1);
            break;
        default:
            break;
        }
    }
};

/// One pass over a frame's values; attributes win over child elements of the same name.
frameValues readFrame(const pugi::xml_node& fr) {
    frameValues out;
    for (pugi::xml_node c = fr.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.set(c.name(), c.text().get());
    for (pugi::xml_attribute a = fr.first_attribute(); a; a = a.next_attribute())
        out.set(a.name(), a.value());
    return out;
}

/// Parses a whole integer; false for empty or non-numeric text.
bool intValue(const char* v, int& out) {
    if (!v) return false;
    const std::string_view s = trimmed(v);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

int intValue(const pugi::xml_node& node, const char* name) {
    int out = 0;
    if (!intValue(rawValue(node, name), out)) return 0;
    return out;
}

std::vector<pugi::xml_node> children(const pugi::xml_node& node, const char* name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : node.children(name))
        out.push_back(c);
    return out;
}

/// Parses the file in `text`'s own memory (no copy); `text` must outlive `doc`.
bool loadXml(pugi::xml_document& doc, std::string& text, const std::string& key,
             const std::string& aniname) {
    auto loaded = engine::Resources::loadText(g.resourcesdir + key, {".xml", ""});
    if (!loaded) {
        zub::trace("ERROR! Zubanimation:" + aniname + " file '" + key + "' not found!");
        return false;
    }
    text = std::move(*loaded);
    pugi::xml_parse_result r = doc.load_buffer_inplace(text.data(), text.size());
    if (!r) {
        zub::trace("ERROR! Zubanimation:" + aniname + " file '" + key +
                   "' is not valid XML: " + r.description());
        return false;
    }
    return true;
}

}  // namespace

const ZubaniPart* ZubaniData::part(const std::string& name) const {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : &it->second;
}

bool zub::parseXMLzubanimation(const std::string& name) {
    if (!safeName(name)) {
        trace("ERROR! Zubanimation:" + name + " is not a valid animation name!");
        return false;
    }
    std::string anitext, pivottext;  // the documents' own memory, so declared first
    pugi::xml_document anidoc, pivotdoc;
    if (!loadXml(anidoc, anitext, "XML/zubani_" + name, name) ||
        !loadXml(pivotdoc, pivottext, "XML/zubpivot_" + name, name))
        return false;

    const pugi::xml_node animation = anidoc.child("Animations").child("Animation");
    const std::vector<pugi::xml_node> partnodes = children(animation, "Part");
    const std::vector<pugi::xml_node> textures =
        children(pivotdoc.child("Textures").child("TextureSheet"), "Texture");
    const int P = static_cast<int>(partnodes.size());
    const int F = intValue(animation, "frameCount");
    if (F < 0 || F > kMaxFrameCount) {
        trace("ERROR! Zubanimation:" + name + " frameCount " + std::to_string(F) +
              " is out of range!");
        return false;
    }
    if (static_cast<long long>(P) * F > kMaxPartFrames) {
        trace("ERROR! Zubanimation:" + name + " " + std::to_string(P) + " parts of " +
              std::to_string(F) + " frames are more than " + std::to_string(kMaxPartFrames) +
              " part frames!");
        return false;
    }

    auto data = std::make_shared<ZubaniData>();
    data->zindex.assign(static_cast<size_t>(P), std::string());
    std::map<std::string, engine::Vec2> pivots;
    bool faulty = false;
    auto reject = [&](const std::string& part) {
        trace("ERROR! Zubanimation:" + name + " Part:" + part +
              ". Make sure all parts are named and there's no duplicate names!");
        faulty = true;
    };

    for (int i = 0; i < P && i < static_cast<int>(textures.size()); ++i) {
        const pugi::xml_node tex = textures[static_cast<size_t>(i)];
        const char* rawname = rawValue(tex, "name");
        const std::string tname = rawname ? rawname : "";
        pivots[tname] = {floatValue(tex, "registrationPointX", 0),
                         -floatValue(tex, "registrationPointY", 0)};
        const char* zraw = rawValue(tex, "zIndex");
        int z = 0;
        if (zraw && !intValue(zraw, z)) z = -1;  // empty or not a number
        // Out of range, negative and repeated slots would leave the drawing order with holes.
        if (z < 0 || z >= P || !data->zindex[static_cast<size_t>(z)].empty() || tname.empty()) {
            reject(tname);
            continue;
        }
        data->zindex[static_cast<size_t>(z)] = tname;
    }

    for (const pugi::xml_node& pn : partnodes) {
        const char* rawname = rawValue(pn, "name");
        const std::string pname = rawname ? rawname : "";
        auto pivot = pivots.find(pname);
        if (pname.empty() || data->parts.count(pname)) {
            reject(pname);
            continue;
        }
        if (pivot == pivots.end()) {
            trace("ERROR! Zubanimation:" + name + " Part:" + pname +
                  " is missing from the pivot file!");
            faulty = true;
            continue;
        }
        ZubaniPart part;
        part.frames.assign(static_cast<size_t>(F), ZubaniFrame{});
        int c = 0;
        for (pugi::xml_node fr : pn.children("Frame")) {
            const frameValues v = readFrame(fr);
            const int slot =
                v.index > c ? v.index : c;  // a repeated or backward index takes the next slot
            if (slot >= F) {
                trace("ERROR! Zubanimation:" + name + " Part:" + pname + " frame " +
                      std::to_string(slot) + " is past the frame count " + std::to_string(F) + "!");
                faulty = true;
                break;
            }
            ZubaniFrame& out = part.frames[static_cast<size_t>(slot)];
            out.x = v.x / 100.f;
            out.y = v.y / -100.f;
            out.xska = v.scaleX;
            out.yska = v.scaleY;
            out.ro = -v.rotation;
            out.alpha = v.alpha;
            // Most parts never turn: no sine and cosine of 0 (a signed zero, as they give).
            const float zero = std::copysign(0.f, out.ro);
            out.turn = out.ro == 0 ? engine::Quat(1, zero, zero, zero)
                                   : glm::angleAxis(glm::radians(out.ro), engine::Vec3(0, 0, 1));
            c = slot + 1;
        }
        part.pivotx = pivot->second.x / 100.f;
        part.pivoty = pivot->second.y / 100.f;
        part.totalframes = F;
        data->parts.emplace(pname, std::move(part));
    }

    // Every drawing slot must name a part, so the display never meets a hole or a stranger.
    for (const std::string& z : data->zindex)
        if (z.empty() || !data->parts.count(z)) {
            if (!faulty) reject(z);
            faulty = true;
            break;
        }
    if (faulty) return false;
    g.zubani[name] = std::move(data);
    return true;
}

std::string zub::zubaniBaseName(const std::string& part) {
    const size_t pos = part.rfind("copy");
    if (pos == std::string::npos || pos == 0 || part.size() - (pos + 4) > 4) return part;
    return part.substr(0, pos);
}

namespace {

/// The animations a part of `data` nests: as written (depth) and by base name (set-up).
std::vector<std::string> nested(const ZubaniData& data) {
    std::vector<std::string> out;
    for (const std::string& p : data.zindex) {
        if (g.zubani.count(p)) out.push_back(p);
        const std::string base = zub::zubaniBaseName(p);
        if (base != p && !g.zubclips.count(base) && g.zubani.count(base)) out.push_back(base);
    }
    return out;
}

int depthOf(const std::string& name, std::map<std::string, int>& memo,
            std::set<std::string>& visiting) {
    if (auto it = memo.find(name); it != memo.end()) return it->second;
    auto entry = g.zubani.find(name);
    if (entry == g.zubani.end() || !entry->second) return 0;
    if (!visiting.insert(name).second) return 0;  // cycles are removed before depths are taken
    int depth = static_cast<int>(entry->second->zindex.size());
    for (const std::string& p : entry->second->zindex)
        if (g.zubani.count(p)) depth += depthOf(p, memo, visiting);
    visiting.erase(name);
    memo[name] = depth;
    return depth;
}

}  // namespace

int zub::getzubanidepth(const std::string& name) {
    std::map<std::string, int> memo;
    std::set<std::string> visiting;
    return depthOf(name, memo, visiting);
}

void zub::initzubanidepth() {
    // Colour walk over the nesting graph: every animation on a cycle is unregistered, since
    // showing one would build parts inside parts without end.
    std::map<std::string, int> state;  // 0 new, 1 on the walk, 2 done
    std::set<std::string> cyclic;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        path.push_back(n);
        auto entry = g.zubani.find(n);
        if (entry != g.zubani.end() && entry->second)
            for (const std::string& m : nested(*entry->second)) {
                if (state[m] == 1) {
                    for (auto it = path.rbegin(); it != path.rend(); ++it) {
                        cyclic.insert(*it);
                        if (*it == m) break;
                    }
                } else if (state[m] == 0) {
                    visit(m);
                }
            }
        path.pop_back();
        state[n] = 2;
    };
    for (const auto& [n, d] : g.zubani)
        if (state[n] == 0) visit(n);
    for (const std::string& n : cyclic) {
        trace("ERROR! Zubanimation:" + n + " nests itself through its parts! Animation skipped.");
        g.zubani.erase(n);
    }
    g.zubanidepth.clear();
    std::map<std::string, int> memo;
    std::set<std::string> visiting;
    for (const auto& [n, d] : g.zubani)
        g.zubanidepth[n] = depthOf(n, memo, visiting);
}
