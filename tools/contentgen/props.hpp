#pragma once
// Hand-held props. Drawn in the hand's frame: the arm hangs down (+y) at rest, so a
// cane reaches down to the street and a balloon string rises from the grip.
#include <functional>

#include "tools/contentgen/person.hpp"

namespace cg {

struct PropArt {
    int w = 0, h = 0;
    Vec grip;  ///< the hand's point in the picture, from its top-left
    std::function<void(Canvas&)> draw;
};

/// The prop's picture for a figure of height `height` (1x pixels).
PropArt propArt(Prop prop, Color col, float height);

}  // namespace cg
