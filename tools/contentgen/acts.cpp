/*
 * Computes how a human rig moves: for an act it derives joint angles, offsets and scales at each
 * frame from formulas and has the rig bake them into an Animation. actFrames fixes the length, and
 * humanAct supplies the function that fills one pose. Looping motion runs on t and p, which stop
 * one step short of a full cycle, while once-only motion runs on u, which ends at 1. Skirt, cape
 * and tail are set last, because the skirt reads the finished thigh angles.
 */
#include "tools/contentgen/acts.hpp"

#include <algorithm>
#include <cmath>

namespace cg {
namespace {
constexpr float kPi = 3.14159265f;
// Smoothstep with a built-in clamp, so callers may pass values beyond 0..1, such as u * 3, to
// finish early and then hold.
float ease(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

// The count must stay above zero, since humanAct divides by it; the 1 after the switch covers
// values outside the enumerators.
int actFrames(Act act) {
    switch (act) {
        case Act::Walk:
            return 36;
        case Act::Run:
            return 20;
        case Act::Jump:
            return 20;
        case Act::Land:
            return 14;
        case Act::Crash:
            return 36;
        case Act::Crash2:
            return 40;
        case Act::Roof:
            return 60;
        case Act::Tuvo:
            return 48;
        case Act::Hang:
            return 40;
        case Act::Rider1:
            return 24;
        case Act::Rider2:
            return 30;
        case Act::Rider3:
            return 16;
        case Act::Hit:
            return 26;
        case Act::HitCar:
            return 32;
        case Act::Stand:
            return 60;
        case Act::Bounce:
            return 20;
        case Act::Talk:
            return 40;
    }
    return 1;
}

Animation humanAct(const HumanRig& h, const std::string& name, Act act) {
    const int n = actFrames(act);
    // Offsets in fixed units were chosen for height 150; S scales them, so 1.5 becomes 3 at height
    // 300.
    const float S = h.height / 150.f;
    return h.rig.bake(name, n, [&](int f, Rig::Pose& P) {
        // With 36 frames the last t is 35/36, so frame 0 is not shown twice when the loop
        // restarts.
        const float t = static_cast<float>(f) / n;  // loop phase 0..1
        const float p = 2 * kPi * t;
        const float u =
            n > 1 ? static_cast<float>(f) / (n - 1) : 1.f;  // once-only progress, reaches 1
        auto& torso = P[h.torso];
        auto& head = P[h.head];
        auto& aF = P[h.armF];
        auto& aB = P[h.armB];
        auto& tF = P[h.thighF];
        auto& tB = P[h.thighB];
        auto& sF = P[h.shinF];
        auto& sB = P[h.shinB];
        // One stride cycle: the thighs swing in opposition and each arm against the thigh of its
        // own side. Shins lag by 0.6 radians and never go below 8, so knees bend one way only. For
        // Walk at a phase of pi/2, the thighs are at -28 and 20, the arms at 22 and -22.
        auto limbs = [&](float thighAmp, float shinAmp, float armAmp, float phase) {
            float s = std::sin(phase);
            tF.rot = -thighAmp * s - 4;
            tB.rot = thighAmp * s - 4;
            sF.rot = 8 + shinAmp * std::max(0.f, -std::sin(phase - 0.6f));
            sB.rot = 8 + shinAmp * std::max(0.f, std::sin(phase - 0.6f));
            aF.rot = armAmp * s;
            aB.rot = -armAmp * s;
        };
        // Assigns the torso offset outright, so riders call this first and then add their bob.
        auto sitting = [&] {
            tF.rot = -82, tB.rot = -76;
            sF.rot = 78, sB.rot = 72;
            torso.off.y = h.legLen * 0.55f;
        };
        switch (act) {
            case Act::Walk:
                limbs(24, 30, 22, p);
                // Two rises per cycle, one a step: highest as the legs pass each other, lowest at
                // full stride.
                torso.off.y = -1.5f * S * std::fabs(std::cos(p));
                torso.rot = 2;
                head.rot = -2 + 2 * std::sin(2 * p);
                break;
            case Act::Run:
                limbs(44, 70, 55, p);
                sF.rot += 10, sB.rot += 10;
                aF.rot -= 10, aB.rot -= 10;
                torso.off.y = -4 * S * std::fabs(std::cos(p));
                torso.rot = 12;
                head.rot = -6 + 3 * std::sin(2 * p);
                break;
            case Act::Jump: {
                // k brings in the tuck during the first third; r starts at 0.35, once k is full,
                // and opens it again. The front thigh thus goes from -10 to -70 to -35.
                float k = ease(u * 3.f), r = ease((u - 0.35f) / 0.65f);
                tF.rot = lerp(-10, lerp(-70, -35, r), k);
                tB.rot = lerp(10, lerp(-40, -15, r), k);
                sF.rot = lerp(10, lerp(95, 45, r), k);
                sB.rot = lerp(10, lerp(85, 40, r), k);
                aF.rot = lerp(20, lerp(-165, -130, r), k);
                aB.rot = lerp(-20, lerp(-150, -110, r), k);
                torso.rot = lerp(10, lerp(-8, 4, r), k);
                head.rot = lerp(0, -10, k);
                break;
            }
            case Act::Land: {
                // Crouches until u is 0.3, then straightens; k is back at 0 on the last frame.
                float k = u < 0.3f ? ease(u / 0.3f) : 1 - ease((u - 0.3f) / 0.7f);
                torso.off.y = h.legLen * 0.32f * k;
                tF.rot = -62 * k, tB.rot = -50 * k;
                sF.rot = 105 * k, sB.rot = 95 * k;
                aF.rot = -50 * k, aB.rot = 40 * k;
                torso.rot = 14 * k;
                head.sy = 1 - 0.06f * k;
                break;
            }
            case Act::Crash:
            case Act::Crash2: {
                // Crash2 holds k at 1 and its sways are zero at p = 0, so it starts in the pose
                // where Crash ends.
                float k = act == Act::Crash ? ease(u / 0.7f) : 1.f;
                float wob = act == Act::Crash2 ? std::sin(p) : 0.f;
                float flail = act == Act::Crash ? std::sin(u * 5 * kPi) * (1 - k) : 0.f;
                float hop = act == Act::Crash
                                ? std::sin(std::min(u / 0.7f, 1.f) * kPi) * h.legLen * 0.6f
                                : 0.f;
                torso.rot = -92 * k;
                torso.off = {-h.legLen * 0.6f * k, (h.legLen - h.torsoW * 0.45f) * k - hop};
                aF.rot = -110 * k + 40 * flail + 6 * wob;
                aB.rot = -150 * k - 30 * flail - 6 * wob;
                tF.rot = -20 * k + 35 * flail + 5 * std::sin(2 * p) * (act == Act::Crash2);
                tB.rot = 15 * k - 35 * flail;
                sF.rot = 25 * k, sB.rot = 10 * k;
                head.rot = 12 * k + 8 * wob;
                break;
            }
            case Act::Roof:
            case Act::Stand:
            case Act::Talk: {
                torso.off.y = 1.2f * S * std::sin(p);
                aB.rot = 4 + 3 * std::sin(p);
                aF.rot = -4 - 3 * std::sin(p);
                tF.rot = -3, tB.rot = 3;
                if (act == Act::Roof)
                    aF.rot = -155 + 22 * std::sin(2 * p), head.rot = -6 + 3 * std::sin(p);
                if (act == Act::Talk)
                    aF.rot = -40 + 15 * std::sin(3 * p), head.rot = 4 * std::sin(4 * p);
                break;
            }
            case Act::Tuvo:
            case Act::Hang: {
                float amp = act == Act::Tuvo ? 6.f : 12.f;
                torso.rot = amp * std::sin(p);
                // Subtracts the torso's sway, so the two angles always add up to -172 and the arm
                // keeps its direction while the body swings.
                aF.rot = -172 - amp * std::sin(p);
                aB.rot = -165 - amp * std::sin(p);
                if (act == Act::Hang) {
                    limbs(28, 50, 0, 2 * p);
                    // limbs has just set both arms to 0, so the grip must be set again after it.
                    aF.rot = -172 - amp * std::sin(p), aB.rot = -165 - amp * std::sin(p);
                } else {
                    tF.rot = -10 - 8 * std::sin(p + 0.6f), tB.rot = 8 - 8 * std::sin(p + 0.6f);
                    sF.rot = 20, sB.rot = 12;
                }
                head.rot = -8;
                break;
            }
            case Act::Rider1:
                sitting();
                torso.off.y += -2 * S * std::fabs(std::sin(p));
                torso.rot = 6;
                aF.rot = -62 + 4 * std::sin(p), aB.rot = -55 + 4 * std::sin(p);
                break;
            case Act::Rider2:
                sitting();
                torso.off.y += -2 * S * std::fabs(std::sin(p));
                aF.rot = -160 + 18 * std::sin(2 * p), aB.rot = -60;
                head.rot = -8 + 4 * std::sin(2 * p);
                break;
            case Act::Rider3:
                sitting();
                torso.off.y += -3 * S * std::fabs(std::sin(p));
                torso.rot = 28;
                aF.rot = -95 + 6 * std::sin(p), aB.rot = -85 + 6 * std::sin(p);
                head.rot = -22;
                break;
            case Act::Hit: {
                // Full squash at u = 0.2, gone by 0.85. From 0.55 on, over adds a small rebound:
                // at 0.775 it is 0.225, lifting the torso slightly above its rest height.
                float k = u < 0.2f ? ease(u / 0.2f) : 1 - ease((u - 0.2f) / 0.65f);
                float over =
                    u > 0.55f ? std::sin((u - 0.55f) / 0.45f * kPi) * 0.25f * (1 - u) * 4 : 0.f;
                torso.off.y = h.legLen * 0.35f * k - over * h.legLen * 0.2f;
                tF.rot = -48 * k, tB.rot = -40 * k;
                sF.rot = 90 * k, sB.rot = 80 * k;
                aF.rot = -70 * k, aB.rot = 70 * k;
                head.sy = 1 - 0.2f * k;
                head.sx = 1 + 0.1f * k;
                head.off.y = 4 * S * k;
                break;
            }
            case Act::HitCar:
                // Uses t, not u: the last of 32 frames is at 348.75 degrees, so the spin repeats
                // without a pause.
                torso.rot = 360.f * t;
                torso.off.y = -h.legLen * 0.4f;
                aF.rot = -120 + 50 * std::sin(2 * p), aB.rot = 120 - 50 * std::sin(2 * p);
                tF.rot = -30 + 30 * std::sin(2 * p), tB.rot = 30 - 30 * std::sin(2 * p);
                sF.rot = 30, sB.rot = 30;
                break;
            case Act::Bounce: {
                float b = std::fabs(std::sin(p));
                torso.off.y = -h.legLen * 0.5f * b + h.legLen * 0.12f * (1 - b);
                tF.rot = -30 * (1 - b), tB.rot = -20 * (1 - b);
                sF.rot = 55 * (1 - b), sB.rot = 45 * (1 - b);
                aF.rot = -130 * b, aB.rot = -120 * b;
                break;
            }
        }
        // A negative index means the rig lacks that part. Opposite swings cancel in the sum, so
        // the skirt stays at 0.48 throughout Walk, but reaches 9.48 when sitting.
        if (h.skirt >= 0) P[h.skirt].rot = -0.3f * (tF.rot + tB.rot) * 0.2f;
        if (h.cape >= 0) P[h.cape].rot = 12 + 8 * std::sin(p * 2);
        if (h.tail >= 0) P[h.tail].rot = 10 * std::sin(p);
    });
}

}  // namespace cg
