#pragma once
// A labelled grid of every picture and one frame of every part animation, for review.
#include <map>
#include <string>

#include "tools/contentgen/atlas.hpp"
#include "tools/contentgen/content.hpp"

namespace cg {

/// Writes the sheet to `path`, plus pages path-stem + "_NN.png" small enough to view.
/// bitmaps: picture name to its 1x rendering.
bool writeContactSheet(const std::string& path, const Content& content,
                       const std::map<std::string, const Bitmap*>& bitmaps);

}  // namespace cg
