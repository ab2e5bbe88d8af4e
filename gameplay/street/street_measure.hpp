#pragma once
// The street actors measure themselves once their act is shown. A part animation draws nothing
// until its parts have been laid out, a frame after it was attached; until then the size from
// the kind tables stands.
#include "framework/zub.hpp"
#include "framework/zubmovieclip.hpp"

/// wid / hei (and their halves) from the drawn bounds; unchanged while nothing is drawn.
inline void remeasure(zubmovieclip& mc) {
    const float w = zub::getwid(mc.tr), h = zub::gethei(mc.tr);
    if (w > 0 && h > 0) mc.setsize(w, h);
}
