#pragma once
// Scene changes (direct, or through the fading loader), full-screen fades, the scene's dimming
// cover, and the name of the active scene.
#include <string>

class fadescreen;

namespace zub {

/// Changes to scene `name`: a direct load (applied at the end of this frame) when g.usepreloader
/// is off or the scene has no toolkit camera object; otherwise through the fading loader. A
/// fading request while a loader has not yet activated its scene is dropped.
void loadscene(const std::string& name);
/// Name of the active scene.
std::string scenename();
std::string currentscene();
/// A new fade screen under "GUIcamera" (else the scene camera object), replacing a running one;
/// plays "zfadescreen". `fadecolor` is "#RRGGBB" (bad text: white, traced). None when the
/// template is missing. The pointer is valid for this call only.
fadescreen* fadescreen(float fadespeed, const std::string& fadecolor);
/// The scene's "fadecover" fades out (true) or in (false); nothing without one.
void fadecover(bool fadeout);

}  // namespace zub

/// Registers the scene-flow, sound, music and anchor component types by name.
void registerFlowTypes();
