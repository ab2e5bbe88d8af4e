#pragma once
// Cut-out rigs: bones carry part pictures; a pose per frame is baked by forward
// kinematics into the part-animation frames (pixels, y down, clockwise degrees).
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/raster.hpp"

namespace cg {

struct AniFrame {
    int index = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

struct AniPart {
    std::string name;  ///< part name; its base name (without a "copy" tail) is a picture
    Vec reg;           ///< registration point, pixels from the picture's top-left
    int z = 0;
    std::vector<AniFrame> frames;
};

struct Animation {
    std::string name;
    int frameCount = 0;
    std::vector<AniPart> parts;
};

struct Bone {
    std::string part;  ///< part name in the files
    int parent = -1;   ///< earlier bone, or -1 for a root
    Vec joint;  ///< where this bone's origin sits in the parent's frame (root: animation space)
    Vec reg;    ///< the origin's point in the picture, from its top-left
    int z = 0;  ///< drawing position, 0 first
};

struct BonePose {
    float rot = 0;  ///< clockwise degrees relative to the parent
    Vec off;        ///< added to the joint, in the parent's frame
    float sx = 1, sy = 1;
    float alpha = 1;
};

class Rig {
public:
    /// Adds a bone; parent by part name ("" for a root). Returns its index.
    int add(const std::string& part, const std::string& parent, Vec joint, Vec reg, int z);
    /// Adds a bone drawn at position z; bones at z or above move one place up.
    int addAtZ(const std::string& part, const std::string& parent, Vec joint, Vec reg, int z);
    int find(const std::string& part) const;
    const std::vector<Bone>& bones() const { return bones_; }

    using Pose = std::vector<BonePose>;
    /// Bakes frameCount frames; poseAt(frame, pose) fills a pose reset to rest each frame.
    Animation bake(const std::string& name, int frameCount,
                   const std::function<void(int, Pose&)>& poseAt) const;

private:
    std::vector<Bone> bones_;
};

/// The animation file text ("XML/zubani_NAME").
std::string animationXml(const Animation& a);
/// The pivot file text ("XML/zubpivot_NAME").
std::string pivotXml(const Animation& a);
/// Base name of a part: without a trailing "copy" and up to four characters after it.
std::string partBaseName(const std::string& part);

}  // namespace cg
