#pragma once
// Clip libraries: animations/NAME.json
//
//   { "name": "NAME", "clips": [ { "name": "...", "fps": 30,
//       "wrap": "loop" | "once" | "pingpong" | "loopsection", "loopStart": 0,
//       "frames": [ "spriteName" | { "sprite": "spriteName", "atlas": "atlasName" }, ... ] } ] }
//
// Frames resolve by picture name across the registered sprite collections (or in the named
// atlas) when the library is loaded, so atlases load first. A frame that resolves to nothing is
// logged and shows nothing. The frame shown at a playback position (in frames, position =
// seconds played x fps) is given by Clip::frameAt:
//   loop         p mod n
//   once         min(p, n - 1); finished once p >= n
//   pingpong     0, 1, .., n-1, n-2, .., 1, 0, 1, ..  (period 2n - 2)
//   loopsection  0 .. n-1 once, then loopStart .. n-1 repeating
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteCollection;

enum class ClipWrap { Loop, Once, PingPong, LoopSection };

struct ClipFrame {
    std::string picture;
    std::string atlas;                             // empty: any registered collection
    std::shared_ptr<SpriteCollection> collection;  // null when unresolved
    int index = -1;
};

struct Clip {
    std::string name;
    float fps = 30.f;
    ClipWrap wrap = ClipWrap::Loop;
    int loopStart = 0;
    std::vector<ClipFrame> frames;

    int frameCount() const { return static_cast<int>(frames.size()); }
    /// Frame index shown at a playback position of `position` frames (>= 0); -1 without frames.
    int frameAt(double position) const;
    /// True when a once clip has played past its last frame (never for looping wraps).
    bool finishedAt(double position) const;
    /// Playback position at which `frame` is first shown (for play-from-frame).
    double positionOf(int frame) const;
    /// Asks for the pixels of every page its frames lie on (see Texture::prefetch).
    void prefetch() const;
};

class ClipLibrary {
public:
    /// Parses a library; null (logged with `source` and the place) when malformed. Frames are
    /// resolved against the registered collections.
    static std::shared_ptr<ClipLibrary> parse(std::string_view json, const std::string& source);
    /// Loads "animations/NAME" and registers it by name; null when missing or malformed.
    static std::shared_ptr<ClipLibrary> load(const std::string& key);
    /// Loads every library under the folder key in name order; broken ones are skipped.
    static std::vector<std::shared_ptr<ClipLibrary>> loadAll(const std::string& folderKey);
    /// Registered library by name; null when none.
    static std::shared_ptr<ClipLibrary> find(std::string_view name);
    /// Registers (replacing one of the same name).
    static void add(std::shared_ptr<ClipLibrary> library);
    static void clearRegistry();

    const std::string& name() const { return name_; }
    const std::vector<Clip>& clips() const { return clips_; }
    /// Clip by name; null when none.
    const Clip* clip(std::string_view name) const;
    /// Resolves every frame again (after loading more atlases); returns unresolved frames.
    int resolveFrames(const std::string& source);

private:
    std::string name_;
    std::vector<Clip> clips_;
};

}  // namespace engine
