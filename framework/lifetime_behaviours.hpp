#pragma once
// Small plain behaviours that designers attach in scenes and templates:
//   autodestroyblackbars      removes its object unless the toolkit camera scales to fit height
//   autodestroycontainer      releases its children to the scene root and removes its object
//   autodestroyforlowres      removes its object on screens under 4 inches both ways or under
//                             1400 pixels on the longer side
//   autodisablegameobject     deactivates its object `lifetime` frames (or seconds) after enabling
//   autodestroyparticlesystem removes (or deactivates, then removes) its object once its
//                             particle system and children are spent
//   autounpauseparticlesystem plays its particle system on real time for `duration` game seconds
//   automutesound             mutes around a full-screen video
//   autoplaysound             parameterless sound triggers for animation and interface events
//   colliderpoint             reports "cekjump" upwards when a collider leaves its trigger
//   movieplayer               plays `movie` full screen, then invokes OnComplete
// The removal rules act at every enabling, so a reactivated object is tested again.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class ParticleSystem;
class ToolkitCamera;
}  // namespace engine

class autodestroyblackbars : public engine::Behaviour {
    ENGINE_TYPE(autodestroyblackbars, engine::Behaviour)
    void onEnable() override;
    /// The toolkit's automatic scale mode of the camera (none 0, fit width 1, fit height 2, fit
    /// visible 3, ...). Our toolkit camera always keeps the whole design visible: 3.
    static int autoScaleMode(const engine::ToolkitCamera& camera);
};

class autodestroycontainer : public engine::Behaviour {
    ENGINE_TYPE(autodestroycontainer, engine::Behaviour)
    void onEnable() override;
};

class autodestroyforlowres : public engine::Behaviour {
    ENGINE_TYPE(autodestroyforlowres, engine::Behaviour)
    void onEnable() override;
    /// True for a screen smaller than 4 inches both ways (only when dpi > 0) or whose longer side
    /// is below 1400 pixels.
    static bool lowRes(int width, int height, float dpi);
};

class autodisablegameobject : public engine::Behaviour {
    ENGINE_TYPE(autodisablegameobject, engine::Behaviour)

    int lifetime = 3;
    bool inFrames = true;
    float xx = 0, yy = 0;

    void onEnable() override;
    /// Deactivates its object.
    void disableme();
};

class autodestroyparticlesystem : public engine::Behaviour {
    ENGINE_TYPE(autodestroyparticlesystem, engine::Behaviour)

    bool OnlyDeactivate = false;
    engine::Ref<engine::ParticleSystem> ps;

    void onEnable() override;
    /// Any disabling, the deactivation above included, removes the object.
    void onDisable() override;
};

class autounpauseparticlesystem : public engine::Behaviour {
    ENGINE_TYPE(autounpauseparticlesystem, engine::Behaviour)

    engine::Ref<engine::ParticleSystem> ps;
    float starttime = 0;

    void onEnable() override;
};

class automutesound : public engine::Behaviour {
    ENGINE_TYPE(automutesound, engine::Behaviour)

    bool muted = false;

    /// Remembers g.mute and mutes.
    void vidopen();
    /// Unmutes unless it was muted before the video; then adclose.
    void vidclose();
    /// g.nextAd = real seconds since start-up + g.delayAd.
    void adclose();
};

class autoplaysound : public engine::Behaviour {
    ENGINE_TYPE(autoplaysound, engine::Behaviour)

    void playzpop3();
    void playzswoosh1();
    void playzswoosh2();
    void playzswoosh3();
};

class colliderpoint : public engine::Behaviour {
    ENGINE_TYPE(colliderpoint, engine::Behaviour)
    void onTriggerExit2D(engine::Collider2D& other) override;
};

class movieplayer : public engine::Behaviour {
    ENGINE_TYPE(movieplayer, engine::Behaviour)

    std::string movie;
    engine::EventList OnComplete;

    void start() override;
    /// Plays `mov` full screen (a touch ends it), waits for the end of four frames, logs
    /// "Video playback completed." and invokes OnComplete. Without a movie player the movie is
    /// skipped (logged) and the rest still runs.
    engine::Routine PlayStreamingVideo(std::string mov);

private:
    bool movieDone_ = false;
};
