#pragma once
// A picture to generate: its name, atlas group, size at 1x and a drawing routine
// in 1x pixel units (the canvas scales it for the 2x and 4x variants).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/raster.hpp"

namespace cg {

struct Picture {
    std::string name;
    std::string atlas;
    int w = 0, h = 0;             ///< 1x pixels
    Vec pivot{0.5f, 0.5f};        ///< normalised, (0,0) bottom-left
    std::array<int, 4> border{};  ///< l, b, r, t in 1x pixels (sliced sprites)
    bool sliced = false;
    std::function<void(Canvas&)> draw;
};

/// Every picture of the game; names are unique (a duplicate is refused and logged).
class Catalog {
public:
    /// Adds a picture; false and a log line when the name is taken or the size is bad.
    bool add(Picture p);
    const std::vector<Picture>& pictures() const { return pics_; }
    bool has(const std::string& name) const;

private:
    std::vector<Picture> pics_;
    std::vector<std::string> sorted_;
};

}  // namespace cg
