#pragma once
/// Registers the framework's component types by name (zubmovieclip, zubpicture, zubclip,
/// zubanimation) so templates and add-component-by-name find them; call once at start-up.
void registerFrameworkTypes();
