#pragma once
// Internal: SDL_ttf fonts by resource key and pixel size, opened once per process.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::text_detail {

/// The font at key ("fonts/DejaVuSans") opened at `pixelSize`; null when missing (logged once
/// per key) or when SDL_ttf cannot start.
TTF_Font* font(const std::string& key, int pixelSize);
/// True when the key names a font file that exists.
bool fontExists(const std::string& key);
/// Closes every cached font (tests).
void closeAllFonts();

}  // namespace engine::text_detail
