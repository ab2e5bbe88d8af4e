#pragma once
// Screen profile: the atlas resolution variant for the device, and the visible world extents
// with the shift of the objects tagged as screen-edge anchors.
#include <functional>
#include <string>

namespace zub {

/// What the platform says about the device. A dpi of 0 (or less) means unknown.
struct DeviceInfo {
    int memoryMb = 0;  ///< system memory in MB
    std::string model = "desktop";
};
/// The device as the platform reports it (memory from sysconf, model "desktop"), or what a
/// test installed with setDeviceProbe.
DeviceInfo device();
/// Replaces the device query (tests); an empty function restores the platform's.
void setDeviceProbe(std::function<DeviceInfo()> probe);

/// num 1, 2 or 4 selects "1x", "2x" or "4x"; 0 or less decides from the device; any other
/// value keeps the current variant. Always logs "Device RAM : ... | Platform : ...".
void setplatform(int num);
/// The automatic choice (1, 2 or 4) for a screen of w x h pixels at `dpi`.
int autoPlatform(int w, int h, float dpi, const DeviceInfo& dev);
/// Finds the scene and interface cameras, records the visible extents in g.screen and moves
/// the untouched edge anchors outwards when the screen is wider (taller) than the design.
void cekscreenextents();

}  // namespace zub
