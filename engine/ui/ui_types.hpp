#pragma once

namespace engine {

/// Registers the canvas component types (Canvas, RectTransform, Image, RawImage, CanvasGroup,
/// Button, Toggle, ScrollArea) so templates can name them.
void registerUiTypes();

}  // namespace engine
