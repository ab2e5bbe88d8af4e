#pragma once
// A strip of scenery (ground, fence, grass, trees, hills, fair, wall, sky). Its seventeen kinds
// differ only in data, so they are one class and a table (bgslice.cpp) keyed by `kind`, the
// name of the kind ("bgslicestreet" .. "bgslicedrawing"): the template key of the successor, the
// picture list of g with its index (consecutive strips walk the list in order and wrap; the run
// start resets the indexes), and the rule for the template's optional child "item".
//
// Replication (see scenery_piece.hpp): tag "sky" compares with the screen edges (`cekout2`),
// any other tag with the camera limits (`cekout1`). The successor overlaps by about 0.01.
#include <functional>
#include <string>
#include <vector>

#include "gameplay/scenery/scenery_piece.hpp"

class bgslice : public SceneryPiece {
    ENGINE_TYPE(bgslice, SceneryPiece)

    /// The strip's kind, set in the template: "bgslicestreet", "bgslicefence", ...
    std::string kind;
    /// Template key of the successor; set in `started` from the kind.
    std::string prefabname;

    /// Sets `prefabname`, shows the next picture of the kind's list and applies the item rule.
    void started() override;

    /// The kinds, in table order (for tests and content checks).
    static const std::vector<std::string>& kinds();
    /// Template key of a kind; empty for an unknown kind.
    static std::string keyof(const std::string& kind);

protected:
    engine::Routine cekout() override;
    /// Against the camera limits (world edges).
    engine::Routine cekout1();
    /// Against the screen edges: for the screen-fixed "sky" strips.
    engine::Routine cekout2();

private:
    /// Local x of the successor: right after this strip, rounded to 2 decimals, 0.01 back.
    float nextx() const;
    engine::Routine watchandreplicate(std::function<bool()> near);
};
