#pragma once
// XML part animations: the registry entry read from an animation/pivot file pair, and the
// display that builds one child per part on its first frame and shows one animation frame
// per engine frame (standing still while the game is paused, unless it ignores the time scale).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

/// One frame of a part in world units: x, y (y up), scale, rotation (degrees, counter-clockwise)
/// and alpha. `turn` is the rotation as the display sets it, made once when read instead of
/// every tick. A frame's values sit together: the display reads all of them at once.
struct ZubaniFrame {
    float x = 0, y = 0, xska = 0, yska = 0, ro = 0, alpha = 0;
    engine::Quat turn{1, 0, 0, 0};
};

/// One part's frames; a frame the file does not give is all 0 (hidden).
struct ZubaniPart {
    std::vector<ZubaniFrame> frames;
    float pivotx = 0, pivoty = 0;
    int totalframes = 0;
};

/// Registry entry of one part animation. Validated when read: every part has a texture and a
/// unique drawing position, so `zindex` lists every part exactly once, back to front.
struct ZubaniData {
    std::vector<std::string> zindex;
    std::map<std::string, ZubaniPart> parts;
    /// The part of that name; null when none.
    const ZubaniPart* part(const std::string& name) const;
};

class zubanimation : public zubmovieclip {
    ENGINE_TYPE(zubanimation, zubmovieclip)

    std::string animationName;
    std::string sorting_layer = "Default";
    int sorting_order = 1;
    bool playing = true;
    int totalframes = 0;
    float pivotX = 0, pivotY = 0;
    std::string aniname;
    bool ignoreTimeScale = false;
    std::map<std::string, engine::Ref<engine::GameObject>> parts;
    std::shared_ptr<const ZubaniData> aniparts;
    std::map<std::string, int> parttype;  // 1 clip, 2 part animation, 3 picture, 4 template
    std::map<std::string, std::string> partrealname;
    std::vector<std::string> mylist;
    int _currentframe = 0;
    bool looping = true;

    void play() { playing = true; }
    /// Playing off; no redraw.
    void pause() { playing = false; }
    /// Playing off and frame 0; no redraw.
    void stop() {
        playing = false;
        _currentframe = 0;
    }
    /// Sets frame n (redrawn once set up) and plays / stops.
    void gotoandplay(int n);
    void gotoandstop(int n);
    /// frame += n; past the end a looping animation goes to 0, another stops on its last frame.
    void advanceframe(int n);
    int currentframe() const { return _currentframe; }
    void currentframe(int n) { _currentframe = n; }
    /// The part's object; none when absent.
    engine::GameObject* getpart(const std::string& name);
    /// Shows the current frame on every part.
    void updateframe();

    using zubmovieclip::alpha;
    using zubmovieclip::depth;
    using zubmovieclip::tint;
    void depth(int value) override;
    void alpha(float value) override;
    void tint(engine::Color value) override;

    void started() override;
    bool hasLoop() const override { return false; }
    /// Playback, every engine frame.
    void update() override;

private:
    struct slot {
        // The part's frames, read every frame without going through the part: shared data
        // that lives as long as `aniparts`.
        const ZubaniFrame* frames = nullptr;
        int frameCount = 0;
        engine::Ref<engine::GameObject> obj;
        engine::Ref<zubmovieclip> mc;
        int kind = 0;
        int depth = 1;
        float ro = 0;        // rotation last written
        bool drawn = false;  // false until a rotation was written
        // Where the part's clip and pose lay when it was made: only prefetched, never read
        // through (the handles above say whether the part still lives).
        const void* clipAt = nullptr;
        const void* poseAt = nullptr;
    };
    std::vector<slot> slots_;  // mylist order, for drawing without name lookups
    bool setup_ = false;
};

namespace zub {
/// Reads "XML/zubani_" + name and "XML/zubpivot_" + name and registers the animation; a faulty
/// pair is traced and not registered (false).
bool parseXMLzubanimation(const std::string& name);
/// Recomputes g.zubanidepth for every registered animation; animations that nest themselves
/// (directly or through others) are traced and unregistered.
void initzubanidepth();
/// Parts plus the depth of every part that is itself a registered animation; 0 when unknown.
int getzubanidepth(const std::string& name);
/// The base name of a part: without a trailing "copy" and up to four characters after it.
std::string zubaniBaseName(const std::string& part);
/// A part-animation display (named "zubanimation(Clone)"); none when not registered.
engine::GameObject* attachani(const std::string& name, float x, float y, engine::Transform* parent,
                              const std::string& sortinglayer, int sortingorder,
                              bool ignoreTimeScale);
}  // namespace zub
