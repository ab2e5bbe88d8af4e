#pragma once
// The controller of the scene "agreement", on a child of the agreement panel. The panel asks once
// per installation for the usage agreement; once accepted (consent), later visits go straight to
// the splash video, and the panel never shows: it is kept off screen until the stored flag has
// been read. Its links open the privacy policy or the terms in the legal-page scene, which comes
// back here. Accept, privacy and terms each act once per visit; accept makes one slide and one
// video however often it is pressed.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
class UiItem;
}  // namespace engine

class UIagreement : public engine::Behaviour {
    ENGINE_TYPE(UIagreement, engine::Behaviour)

    engine::Ref<engine::UiItem> button1, button2, button3;  // accept, privacy, terms
    engine::Ref<engine::GameObject> splashvideo;

    /// World y the panel leaves to when accepted.
    static constexpr float kGoneY = 4.f;
    /// Frames between the scene's first frame and the check of the stored agreement.
    static constexpr int kCheckFrames = 3;

    void start() override;

    void accept();
    void privacy();
    void terms();
    void playvideo();

    /// True once the stored flag has been read (the panel is placed on screen then, if needed).
    bool checked() const { return checked_; }

private:
    engine::Routine startRoutine();
    void openlegal(bool privacy);
    /// The panel: the controller's parent (or its own object without one).
    engine::GameObject* panel();
    engine::Vec3 home_{0.f};
    bool checked_ = false;
    bool busy_ = false;  // accepted, or leaving for a legal page
    bool played_ = false;
};
