#pragma once
// A bonus name: hidden for `delay` seconds, then popped in; `waktu` seconds later it rises half a
// unit while its text fades, then goes.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

class popbonusname : public zubmovieclip {
    ENGINE_TYPE(popbonusname, zubmovieclip)

    std::string str;
    float delay = 0;
    float waktu = 1;
    /// The child "text1" and its label.
    engine::Ref<engine::GameObject> go1;
    engine::Ref<engine::RichTextLabel> t1;

    void awaken() override;
    void started() override;
    bool hasLoop() const override { return false; }

private:
    engine::Routine run();
};
