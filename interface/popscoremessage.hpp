#pragma once
// The combo banner after a head run of `num` heads: a praise by the score ranges and "+points",
// points = g.pts x num x (num + 1). The points are credited to the score once, on the banner's
// first frame or, when the banner goes before it (a second banner made in the same frame
// replaces it), as it goes: a replaced banner never loses its points.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class popscoremessage : public zubmovieclip {
    ENGINE_TYPE(popscoremessage, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt1, txt2;
    int num = 0;
    float waktu = 1;

    void awaken() override;
    void started() override;
    void removed() override;
    bool hasLoop() const override { return false; }

    /// g.pts x num x (num + 1), 0 for a negative num, at most the largest int.
    static int pointsfor(int num);
    /// The praise term for num: the first range num lies below; "" past the last range.
    static std::string praisefor(int num);

private:
    /// Adds the points to g.score once.
    void credit();
    bool credited = false;
    int points = 0;
    engine::Routine run();
};
