/*
 * Reads sprite animation clips from JSON, ties their frames to pictures in the sprite collections,
 * and maps play positions to frames. Loading parses and checks the text, resolves each frame's
 * picture and then puts the library in a registry shared by the whole program, where it is found
 * by its own name and not by its file key. Pictures are resolved during parsing, so the sprite
 * collections must be registered before a library is loaded. Positions are counted in frames, not
 * seconds.
 */
#include "engine/toolkit/clip_library.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/toolkit/json_read.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {
namespace {

using toolkit_detail::refuse;
constexpr std::string_view kWhat = "Clip library";

std::vector<std::shared_ptr<ClipLibrary>>& registry() {
    static std::vector<std::shared_ptr<ClipLibrary>> r;
    return r;
}

// Clips play at most this many frames a second; a larger rate would run the frame position
// out of range within moments.
constexpr float kMaxFps = 1000.f;

// Whole frames played; the small bias keeps sums of 1/60 steps from landing just below an integer.
// Positions past 2^53 no longer count single frames, so they stop there (and stay in range).
long long wholeFrames(double position) {
    constexpr double kLast = 9007199254740992.0;
    // Written as a negated test so that NaN, like zero and negative positions, gives frame 0 and
    // never reaches the integer cast.
    if (!(position > 0)) return 0;
    return static_cast<long long>(std::floor(std::min(position, kLast) + 1e-6));
}

}  // namespace

void Clip::prefetch() const {
    // Asked at every clip's start: nothing to walk where nothing decodes ahead.
    if (!picturesAskedAhead()) return;
    // Neighbouring frames often share a collection, so only a change from the last one asks again.
    // Frames without a resolved collection are passed over.
    const SpriteCollection* last = nullptr;
    for (const ClipFrame& f : frames) {
        if (!f.collection || f.collection.get() == last) continue;
        last = f.collection.get();
        if (const Texture* t = last->texture()) t->prefetch();
    }
}

// Gives an index into `frames`, or -1 for a clip without frames, which callers must check before
// indexing.
int Clip::frameAt(double position) const {
    const long long n = frameCount();
    if (n == 0) return -1;
    const long long k = wholeFrames(position);
    switch (wrap) {
        case ClipWrap::Loop:
            return static_cast<int>(k % n);
        case ClipWrap::Once:
            return static_cast<int>(std::min(k, n - 1));
        case ClipWrap::PingPong: {
            // A single frame would make the period below 0, and the remainder would divide by
            // zero.
            if (n == 1) return 0;
            // One round trip shows the two end frames once each, so its period is 2n - 2. With 4
            // frames it is 6: k = 3 gives frame 3, k = 4 gives 6 - 4 = 2, k = 5 gives 1 and k = 6
            // starts again at 0.
            const long long m = k % (2 * n - 2);
            return static_cast<int>(m < n ? m : 2 * n - 2 - m);
        }
        case ClipWrap::LoopSection: {
            if (k < n) return static_cast<int>(k);
            // The first pass plays all frames, later ones only those from `loopStart` on. With 5
            // frames and a start of 2, k = 4 gives frame 4, k = 5 gives 2 + 3 % 3 = 2 and k = 6
            // gives 3. The clamp keeps n - start at 1 or more, so the remainder is defined.
            const long long start = std::clamp<long long>(loopStart, 0, n - 1);
            return static_cast<int>(start + (k - start) % (n - start));
        }
    }
    return 0;
}

// True once the last frame has had its full time: with 3 frames, position 2.5 still shows frame 2
// and position 3 ends the clip. An empty Once clip is finished at once; the other wraps never
// finish.
bool Clip::finishedAt(double position) const {
    return wrap == ClipWrap::Once && wholeFrames(position) >= frameCount();
}

// The position at which a frame first shows, so frameAt() of it gives the same frame back. Frames
// out of range go to the nearest end.
double Clip::positionOf(int frame) const {
    if (frames.empty()) return 0;
    return std::clamp(frame, 0, frameCount() - 1);
}

std::shared_ptr<ClipLibrary> ClipLibrary::parse(std::string_view json, const std::string& source) {
    auto doc = toolkit_detail::parseJson(json, kWhat, source);
    if (!doc) return nullptr;
    const nlohmann::json& j = *doc;
    // The comma operator drops whatever refuse() returns and makes null the result.
    if (!j.is_object()) return refuse(kWhat, source, "root", "expected an object"), nullptr;
    auto lib = std::make_shared<ClipLibrary>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return refuse(kWhat, source, "name", "expected a non-empty string"), nullptr;
    lib->name_ = j["name"].get<std::string>();
    if (!j.contains("clips") || !j["clips"].is_array())
        return refuse(kWhat, source, "clips", "expected an array"), nullptr;

    const auto& clips = j["clips"];
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string place = "clips[" + std::to_string(i) + "]";
        const auto& c = clips[i];
        if (!c.is_object()) return refuse(kWhat, source, place, "expected an object"), nullptr;
        Clip clip;
        if (!c.contains("name") || !c["name"].is_string())
            return refuse(kWhat, source, place + ".name", "expected a string"), nullptr;
        clip.name = c["name"].get<std::string>();
        if (c.contains("fps")) {
            // The negated comparison refuses NaN as well as negative rates; 0 is allowed.
            if (!c["fps"].is_number() || !(c["fps"].get<double>() >= 0) ||
                c["fps"].get<double>() > kMaxFps)
                return refuse(kWhat, source, place + ".fps", "expected a number 0..1000"), nullptr;
            clip.fps = c["fps"].get<float>();
        }
        if (c.contains("wrap")) {
            const std::string w = c["wrap"].is_string() ? c["wrap"].get<std::string>() : "";
            if (w == "loop")
                clip.wrap = ClipWrap::Loop;
            else if (w == "once")
                clip.wrap = ClipWrap::Once;
            else if (w == "pingpong")
                clip.wrap = ClipWrap::PingPong;
            else if (w == "loopsection")
                clip.wrap = ClipWrap::LoopSection;
            else
                return refuse(kWhat, source, place + ".wrap",
                              "expected loop, once, pingpong or loopsection"),
                       nullptr;
        }
        if (!c.contains("frames") || !c["frames"].is_array())
            return refuse(kWhat, source, place + ".frames", "expected an array"), nullptr;
        const auto& frames = c["frames"];
        for (size_t f = 0; f < frames.size(); ++f) {
            const std::string fplace = place + ".frames[" + std::to_string(f) + "]";
            ClipFrame frame;
            if (frames[f].is_string()) {
                frame.picture = frames[f].get<std::string>();
            } else if (frames[f].is_object() && frames[f].contains("sprite") &&
                       frames[f]["sprite"].is_string()) {
                frame.picture = frames[f]["sprite"].get<std::string>();
                if (frames[f].contains("atlas")) {
                    if (!frames[f]["atlas"].is_string())
                        return refuse(kWhat, source, fplace + ".atlas", "expected a string"),
                               nullptr;
                    frame.atlas = frames[f]["atlas"].get<std::string>();
                }
            } else {
                return refuse(kWhat, source, fplace, "expected a sprite name or {\"sprite\": ...}"),
                       nullptr;
            }
            clip.frames.push_back(std::move(frame));
        }
        if (c.contains("loopStart")) {
            // Needs the frames read above. The value is compared as 64 bits before it is narrowed
            // to int, and a clip without frames takes any start up to INT_MAX.
            const int64_t last = clip.frameCount() > 0 ? clip.frameCount() - 1 : INT_MAX;
            if (!c["loopStart"].is_number_integer() || c["loopStart"].get<int64_t>() < 0 ||
                c["loopStart"].get<int64_t>() > last)
                return refuse(kWhat, source, place + ".loopStart",
                              "expected a frame index of the clip"),
                       nullptr;
            clip.loopStart = c["loopStart"].get<int>();
        }
        lib->clips_.push_back(std::move(clip));
    }
    // The count of missing pictures is ignored: a library with unresolved frames still loads, with
    // each one logged.
    lib->resolveFrames(source);
    return lib;
}

// Clears each frame's old result first, so a repeated call picks up the collections as they are
// then. A frame counts as resolved only when its `collection` is set.
int ClipLibrary::resolveFrames(const std::string& source) {
    int missing = 0;
    for (Clip& clip : clips_) {
        for (size_t f = 0; f < clip.frames.size(); ++f) {
            ClipFrame& frame = clip.frames[f];
            frame.collection.reset();
            frame.index = -1;
            if (frame.atlas.empty()) {
                int index = -1;
                if (SpriteCollection* c = SpriteCollection::findPicture(frame.picture, &index)) {
                    frame.collection = SpriteCollection::find(c->name());
                    frame.index = index;
                }
            } else if (auto c = SpriteCollection::find(frame.atlas)) {
                frame.index = c->indexOf(frame.picture);
                // The collection is kept only if it has the picture, so a known atlas with an
                // unknown picture is counted as missing too.
                if (frame.index >= 0) frame.collection = std::move(c);
            }
            if (!frame.collection) {
                ++missing;
                logError(
                    LogModule::Toolkit,
                    std::string(kWhat) + " " + source + ": clip '" + clip.name + "' frame " +
                        std::to_string(f) + ": picture '" + frame.picture + "' not found" +
                        (frame.atlas.empty() ? std::string() : " in atlas '" + frame.atlas + "'"));
            }
        }
    }
    return missing;
}

// Reads the file on every call without asking the registry; a library that parses replaces the
// registered one of the same name.
std::shared_ptr<ClipLibrary> ClipLibrary::load(const std::string& key) {
    auto text = Resources::loadText(key, {".json"});
    if (!text) {
        logError(LogModule::Toolkit, std::string(kWhat) + " '" + key + "' not found");
        return nullptr;
    }
    auto lib = parse(*text, key + ".json");
    if (lib) add(lib);
    return lib;
}

std::vector<std::shared_ptr<ClipLibrary>> ClipLibrary::loadAll(const std::string& folderKey) {
    std::vector<std::shared_ptr<ClipLibrary>> out;
    // Files that fail are logged and skipped. If two share a library name, both are returned but
    // the later one stays registered.
    for (const std::string& key : Resources::listFolder(folderKey, {".json"}))
        if (auto lib = load(key)) out.push_back(std::move(lib));
    return out;
}

std::shared_ptr<ClipLibrary> ClipLibrary::find(std::string_view name) {
    for (const auto& l : registry())
        if (l->name_ == name) return l;
    return nullptr;
}

void ClipLibrary::add(std::shared_ptr<ClipLibrary> library) {
    if (!library) return;
    for (auto& l : registry()) {
        if (l->name_ == library->name_) {
            // Takes over the old library's slot. Holders of the old shared pointer keep it alive,
            // but `Clip` pointers taken from it die with its last owner.
            l = std::move(library);
            return;
        }
    }
    registry().push_back(std::move(library));
}

void ClipLibrary::clearRegistry() {
    registry().clear();
}

// The first clip of that name wins, as the parser lets duplicates through. The pointer lives as
// long as the library.
const Clip* ClipLibrary::clip(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine
