/*
 * Places pictures on skyline pages in 1x units, then draws them again from their vector code at
 * 1x, 2x and 4x and saves three PNGs and a JSON index. packGroup must run first: it fixes the page
 * sizes, the positions and the name order that writePage uses for both the JSON and the oneX
 * slots. One layout serves the three scales, since writePage multiplies the positions, sizes and
 * padding by the scale.
 */
#include "tools/contentgen/atlas.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "tools/contentgen/image_io.hpp"
#include "tools/contentgen/thread_pool.hpp"

namespace cg {

namespace {
// Skyline packing: each picture goes where its top edge is lowest (then leftmost).
struct Skyline {
    int size;
    std::vector<std::pair<int, int>> nodes{{0, 0}};  // (x, y) steps, x ascending
    // Tries the left end of each step. The picture rests on the highest step below its width, and
    // the strict comparison keeps the leftmost of equal places. Returns false and leaves the nodes
    // untouched when nothing fits.
    bool place(int w, int h, int& ox, int& oy) {
        int bestY = size + 1, bestX = -1;
        for (size_t i = 0; i < nodes.size(); ++i) {
            int x = nodes[i].first;
            if (x + w > size) break;
            int y = 0;
            for (size_t j = i; j < nodes.size() && nodes[j].first < x + w; ++j)
                y = std::max(y, nodes[j].second);
            if (y + h <= size && y < bestY) bestY = y, bestX = x;
        }
        if (bestX < 0) return false;
        ox = bestX, oy = bestY;
        // The covered span becomes one step at the new top; what lies beyond keeps its height.
        const int endX = bestX + w;
        // Height of the old skyline at endX, read before the covered steps are dropped. With steps
        // (0,50) and (100,0), a 60x30 box goes to x 100, y 0 and the skyline becomes (0,50),
        // (100,30), (160,0).
        int tailY = 0;
        for (auto& n : nodes)
            if (n.first <= endX) tailY = n.second;
        std::vector<std::pair<int, int>> next;
        for (auto& n : nodes)
            if (n.first < bestX) next.push_back(n);
        next.push_back({bestX, bestY + h});
        if (endX < size) next.push_back({endX, tailY});
        for (auto& n : nodes)
            if (n.first > endX) next.push_back(n);
        nodes = std::move(next);
        return true;
    }
};
}  // namespace

std::vector<AtlasPage> packGroup(const std::string& group, std::vector<const Picture*> pics,
                                 int maxSize, int padding) {
    // Tall pictures go first, which keeps the skyline flat. The name settles equal sizes, so the
    // layout does not depend on the input order as long as names differ.
    std::sort(pics.begin(), pics.end(), [](const Picture* a, const Picture* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->name < b->name;
    });
    std::vector<AtlasPage> pages;
    std::vector<Skyline> lines;
    for (const Picture* p : pics) {
        int cw = p->w + 2 * padding, ch = p->h + 2 * padding;
        // The limit includes padding on both sides: at 1024 with padding 2 the longest side
        // accepted is 1020.
        if (cw > maxSize || ch > maxSize) {
            std::cerr << "contentgen: picture '" << p->name << "' (" << p->w << "x" << p->h
                      << ") does not fit an atlas page; skipped\n";
            continue;
        }
        int x = 0, y = 0;
        size_t pg = 0;
        // Earlier pages are tried first, so small late pictures fill their gaps. pages and lines
        // share one index and must grow together.
        while (pg < pages.size() && !lines[pg].place(cw, ch, x, y))
            ++pg;
        if (pg == pages.size()) {
            pages.push_back({group + "_" + std::to_string(pages.size() + 1), 0, 0, {}});
            lines.push_back({maxSize});
            lines.back().place(cw, ch, x, y);
        }
        pages[pg].sprites.push_back({p, x + padding, y + padding});
    }
    for (AtlasPage& pg : pages) {
        for (const Placed& s : pg.sprites) {
            // The page shrinks to the extent in use, with the padding kept at the right and
            // bottom.
            pg.w = std::max(pg.w, s.x + s.pic->w + padding);
            pg.h = std::max(pg.h, s.y + s.pic->h + padding);
        }
        std::sort(pg.sprites.begin(), pg.sprites.end(),
                  [](const Placed& a, const Placed& b) { return a.pic->name < b.pic->name; });
    }
    return pages;
}

Bitmap renderPicture(const Picture& p, int scale) {
    Canvas c(p.w * scale, p.h * scale, static_cast<float>(scale));
    p.draw(c);
    return {c.width(), c.height(), std::move(c.pixels())};
}

namespace {
// Copies each picture's border pixels outwards through its padding so that
// filtering at any scale never samples a neighbour or an empty edge.
void extrude(std::vector<uint8_t>& img, int W, int H, int x, int y, int w, int h, int pad) {
    auto px = [&](int xx, int yy) { return img.data() + (static_cast<size_t>(yy) * W + xx) * 4; };
    for (int yy = y; yy < y + h; ++yy)
        for (int k = 1; k <= pad; ++k) {
            if (x - k >= 0) std::copy_n(px(x, yy), 4, px(x - k, yy));
            if (x + w - 1 + k < W) std::copy_n(px(x + w - 1, yy), 4, px(x + w - 1 + k, yy));
        }
    // Runs after the sides and includes the side columns just filled, which is what fills the
    // corners.
    for (int k = 1; k <= pad; ++k)
        for (int xx = std::max(0, x - pad); xx < std::min(W, x + w + pad); ++xx) {
            if (y - k >= 0) std::copy_n(px(xx, y), 4, px(xx, y - k));
            if (y + h - 1 + k < H) std::copy_n(px(xx, y + h - 1), 4, px(xx, y + h - 1 + k));
        }
}
}  // namespace

bool writePage(const AtlasPage& page, const std::string& dir, int threads,
               std::vector<Bitmap>* oneX) {
    bool ok = true;
    // Sized before the workers start, so each writes to its own slot and no lock is needed.
    if (oneX) oneX->assign(page.sprites.size(), {});
    for (int scale : kScales) {
        const int W = page.w * scale, H = page.h * scale;
        std::vector<uint8_t> img(static_cast<size_t>(W) * H * 4, 0);
        // The padded cells do not overlap, so the workers can share img.
        parallelFor(static_cast<int>(page.sprites.size()), threads, [&](int i) {
            const Placed& s = page.sprites[i];
            Canvas c(s.pic->w * scale, s.pic->h * scale, static_cast<float>(scale));
            s.pic->draw(c);
            auto rgba = c.toRGBA8();
            for (int row = 0; row < c.height(); ++row)
                std::copy_n(
                    rgba.data() + static_cast<size_t>(row) * c.width() * 4, c.width() * 4,
                    img.data() + (static_cast<size_t>(s.y * scale + row) * W + s.x * scale) * 4);
            extrude(img, W, H, s.x * scale, s.y * scale, c.width(), c.height(),
                    kAtlasPadding * scale);
            // Moves the pixels out of the canvas, so it has to come after toRGBA8.
            if (scale == 1 && oneX) (*oneX)[i] = {c.width(), c.height(), std::move(c.pixels())};
        });
        // The &= keeps an earlier failure while the remaining scales are still written.
        ok &= savePng(dir + "/" + page.name + "_" + std::to_string(scale) + "x.png", img, W, H);
    }
    nlohmann::json j;
    j["name"] = page.name;
    j["pixelsPerUnit"] = 100;
    j["size"] = {page.w, page.h};
    j["variants"] = {{"1x", page.name + "_1x.png"},
                     {"2x", page.name + "_2x.png"},
                     {"4x", page.name + "_4x.png"}};
    j["sprites"] = nlohmann::json::array();
    for (const Placed& s : page.sprites) {
        nlohmann::json sp;
        sp["name"] = s.pic->name;
        sp["rect"] = {s.x, s.y, s.pic->w, s.pic->h};
        sp["pivot"] = {s.pic->pivot.x, s.pic->pivot.y};
        if (s.pic->sliced) sp["border"] = s.pic->border;
        j["sprites"].push_back(sp);
    }
    std::ofstream f(dir + "/" + page.name + ".json");
    f << j.dump(1) << "\n";
    if (!f) {
        std::cerr << "contentgen: cannot write " << dir << "/" << page.name << ".json\n";
        ok = false;
    }
    return ok;
}

}  // namespace cg
