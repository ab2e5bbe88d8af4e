#pragma once
// Packs pictures into atlas pages (1x layout, padded), renders each page at 1x, 2x
// and 4x from the vector drawings and writes atlas/NAME.json with its PNGs.
#include <string>
#include <vector>

#include "tools/contentgen/picture.hpp"

namespace cg {

struct Placed {
    const Picture* pic = nullptr;
    int x = 0, y = 0;  ///< top-left of the picture at 1x, padding excluded
};

struct AtlasPage {
    std::string name;
    int w = 0, h = 0;  ///< 1x size
    std::vector<Placed> sprites;
};

constexpr int kAtlasPadding = 2;     ///< 1x pixels on every side of a picture
constexpr int kAtlasMaxSize = 1024;  ///< 1x page limit
/// 1x page limit of the group "large", for the few pictures wider or taller than a page
/// (the story street, the UFO's ray); 8192 px at 4x, a size every GPU takes.
constexpr int kAtlasLargeMaxSize = 2048;
inline int pageLimit(const std::string& group) {
    return group == "large" ? kAtlasLargeMaxSize : kAtlasMaxSize;
}
constexpr int kScales[3] = {1, 2, 4};

/// Shelf-packs the pictures of one group into pages named group + "_" + n.
/// Pictures larger than a page are refused with a log line.
std::vector<AtlasPage> packGroup(const std::string& group, std::vector<const Picture*> pics,
                                 int maxSize = kAtlasMaxSize, int padding = kAtlasPadding);

/// One rendered picture: premultiplied RGBA floats at a given scale.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<float> px;
};
Bitmap renderPicture(const Picture& p, int scale);

/// Renders and writes one page (json + three PNGs) into dir; keeps the 1x bitmaps
/// of its pictures in oneX (indexed like page.sprites) when asked. Thread-safe
/// across pages; threads is the number of workers used inside the page.
bool writePage(const AtlasPage& page, const std::string& dir, int threads,
               std::vector<Bitmap>* oneX);

}  // namespace cg
