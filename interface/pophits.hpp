#pragma once
// A hit counter: "N Hits!" over a score, popped in, gone 0.8 s of real time later.
#include <string>

#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

class pophits : public zubmovieclip {
    ENGINE_TYPE(pophits, zubmovieclip)

    int got = 0;
    int skor = 0;
    std::string message;
    /// The children "hits" and "text" and their labels.
    engine::Ref<engine::GameObject> hits, txt;
    engine::Ref<engine::RichTextLabel> tmphits, tmptxt;

    void awaken() override;
    void started() override;
    bool hasLoop() const override { return false; }
};
