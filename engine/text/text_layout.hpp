#pragma once
// Lays rich text out in lines and rasterises its glyph runs (SDL_ttf) into one texture. Each
// line is cut into runs by the bidirectional algorithm (right to left when `rightToLeft`, else as
// its first letter with a direction goes) and set in visual order; every run is shaped
// (HarfBuzz, through SDL_ttf) in its own direction and script, so Arabic letters join while
// digits and Latin words keep their order. Units are whatever the caller measures in: world
// units for labels, pixels for immediate labels; `rasterScale` is pixels per unit. Lines run top
// to bottom; y grows upwards.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Surface;

namespace engine {

class Texture;
class SpriteCollection;
class TextSpriteSet;

/// Nine anchors, numbered like the toolkit's anchor points.
enum class TextAlignment {
    LowerLeft = 0,
    LowerCenter,
    LowerRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    UpperLeft,
    UpperCenter,
    UpperRight,
};

struct TextLayoutParams {
    std::string font = "fonts/DejaVuSans";
    std::string boldFont = "fonts/DejaVuSans-Bold";
    float fontSize = 0.3f;  // units
    bool bold = false;
    bool rightToLeft = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float lineSpacing = 1.f;
    /// The box's width (units); 0: none. Text wider than it shrinks, down to minFontSize (0: not
    /// at all), then wraps at spaces when `wrap` is set.
    float maxWidth = 0.f;
    float minFontSize = 0.f;
    bool wrap = false;
    float rasterScale = 100.f;  // pixels per unit
    const TextSpriteSet* spriteSet = nullptr;
    std::string owner;  // named in log lines
    /// Measure only and leave the glyph pictures to rasterise(): a text laid out for its size
    /// (or never drawn, as in a headless run) does not pay for pixels.
    bool deferPixels = false;
    /// With deferPixels, for a text about to be drawn: the runs are measured by their pictures,
    /// kept for rasterise(), so the text is shaped once instead of twice.
    bool picturesNow = false;
};

struct TextQuad {
    Rect rect;                                 // local units
    Vec2 uvMin{0.f}, uvMax{0.f};               // texture coordinates, origin top-left
    std::optional<Color> color;                // none: the label's colour
    std::shared_ptr<SpriteCollection> sprite;  // set for icons (uv into its texture)
    std::string link;
    std::string text;  // the run's characters (links report them)
    int line = 0;
};

/// The glyph runs of a layout built with deferPixels, as they are to be drawn into its texture.
struct PendingGlyphs {
    struct Run {
        std::string text, face;
        int pixelSize = 0;
        bool emboldened = false;  // no bold face: SDL_ttf emboldens the regular one
        bool rightToLeft = false;
        const char* script = "Latn";
        int y = 0, width = 0, height = 0;
        /// The run's picture when it was drawn as it was measured (picturesNow), else null.
        std::shared_ptr<SDL_Surface> picture;
    };
    std::vector<Run> runs;
    int width = 0, height = 0;
    std::string owner;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::shared_ptr<Texture> texture;  // glyph runs, white with coverage in alpha
    Rect bounds;                       // local units; zero size for empty text
    int lineCount = 0;
    /// What every size was multiplied by to fit the box (1: as written).
    float fontScale = 1.f;
    bool fontMissing = false;
    /// Set while the texture of a deferred layout is still to be drawn.
    std::shared_ptr<const PendingGlyphs> pending;
};

/// Builds the layout; a missing font gives an empty layout with fontMissing set (logged once).
TextLayout buildTextLayout(std::string_view markup, const TextLayoutParams& params);

/// Draws the pending glyph runs of a deferred layout into its texture; nothing when none are.
void rasterise(TextLayout& layout);

/// Opens `font` at the pixel size a layout of `size` units uses and, with `glyphs`, lays out the
/// common characters once, so that the first text shown at that size does not pay for it.
void warmFont(const std::string& font, float size, float rasterScale, bool glyphs = true);

}  // namespace engine
