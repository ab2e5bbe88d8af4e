#pragma once
// A line from (x1, y1) to (x2, y2) drawn as the picture `picname` stretched along x and turned
// to the line's angle on the first frame. The object stands at (x1, y1); the picture should be
// anchored at its left end.
#include <string>

#include "framework/zubmovieclip.hpp"

class drawline : public zubmovieclip {
    ENGINE_TYPE(drawline, zubmovieclip)

    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float len = 0;
    float lwid = 0;
    float ska = 0;
    float ang = 0;  // radians
    std::string picname;

    void started() override;
};
