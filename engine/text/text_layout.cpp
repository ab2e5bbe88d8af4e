#include "engine/text/text_layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/text/bidi.hpp"
#include "engine/text/font_cache.hpp"
#include "engine/text/rich_text_parser.hpp"
#include "engine/text/text_sprite_set.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {
namespace {

// Icons sit this share of the font size below the baseline.
constexpr float kIconDrop = 0.12f;
// Rasterising grows with the square of the font size: a few hundred pixels is a title, while a
// size tag of 100 units would take gigabytes and seconds. Larger sizes are drawn at this one.
constexpr int kMaxFontPixels = 512;
// The glyph runs of one text share a texture of at most this many pixels (4096 x 4096, 64 MB);
// a run that would not fit is measured but not drawn.
constexpr long long kMaxTextPixels = 4096LL * 4096;

struct Metrics {
    float ascent = 0, descent = 0, skip = 0;
};

struct Segment {
    RichTextItem item;
    float width = 0;
    Metrics m;
    SDL_Surface* surface = nullptr;       // text only
    int pixelWidth = 0, pixelHeight = 0;  // a run with room in the texture
    std::string face;  // with deferred pixels: the face, size and style to draw the run with
    int pixelSize = 0;
    bool emboldened = false;
    bool rightToLeft = false;  // the shaper's direction and script for the run
    const char* script = "Latn";
    float iconHeight = 0;
    std::shared_ptr<SpriteCollection> sprite;
    int spriteIndex = -1;
};

struct Line {
    std::vector<Segment> segments;
    Metrics m;
    float width = 0;
};

// SDL_ttf's runs are ARGB8888 and the packed texture ABGR8888 (RGBA32 on little-endian
// machines): packing swaps two bytes of each pixel, which a loop of our own does several times
// faster than SDL's converting blit, and it writes each pixel once instead of clearing first.
bool packsDirectly(SDL_Surface* run, const SDL_Surface* atlas) {
    Uint8 alpha = 0, r = 0, g = 0, b = 0;
    SDL_GetSurfaceAlphaMod(run, &alpha);
    SDL_GetSurfaceColorMod(run, &r, &g, &b);
    return run->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           atlas->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(run) &&
           !SDL_MUSTLOCK(atlas) && !SDL_HasColorKey(run) && alpha == 255 && r == 255 && g == 255 &&
           b == 255 && run->w <= atlas->w;
}

Uint32* rowOf(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// One row of a run into the packed texture. The width comes as a value: a store through a
// pixel pointer could alias the surface's fields, which would keep the compiler from
// vectorising the swap.
void packRow(const SDL_Surface* run, int row, Uint32* __restrict out, int w) {
    const Uint32* __restrict in =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run->pixels) + row * run->pitch);
    for (int x = 0; x < w; ++x) {
        const Uint32 p = in[x];
        out[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

// The run's rows from `y` and the row after it: the run's pixels, the rest transparent white.
void packRun(const SDL_Surface* run, SDL_Surface* atlas, int y, Uint32 clear) {
    const int w = run->w, h = run->h, width = atlas->w;
    for (int row = 0; row <= h; ++row) {
        Uint32* out = rowOf(atlas, y + row);
        if (row < h) packRow(run, row, out, w);
        std::fill(out + (row < h ? w : 0), out + width, clear);
    }
}

int pixelSizeOf(float size, float rasterScale) {
    const float px = size * rasterScale;
    if (!(px <= kMaxFontPixels)) return kMaxFontPixels;
    return std::max(1, static_cast<int>(std::lround(px)));
}

Metrics metricsOf(TTF_Font* f, float rasterScale) {
    return {TTF_FontAscent(f) / rasterScale, -TTF_FontDescent(f) / rasterScale,
            TTF_FontLineSkip(f) / rasterScale};
}

// The shaper reads direction and script from the font, which every layout shares: each run
// sets its own before it is measured or drawn.
void shapeAs(TTF_Font* f, bool rightToLeft, const char* script) {
    TTF_SetFontDirection(f, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, script);
}

// A paragraph (the text between line breaks) in logical order: its code points, each with the
// item it comes from, its byte offset there and its bidirectional level. An icon is one
// object replacement character.
struct Paragraph {
    std::vector<RichTextItem> items;
    std::u32string text;
    std::vector<int> item;
    std::vector<uint32_t> offset;
    std::vector<uint8_t> level;
};

constexpr char32_t kObject = 0xFFFC;

class Builder {
public:
    explicit Builder(const TextLayoutParams& p) : p_(p) {}
    ~Builder() {
        for (Line& l : lines_)
            for (Segment& s : l.segments)
                if (s.surface) SDL_FreeSurface(s.surface);
    }

    TextLayout run(std::string_view markup) {
        TextLayout out;
        TTF_Font* base = fontFor(false, p_.fontSize);
        if (!base) {
            out.fontMissing = true;
            return out;
        }
        baseMetrics_ = metricsOf(base, p_.rasterScale);
        split(parseRichText(markup, p_.owner));
        const bool box = p_.maxWidth > 0;
        // With a box the text may be laid out more than once: pictures wait for the last one,
        // unless the text is about to be drawn, when the first one usually is the last.
        build(false, !box || p_.picturesNow);
        if (box && widest() > p_.maxWidth) fit();
        if (box && !p_.deferPixels) drawRuns();
        place(out);
        out.fontScale = scale_;
        return out;
    }

private:
    int pixels(float size) {
        const float px = size * p_.rasterScale;
        if (!(px <= kMaxFontPixels) && !reportedSize_) {
            logError(LogModule::Text, "Rich text" + owner() + ": font size of " +
                                          std::to_string(px) + " pixels is more than " +
                                          std::to_string(kMaxFontPixels) + "; drawn at that size");
            reportedSize_ = true;
        }
        return pixelSizeOf(size, p_.rasterScale);
    }

    // True when a run cannot overflow the packed texture whatever its glyphs: no glyph is
    // wider than twice the font's line height.
    bool surelyFits(const std::string& text, TTF_Font* f) const {
        const long long line = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f)) + 1LL;
        const long long width =
            std::max<long long>(packW_, 2 * line * static_cast<long long>(text.size()));
        return width * (packH_ + line + 1) <= kMaxTextPixels;
    }

    // Room for a run in the packed texture (as wide as the widest run, the heights stacked).
    bool reserve(int w, int h) {
        const long long width = std::max<long long>(packW_, w), height = packH_ + h + 1;
        if (width * height > kMaxTextPixels) return false;
        packW_ = width;
        packH_ = height;
        return true;
    }

    std::string owner() const {
        return p_.owner.empty() ? std::string() : " on '" + p_.owner + "'";
    }

    TTF_Font* fontFor(bool bold, float size) {
        const int px = pixels(size);
        if (bold) {
            if (text_detail::fontExists(p_.boldFont)) return text_detail::font(p_.boldFont, px);
            fakeBold_ = true;  // no bold face: let SDL_ttf embolden the regular one
        }
        return text_detail::font(p_.font, px);
    }
    const std::string& faceFor(bool bold) const {
        return bold && !fakeBold_ ? p_.boldFont : p_.font;
    }

    void split(std::vector<RichTextItem> items) {
        paragraphs_.emplace_back();
        for (RichTextItem& item : items) {
            if (item.kind == RichTextItem::Kind::LineBreak) {
                paragraphs_.emplace_back();
                continue;
            }
            Paragraph& p = paragraphs_.back();
            const int index = static_cast<int>(p.items.size());
            if (item.kind == RichTextItem::Kind::Sprite) {
                p.text += kObject;
                p.item.push_back(index);
                p.offset.push_back(0);
            } else {
                std::vector<uint32_t> offsets;
                const std::u32string cps = decodeUtf8(item.text, &offsets);
                p.text += cps;
                p.item.insert(p.item.end(), cps.size(), index);
                p.offset.insert(p.offset.end(), offsets.begin(), offsets.end());
            }
            p.items.push_back(std::move(item));
        }
        for (Paragraph& p : paragraphs_)
            p.level = bidiLevels(p.text, p_.rightToLeft);
    }

    float sizeOf(const RichTextStyle& style) const {
        return (style.size > 0 ? style.size : p_.fontSize) * scale_;
    }

    // The segment of code points [a, b) of one item and one level.
    Segment segmentOf(const Paragraph& p, size_t a, size_t b) const {
        Segment s;
        const RichTextItem& item = p.items[p.item[a]];
        s.item.kind = item.kind;
        s.item.sprite = item.sprite;
        s.item.style = item.style;
        if (item.kind == RichTextItem::Kind::Text) {
            const uint32_t from = p.offset[a];
            const uint32_t to = b < p.text.size() && p.item[b] == p.item[a]
                                    ? p.offset[b]
                                    : static_cast<uint32_t>(item.text.size());
            s.item.text = item.text.substr(from, to - from);
            s.script = scriptOf(std::u32string_view(p.text).substr(a, b - a));
        }
        s.rightToLeft = p.level[a] % 2 == 1;
        return s;
    }

    // Code points [a, b) cut where the item or the level changes.
    template <class F>
    void forEachPiece(const Paragraph& p, size_t a, size_t b, F&& f) const {
        size_t start = a;
        for (size_t i = a + 1; i <= b; ++i)
            if (i == b || p.item[i] != p.item[start] || p.level[i] != p.level[start] ||
                p.text[i] == kObject || p.text[start] == kObject) {
                f(start, i);
                start = i;
            }
    }

    // Lays every paragraph out in lines (wrapped at the box's width when `wrap`) and measures
    // them; `draw` lets a layout drawn at once make the runs' pictures while it measures.
    void build(bool wrap, bool draw) {
        freeSurfaces();
        lines_.clear();
        ++buildCount_;
        packW_ = 1;
        packH_ = 0;
        for (const Paragraph& p : paragraphs_) {
            std::vector<std::pair<size_t, size_t>> ranges;
            if (wrap)
                ranges = breakLines(p);
            else
                ranges.push_back({0, p.text.size()});
            for (auto [a, b] : ranges) {
                Line& line = lines_.emplace_back();
                std::vector<uint8_t> levels;
                if (a < b)
                    forEachPiece(p, a, b, [&](size_t x, size_t y) {
                        line.segments.push_back(segmentOf(p, x, y));
                        levels.push_back(p.level[x]);
                    });
                // Runs of the line in visual order, each shaped in its own direction.
                std::vector<Segment> visual;
                visual.reserve(line.segments.size());
                for (int i : visualOrder(levels))
                    visual.push_back(std::move(line.segments[i]));
                line.segments = std::move(visual);
                measure(line, draw);
            }
        }
    }

    // Greedy breaks at spaces: a line takes words while they fit the box's width; a word wider
    // than the box has a line of its own. The spaces at a break are left out.
    std::vector<std::pair<size_t, size_t>> breakLines(const Paragraph& p) {
        std::vector<std::pair<size_t, size_t>> out;
        const size_t n = p.text.size();
        size_t lineStart = 0, lineEnd = 0;
        float lineWidth = 0;
        size_t i = 0;
        while (i < n) {
            size_t wordEnd = i;
            while (wordEnd < n && p.text[wordEnd] != U' ')
                ++wordEnd;
            size_t spaceEnd = wordEnd;
            while (spaceEnd < n && p.text[spaceEnd] == U' ')
                ++spaceEnd;
            const float word = widthOf(p, i, wordEnd), spaces = widthOf(p, wordEnd, spaceEnd);
            if (lineEnd > lineStart && lineWidth + word > p_.maxWidth) {
                out.push_back({lineStart, lineEnd});
                lineStart = i;
                lineWidth = 0;
            }
            lineWidth += word + spaces;
            lineEnd = wordEnd;
            i = spaceEnd;
        }
        out.push_back({lineStart, lineEnd});
        return out;
    }

    float widthOf(const Paragraph& p, size_t a, size_t b) {
        float w = 0;
        if (a < b)
            forEachPiece(p, a, b, [&](size_t x, size_t y) {
                Segment s = segmentOf(p, x, y);
                const float size = sizeOf(s.item.style);
                fakeBold_ = false;
                TTF_Font* f = fontFor(p_.bold || s.item.style.bold, size);
                if (!f) return;
                if (s.item.kind == RichTextItem::Kind::Sprite) {
                    measureIcon(s, f, size, false);
                    w += s.width;
                } else if (!s.item.text.empty()) {
                    if (fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
                    shapeAs(f, s.rightToLeft, s.script);
                    int tw = 0, th = 0;
                    TTF_SizeUTF8(f, s.item.text.c_str(), &tw, &th);
                    if (fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
                    w += tw / p_.rasterScale;
                }
            });
        return w;
    }

    float widest() const {
        float w = 0;
        for (const Line& l : lines_)
            w = std::max(w, l.width);
        return w;
    }

    // Shrinks the text towards the smallest size allowed until its widest line fits the box,
    // then wraps it at that size when the label wraps.
    void fit() {
        const float least =
            p_.minFontSize > 0 && p_.minFontSize < p_.fontSize ? p_.minFontSize / p_.fontSize : 1.f;
        // Widths follow the size closely but not exactly (hinting): a guess, then a few steps
        // of a pixel down.
        for (int tries = 0; tries < 6 && scale_ > least && widest() > p_.maxWidth; ++tries) {
            const float guess = scale_ * p_.maxWidth / widest();
            const float pixelStep = 1.f / std::max(1.f, p_.fontSize * p_.rasterScale);
            scale_ = std::max(least, std::min(guess, scale_ - pixelStep));
            build(false, false);
        }
        if (p_.wrap && widest() > p_.maxWidth) build(true, false);
    }

    void freeSurfaces() {
        for (Line& l : lines_)
            for (Segment& s : l.segments)
                if (s.surface) {
                    SDL_FreeSurface(s.surface);
                    s.surface = nullptr;
                }
    }

    // The pictures of runs measured without them.
    void drawRuns() {
        for (Line& l : lines_)
            for (Segment& s : l.segments)
                if (!s.surface && s.pixelWidth > 0 && s.item.kind == RichTextItem::Kind::Text) {
                    fakeBold_ = false;
                    TTF_Font* f = fontFor(p_.bold || s.item.style.bold, sizeOf(s.item.style));
                    if (!f) continue;
                    if (fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
                    shapeAs(f, s.rightToLeft, s.script);
                    s.surface = TTF_RenderUTF8_Blended(f, s.item.text.c_str(),
                                                       SDL_Color{255, 255, 255, 255});
                    if (fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
                }
    }

    void measure(Line& line, bool draw) {
        bool any = false;
        for (Segment& s : line.segments) {
            const float size = sizeOf(s.item.style);
            const bool bold = p_.bold || s.item.style.bold;
            fakeBold_ = false;
            TTF_Font* f = fontFor(bold, size);
            if (!f) continue;
            if (s.item.kind == RichTextItem::Kind::Sprite) {
                measureIcon(s, f, size, buildCount_ == 1);
            } else if (!s.item.text.empty()) {
                if (fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
                shapeAs(f, s.rightToLeft, s.script);
                int w = 0, h = 0;
                // Shaping is most of a layout: a run that surely fits is drawn straight away and
                // measured by its picture (SDL_ttf sizes the picture exactly as it measures);
                // only a run that might not fit is measured first. A deferred layout only
                // measures, unless it keeps its pictures for a draw to come.
                const bool drawFirst =
                    draw && (!p_.deferPixels || p_.picturesNow) && surelyFits(s.item.text, f);
                if (drawFirst)
                    s.surface = TTF_RenderUTF8_Blended(f, s.item.text.c_str(),
                                                       SDL_Color{255, 255, 255, 255});
                if (s.surface) {
                    w = s.surface->w;
                    h = s.surface->h;
                } else {
                    TTF_SizeUTF8(f, s.item.text.c_str(), &w, &h);
                }
                if (!reserve(w, h)) {
                    if (s.surface) SDL_FreeSurface(s.surface);
                    s.surface = nullptr;
                    logError(LogModule::Text,
                             "Rich text" + owner() + ": a run of " + std::to_string(w) + "x" +
                                 std::to_string(h) +
                                 " pixels does not fit the text's texture; left out");
                } else {
                    s.pixelWidth = w;
                    s.pixelHeight = h;
                    if (p_.deferPixels) {
                        s.face = faceFor(bold);
                        s.pixelSize = pixelSizeOf(size, p_.rasterScale);
                        s.emboldened = fakeBold_;
                    } else if (draw && !drawFirst) {
                        s.surface = TTF_RenderUTF8_Blended(f, s.item.text.c_str(),
                                                           SDL_Color{255, 255, 255, 255});
                    }
                }
                s.width = w / p_.rasterScale;
                s.m = metricsOf(f, p_.rasterScale);
                if (fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
            } else {
                continue;
            }
            line.width += s.width;
            line.m.ascent = std::max(line.m.ascent, s.m.ascent);
            line.m.descent = std::max(line.m.descent, s.m.descent);
            line.m.skip = std::max(line.m.skip, s.m.skip);
            any = true;
        }
        if (!any) line.m = scale_ == 1.f ? baseMetrics_ : scaledBase();
    }

    Metrics scaledBase() {
        TTF_Font* f = fontFor(false, p_.fontSize * scale_);
        return f ? metricsOf(f, p_.rasterScale) : baseMetrics_;
    }

    void measureIcon(Segment& s, TTF_Font* f, float size, bool report) {
        const TextSpriteSet::Entry* e = p_.spriteSet ? p_.spriteSet->entry(s.item.sprite) : nullptr;
        if (!e || !p_.spriteSet->resolve(s.item.sprite, s.sprite, s.spriteIndex)) {
            if (report)
                logError(LogModule::Text,
                         "Rich text" +
                             (p_.owner.empty() ? std::string() : " on '" + p_.owner + "'") +
                             ": sprite " + std::to_string(s.item.sprite) +
                             (e ? " (picture '" + e->picture + "') not found in the atlases"
                                : std::string(p_.spriteSet ? " is not in the sprite set"
                                                           : ": no sprite set")));
            s.sprite.reset();
            return;
        }
        const SpriteDefinition* d = s.sprite->definition(s.spriteIndex);
        s.iconHeight = size * e->scale;
        s.width = s.iconHeight * d->rect.width / d->rect.height;
        const Metrics fm = metricsOf(f, p_.rasterScale);
        s.m = {s.iconHeight - kIconDrop * size, kIconDrop * size, fm.skip};
    }

    void place(TextLayout& out) {
        const int col = static_cast<int>(p_.alignment) % 3;
        const int row = static_cast<int>(p_.alignment) / 3;  // 0 lower, 1 middle, 2 upper
        float height = 0;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Metrics& m = lines_[i].m;
            height += i + 1 < lines_.size()
                          ? std::max(m.skip, m.ascent + m.descent) * p_.lineSpacing
                          : m.ascent + m.descent;
        }
        const float top = row == 2 ? 0.f : row == 1 ? height * 0.5f : height;

        // Pack the glyph runs top to bottom in one texture, a pixel apart. A run has a place
        // when it has room, and when it is drawn now, a picture.
        auto placed = [this](const Segment& s) {
            return s.pixelWidth > 0 && (p_.deferPixels || s.surface);
        };
        int texW = 1, texH = 0;
        for (Line& l : lines_)
            for (Segment& s : l.segments)
                if (placed(s)) {
                    texW = std::max(texW, s.pixelWidth);
                    texH += s.pixelHeight + 1;
                }
        std::shared_ptr<PendingGlyphs> pending;
        if (p_.deferPixels && texH > 0) {
            pending = std::make_shared<PendingGlyphs>();
            pending->width = texW;
            pending->height = texH;
            pending->owner = p_.owner;
        }
        SDL_Surface* atlas =
            texH > 0 && !p_.deferPixels
                ? SDL_CreateRGBSurfaceWithFormat(0, texW, texH, 32, SDL_PIXELFORMAT_RGBA32)
                : nullptr;
        const Uint32 clear = atlas ? SDL_MapRGBA(atlas->format, 255, 255, 255, 0) : 0;
        bool direct = atlas != nullptr;
        for (Line& l : lines_)
            for (Segment& s : l.segments)
                if (s.surface && direct) direct = packsDirectly(s.surface, atlas);
        if (atlas && !direct) SDL_FillRect(atlas, nullptr, clear);

        float y = top;
        int packY = 0;
        float minX = 0, maxX = 0;
        bool anyLine = false;
        for (size_t li = 0; li < lines_.size(); ++li) {
            Line& l = lines_[li];
            const float baseline = y - l.m.ascent;
            float x = col == 0 ? 0.f : col == 1 ? -l.width * 0.5f : -l.width;
            if (!anyLine || x < minX) minX = x;
            if (!anyLine || x + l.width > maxX) maxX = x + l.width;
            anyLine = true;
            for (Segment& s : l.segments) {
                TextQuad q;
                q.color = s.item.style.color;
                q.link = s.item.style.link;
                q.text = s.item.text;
                q.line = static_cast<int>(li);
                if (placed(s) && (atlas || pending)) {
                    if (pending) {
                        std::shared_ptr<SDL_Surface> picture;
                        if (s.surface) picture.reset(std::exchange(s.surface, nullptr),
                                                     SDL_FreeSurface);
                        pending->runs.push_back({s.item.text, s.face, s.pixelSize, s.emboldened,
                                                 s.rightToLeft, s.script, packY, s.pixelWidth,
                                                 s.pixelHeight, std::move(picture)});
                    } else if (direct) {
                        packRun(s.surface, atlas, packY, clear);
                    } else {
                        SDL_SetSurfaceBlendMode(s.surface, SDL_BLENDMODE_NONE);
                        SDL_Rect dst{0, packY, s.surface->w, s.surface->h};
                        SDL_BlitSurface(s.surface, nullptr, atlas, &dst);
                    }
                    const float w = s.pixelWidth / p_.rasterScale,
                                h = s.pixelHeight / p_.rasterScale;
                    q.rect = {x, baseline + s.m.ascent - h, w, h};
                    q.uvMin = {0.f, static_cast<float>(packY) / texH};
                    q.uvMax = {static_cast<float>(s.pixelWidth) / texW,
                               static_cast<float>(packY + s.pixelHeight) / texH};
                    packY += s.pixelHeight + 1;
                    out.quads.push_back(std::move(q));
                } else if (s.sprite) {
                    const SpriteDefinition* d = s.sprite->definition(s.spriteIndex);
                    q.rect = {x, baseline - s.m.descent, s.width, s.iconHeight};
                    q.uvMin = d->uvMin;
                    q.uvMax = d->uvMax;
                    q.sprite = s.sprite;
                    out.quads.push_back(std::move(q));
                }
                x += s.width;
            }
            y -= std::max(l.m.skip, l.m.ascent + l.m.descent) * p_.lineSpacing;
        }
        if (atlas) out.texture = Texture::fromSurface(atlas, "text:" + p_.owner);
        out.pending = std::move(pending);
        out.lineCount = static_cast<int>(lines_.size());
        out.bounds = {minX, top - height, maxX - minX, height};
    }

    const TextLayoutParams& p_;
    std::vector<Paragraph> paragraphs_;
    std::vector<Line> lines_;
    float scale_ = 1.f;  // of every size, to fit the box
    int buildCount_ = 0;
    Metrics baseMetrics_;
    bool fakeBold_ = false;
    bool reportedSize_ = false;
    long long packW_ = 1, packH_ = 0;
};

}  // namespace

TextLayout buildTextLayout(std::string_view markup, const TextLayoutParams& params) {
    return Builder(params).run(markup);
}

namespace {

// Everything that decides a glyph texture's pixels, and its name.
std::string keyOf(const PendingGlyphs& p) {
    std::string k;
    auto add = [&k](std::string_view s) {
        k += std::to_string(s.size());
        k += ':';
        k += s;
    };
    add(Resources::root().string());  // where the faces come from
    add(p.owner);
    k += std::to_string(p.width) + 'x' + std::to_string(p.height);
    for (const PendingGlyphs::Run& r : p.runs) {
        add(r.text);
        add(r.face);
        add(r.script);
        k += std::to_string(r.pixelSize) + ',' + std::to_string(r.y) + ',' +
             std::to_string(r.width) + ',' + std::to_string(r.height) + (r.emboldened ? 'b' : '-') +
             (r.rightToLeft ? 'r' : 'l');
    }
    return k;
}

// Glyph textures by what they show. The points over a head or a counter back at a value draw
// the same runs again and again; rasterising and uploading them is the dearest thing a label
// does. The few small ones last asked for are kept alive, as a popup is often gone before the
// next one comes.
class GlyphTextures {
public:
    std::shared_ptr<Texture> find(const std::string& key) {
        auto it = byKey_.find(key);
        if (it == byKey_.end()) return nullptr;
        std::shared_ptr<Texture> t = it->second.lock();
        if (!t) {
            byKey_.erase(it);
            return nullptr;
        }
        keep(t);
        return t;
    }
    void add(const std::string& key, const std::shared_ptr<Texture>& t) {
        if (byKey_.size() >= kPruneAt)
            std::erase_if(byKey_, [](const auto& e) { return e.second.expired(); });
        byKey_[key] = t;
        keep(t);
    }

private:
    // First in `kept_` is the last asked for.
    void keep(const std::shared_ptr<Texture>& t) {
        if (static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4 > kKeptBytes)
            return;
        auto it = std::find(kept_.begin(), kept_.end(), t);
        if (it == kept_.end()) it = kept_.end() - 1;
        std::rotate(kept_.begin(), it, it + 1);
        kept_.front() = t;
    }
    static constexpr size_t kPruneAt = 256;
    static constexpr size_t kKeptBytes = size_t{512} << 10;
    std::unordered_map<std::string, std::weak_ptr<Texture>> byKey_;
    std::array<std::shared_ptr<Texture>, 4> kept_;
};

GlyphTextures& glyphTextures() {
    // Made after the texture registry, so the textures it keeps go before it does.
    static GlyphTextures cache = ((void)Texture::cpuBytes(), GlyphTextures{});
    return cache;
}

}  // namespace

void rasterise(TextLayout& layout) {
    if (!layout.pending) return;
    const PendingGlyphs& p = *layout.pending;
    const std::string key = keyOf(p);
    if (auto t = glyphTextures().find(key)) {
        layout.texture = std::move(t);
        layout.pending.reset();
        return;
    }
    SDL_Surface* atlas =
        SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!atlas) {
        logError(LogModule::Text, "Rich text on '" + p.owner + "': no memory for its " +
                                      std::to_string(p.width) + "x" + std::to_string(p.height) +
                                      " pixels; drawn without glyphs");
        layout.pending.reset();
        return;
    }
    // Transparent white between and beside the runs, as a layout drawn at once has. Each pixel
    // is written once: a clear of the whole texture first (SDL_FillRect) cost more than the
    // runs' own pictures, in the tick a counter changes.
    const Uint32 clear = SDL_MapRGBA(atlas->format, 255, 255, 255, 0);
    std::vector<int> written(static_cast<size_t>(atlas->h), 0);  // each row's pixels from the left
    for (const PendingGlyphs::Run& r : p.runs) {
        SDL_Surface* run = r.picture.get();
        if (!run) {
            TTF_Font* f = text_detail::font(r.face, r.pixelSize);
            if (!f) continue;
            if (r.emboldened) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
            shapeAs(f, r.rightToLeft, r.script);
            run = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (r.emboldened) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
            if (!run) continue;
        }
        // Within the run's own place, whatever size the picture came out.
        SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
        SDL_Rect src{0, 0, std::min(run->w, r.width), std::min(run->h, r.height)};
        SDL_Rect dst{0, r.y, src.w, src.h};
        const bool direct = packsDirectly(run, atlas);
        for (int row = 0; row < src.h; ++row) {
            Uint32* out = rowOf(atlas, r.y + row);
            if (direct) {
                packRow(run, row, out, src.w);
                written[static_cast<size_t>(r.y + row)] = src.w;
            } else {
                // The blit fills the run's place; the rest of its rows are cleared first.
                std::fill_n(out, atlas->w, clear);
                written[static_cast<size_t>(r.y + row)] = atlas->w;
            }
        }
        if (!direct) SDL_BlitSurface(run, &src, atlas, &dst);
        if (run != r.picture.get()) SDL_FreeSurface(run);
    }
    for (int row = 0; row < atlas->h; ++row) {
        Uint32* out = rowOf(atlas, row);
        std::fill(out + written[static_cast<size_t>(row)], out + atlas->w, clear);
    }
    layout.texture = Texture::fromSurface(atlas, "text:" + p.owner);
    if (layout.texture) glyphTextures().add(key, layout.texture);
    layout.pending.reset();
}

void warmFont(const std::string& font, float size, float rasterScale, bool glyphs) {
    // What a first layout pays once per face and size: opening it, the shaper's plan and the
    // hinted advances of the common characters. Their pictures are left to the first draw,
    // which renders only its own characters: rendering all of them here made a line thousands
    // of pixels wide, several milliseconds a size at boot.
    static const char kGlyphs[] =
        "0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ .,:;!?+-x%'\"()/";
    TTF_Font* f = text_detail::font(font, pixelSizeOf(size, rasterScale));
    if (!f || !glyphs) return;
    shapeAs(f, false, "Latn");
    int w = 0, h = 0;
    TTF_SizeUTF8(f, kGlyphs, &w, &h);
}

}  // namespace engine
