#pragma once
// A floating letter of the spelling world, landed on like a person. Each letter places the next
// (g.nextperson); a hit pays coins and asks the word whether it needed the letter: a needed one
// grows and goes, any other bursts at once. Letters shrink as a visit goes on.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "gameplay/street/enemy.hpp"

namespace engine {
class RichTextLabel;
class Sprite;
}  // namespace engine

class alphabet : public enemy {
    ENGINE_TYPE(alphabet, enemy)

    std::string letter;
    engine::Ref<engine::RichTextLabel> txt1, txt2;
    /// The letter's picture, tinted in the letter's colour.
    engine::Ref<engine::Sprite> letterPicture;
    /// Kept for the template; nothing reads it.
    engine::Ref<engine::RichTextLabel> word;

    void started() override;
    void hit() override;

    engine::Routine begin();
    /// Off earth: dies 2 behind the view; back on earth: dies at once.
    void cekout();

    /// Scale of the n-th letter of a visit.
    static float scalefor(int thingcount);
};
