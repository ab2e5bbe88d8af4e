/*
 * Builds a skeleton of named bones, bakes its poses into per-frame part positions and writes these
 * as XML text. Bones sit in one list in which a child comes after its parent, so bake can work out
 * world positions in a single forward pass. animationXml then prints the baked frames, and
 * pivotXml the registration points and drawing order of the same Animation.
 */
#include "tools/contentgen/rig.hpp"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace cg {

// The parent is looked up among bones already added, so parents have to be added first. An unknown
// parent is reported, and the bone is still added as a root.
int Rig::add(const std::string& part, const std::string& parent, Vec joint, Vec reg, int z) {
    int p = parent.empty() ? -1 : find(parent);
    if (!parent.empty() && p < 0)
        std::cerr << "contentgen: rig parent '" << parent << "' missing for " << part << "\n";
    bones_.push_back({part, p, joint, reg, z});
    return static_cast<int>(bones_.size()) - 1;
}

int Rig::addAtZ(const std::string& part, const std::string& parent, Vec joint, Vec reg, int z) {
    // Makes room first: adding at z = 0 moves every existing bone up one and puts the new one at
    // the back.
    for (Bone& b : bones_)
        if (b.z >= z) ++b.z;
    return add(part, parent, joint, reg, z);
}

int Rig::find(const std::string& part) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].part == part) return static_cast<int>(i);
    return -1;
}

Animation Rig::bake(const std::string& name, int frameCount,
                    const std::function<void(int, Pose&)>& poseAt) const {
    Animation a{name, frameCount, {}};
    for (const Bone& b : bones_)
        a.parts.push_back({b.part, b.reg, b.z, {}});
    struct World {
        Vec pos;
        float rot;
    };
    std::vector<World> world(bones_.size());
    Pose pose(bones_.size());
    for (int f = 0; f < frameCount; ++f) {
        // Every frame starts from rest, so poseAt sets only what differs and nothing carries over
        // from the frame before.
        std::fill(pose.begin(), pose.end(), BonePose{});
        poseAt(f, pose);
        for (size_t i = 0; i < bones_.size(); ++i) {
            const Bone& b = bones_[i];
            Vec local = b.joint + pose[i].off;
            if (b.parent < 0) {
                world[i] = {local, pose[i].rot};
            } else {
                const World& pw = world[b.parent];
                float r = pw.rot * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
                // The joint offset is turned by the parent's world rotation, and rotations add up.
                // Scale and alpha are taken from the bone's own pose and are not inherited.
                world[i] = {
                    {pw.pos.x + c * local.x - s * local.y, pw.pos.y + s * local.x + c * local.y},
                    pw.rot + pose[i].rot};
            }
            const BonePose& p = pose[i];
            a.parts[i].frames.push_back(
                {f, world[i].pos.x, world[i].pos.y, world[i].rot, p.sx, p.sy, p.alpha});
        }
    }
    return a;
}

namespace {
// Shortens numbers for the files: 1.50 becomes 1.5 and 2.00 becomes 2. A tiny negative such as
// -0.001 at two decimals would end up as -0, so it is written as 0.
std::string num(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}
}  // namespace

std::string animationXml(const Animation& a) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Animations>\n";
    s += "  <Animation frameCount=\"" + std::to_string(a.frameCount) + "\">\n";
    for (const AniPart& p : a.parts) {
        s += "    <Part name=\"" + p.name + "\">\n";
        for (const AniFrame& f : p.frames) {
            s += "      <Frame index=\"" + std::to_string(f.index) + "\" x=\"" + num(f.x, 2) +
                 "\" y=\"" + num(f.y, 2) + "\" rotation=\"" + num(f.rotation, 2) + "\" scaleX=\"" +
                 num(f.scaleX, 3) + "\" scaleY=\"" + num(f.scaleY, 3) + "\" alpha=\"" +
                 num(f.alpha, 3) + "\"/>\n";
        }
        s += "    </Part>\n";
    }
    s += "  </Animation>\n</Animations>\n";
    return s;
}

std::string pivotXml(const Animation& a) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Textures>\n  <TextureSheet>\n";
    for (const AniPart& p : a.parts)
        s += "    <Texture name=\"" + p.name + "\" registrationPointX=\"" + num(p.reg.x, 2) +
             "\" registrationPointY=\"" + num(p.reg.y, 2) + "\" zIndex=\"" + std::to_string(p.z) +
             "\"/>\n";
    s += "  </TextureSheet>\n</Textures>\n";
    return s;
}

// Tries tails of 0 to 4 characters after "copy": "armcopy12" matches at tail 2 and gives "arm". At
// least one character must come before "copy", so a part called just "copy" keeps its name.
std::string partBaseName(const std::string& part) {
    for (size_t tail = 0; tail <= 4; ++tail) {
        if (part.size() < 5 + tail) break;
        size_t at = part.size() - 4 - tail;
        if (part.compare(at, 4, "copy") == 0) return part.substr(0, at);
    }
    return part;
}

}  // namespace cg
