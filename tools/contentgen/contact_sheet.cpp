/*
 * Turns animations and pictures into small labelled cells of equal size and tiles them into one
 * full sheet and a series of numbered pages. The cells are built once, animations first in content
 * order and then pictures by name, and writeSheet copies a range of them into an image. A leading
 * "~" in a label marks an animation; writeSheet strips it and uses blue ink. Without a font the
 * sheets are still written, with no labels.
 */
#include "tools/contentgen/contact_sheet.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "tools/contentgen/image_io.hpp"

namespace cg {
namespace {

// The picture area is 110x110 above a 14 pixel label strip. A page holds 24 x 12 = 288 cells and
// measures 2640x1488.
constexpr int kCellW = 110, kCellH = 124, kLabelH = 14, kCols = 24, kPageRows = 12;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Cell {
    std::string label;
    std::vector<uint8_t> rgba;  // kCellW x kCellH
};

void background(Canvas& c) {
    for (int y = 0; y < kCellH - kLabelH; y += 10)
        for (int x = 0; x < kCellW; x += 10)
            c.fill(Path().rect(x, y, 10, 10), ((x + y) / 10) % 2 ? hex(0xE4E4E4) : hex(0xF4F4F4));
    c.fill(Path().rect(0, kCellH - kLabelH, kCellW, kLabelH), hex(0xFFFFFF));
}

// Fits content of size (w, h) into the cell's picture area.
Affine fit(float x0, float y0, float w, float h) {
    // Leaves a margin of 4 pixels, so the content gets 102x102. The scale is capped at 1, so small
    // pictures keep their size; a 204x51 picture is halved and centred at (4, 42.25). The lower
    // bound of 1 avoids a division by zero.
    float aw = kCellW - 8, ah = kCellH - kLabelH - 8;
    float s = std::min({aw / std::max(w, 1.f), ah / std::max(h, 1.f), 1.f});
    float ox = 4 + (aw - w * s) / 2, oy = 4 + (ah - h * s) / 2;
    return Affine::translate(-x0, -y0).then(Affine::scale(s, s)).then(Affine::translate(ox, oy));
}

Cell pictureCell(const std::string& name, const Bitmap& b) {
    Canvas c(kCellW, kCellH, 1);
    background(c);
    c.drawImage(b.px.data(), b.w, b.h, fit(0, 0, float(b.w), float(b.h)));
    return {name, c.toRGBA8()};
}

Cell animationCell(const Animation& a, const std::map<std::string, const Bitmap*>& bitmaps) {
    Canvas c(kCellW, kCellH, 1);
    background(c);
    // Shows a frame a third of the way in, such as frame 10 of 30.
    const int f = std::min(a.frameCount - 1, a.frameCount / 3);
    struct Item {
        const Bitmap* b;
        Affine m;
        float alpha;
        int z;
    };
    std::vector<Item> items;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const AniPart& p : a.parts) {
        auto it = bitmaps.find(partBaseName(p.name));
        if (it == bitmaps.end() || f >= int(p.frames.size())) continue;
        const AniFrame& fr = p.frames[f];
        // Hidden parts are left out before the bounds are taken, so they cannot shrink the view.
        if (fr.alpha <= 0) continue;
        // The registration point goes to the origin first, so scaling and rotation turn about it;
        // the frame's position comes last.
        Affine m = Affine::translate(-p.reg.x, -p.reg.y)
                       .then(Affine::scale(fr.scaleX, fr.scaleY))
                       .then(Affine::rotate(fr.rotation))
                       .then(Affine::translate(fr.x, fr.y));
        const Bitmap* b = it->second;
        // All four corners count, because a rotated or mirrored part can have its extreme at any
        // of them.
        for (Vec v :
             {Vec{0, 0}, Vec{float(b->w), 0}, Vec{0, float(b->h)}, Vec{float(b->w), float(b->h)}}) {
            Vec q = m.apply(v);
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
            y1 = std::max(y1, q.y);
        }
        items.push_back({b, m, fr.alpha, p.z});
    }
    std::sort(items.begin(), items.end(), [](const Item& l, const Item& r) { return l.z < r.z; });
    // With no visible part the bounds still hold their huge start values, so the cell stays a bare
    // background.
    if (!items.empty()) {
        Affine view = fit(x0, y0, x1 - x0, y1 - y0);
        for (const Item& i : items)
            c.drawImage(i.b->px.data(), i.b->w, i.b->h, i.m.then(view), i.alpha);
    }
    return {"~" + a.name, c.toRGBA8()};
}

bool writeSheet(const std::string& path, const std::vector<Cell>& cells, size_t from, size_t to,
                TTF_Font* font) {
    // Rounds up: 289 cells need 13 rows.
    const int rows = int((to - from + kCols - 1) / kCols);
    const int W = kCols * kCellW, H = std::max(1, rows) * kCellH;
    std::vector<uint8_t> img(size_t(W) * H * 4, 255);
    for (size_t i = from; i < to; ++i) {
        int cx = int((i - from) % kCols) * kCellW, cy = int((i - from) / kCols) * kCellH;
        for (int y = 0; y < kCellH; ++y)
            std::copy_n(cells[i].rgba.data() + size_t(y) * kCellW * 4, kCellW * 4,
                        img.data() + (size_t(cy + y) * W + cx) * 4);
        if (!font) continue;
        SDL_Color ink{40, 30, 30, 255};
        if (cells[i].label[0] == '~') ink = {20, 80, 180, 255};
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, cells[i].label.c_str() + (cells[i].label[0] == '~'), ink);
        if (!s) continue;
        // Gives the bytes in the order R, G, B, A on any machine, as the blending below expects.
        SDL_Surface* t = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!t) continue;
        // Clips a long label so it does not run into the next cell.
        int lw = std::min(t->w, kCellW - 2), ly = cy + kCellH - kLabelH;
        for (int y = 0; y < std::min(t->h, kLabelH); ++y)
            for (int x = 0; x < lw; ++x) {
                const uint8_t* sp = static_cast<const uint8_t*>(t->pixels) + y * t->pitch + x * 4;
                uint8_t* dp = img.data() + (size_t(ly + y) * W + cx + 1 + x) * 4;
                float a = sp[3] / 255.f;
                for (int ch = 0; ch < 3; ++ch)
                    dp[ch] = uint8_t(sp[ch] * a + dp[ch] * (1 - a));
            }
        SDL_FreeSurface(t);
    }
    // Drawn last, over the left pixel column of each cell.
    for (int x = 0; x < W; x += kCellW)
        for (int y = 0; y < H; ++y)
            img[(size_t(y) * W + x) * 4 + 0] = img[(size_t(y) * W + x) * 4 + 1] =
                img[(size_t(y) * W + x) * 4 + 2] = 200;
    return savePng(path, img, W, H);
}

}  // namespace

bool writeContactSheet(const std::string& path, const Content& content,
                       const std::map<std::string, const Bitmap*>& bitmaps) {
    std::vector<Cell> cells;
    for (const Animation& a : content.animations)
        cells.push_back(animationCell(a, bitmaps));
    std::vector<std::string> names;
    for (const Picture& p : content.pictures.pictures())
        names.push_back(p.name);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        auto it = bitmaps.find(n);
        if (it != bitmaps.end()) cells.push_back(pictureCell(n, *it->second));
    }
    TTF_Font* font = nullptr;
    if (TTF_Init() == 0) font = TTF_OpenFont(kFont, 9);
    if (!font)
        std::cerr << "contentgen: no label font (" << kFont << "); contact sheet without labels\n";
    bool ok = writeSheet(path, cells, 0, cells.size(), font);
    // Drops a four-character extension such as ".png" before the page suffix is added.
    std::string stem = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
    const size_t perPage = size_t(kCols) * kPageRows;
    for (size_t from = 0, page = 1; from < cells.size(); from += perPage, ++page) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02zu.png", page);
        ok &= writeSheet(stem + suffix, cells, from, std::min(cells.size(), from + perPage), font);
    }
    // The font must be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return ok;
}

}  // namespace cg
